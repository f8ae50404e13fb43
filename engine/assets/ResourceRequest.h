#pragma once

#include <memory>
#include <string>

#include "engine/Asset.h"
#include "engine/AsyncOperation.h"

namespace Engine {

// Loading a built-in resource over the next frame.
class ResourceRequest : public AsyncOperation {
public:
    ResourceRequest(std::string path, const TypeInfo& type)
        : m_path(std::move(path)), m_type(&type) {}

    // The asset once done; null when there was none (see Error()).
    const std::shared_ptr<Asset>& asset() const { return m_asset; }
    const std::string& Error() const { return m_error; }

protected:
    void Tick() override;

private:
    std::string m_path;
    const TypeInfo* m_type;
    std::shared_ptr<Asset> m_asset;
    std::string m_error;
};

}  // namespace Engine
