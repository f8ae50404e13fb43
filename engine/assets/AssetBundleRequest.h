#pragma once

#include <memory>
#include <string>

#include "engine/Asset.h"
#include "engine/AsyncOperation.h"

namespace Engine {

class AssetBundle;

// Loading one asset from an open bundle over the next frame.
class AssetBundleRequest : public AsyncOperation {
public:
    AssetBundleRequest(std::shared_ptr<AssetBundle> bundle, std::string name, const TypeInfo& type)
        : m_bundle(std::move(bundle)), m_name(std::move(name)), m_type(&type) {}

    // The asset once done; null when it could not be loaded (see Error()).
    const std::shared_ptr<Asset>& asset() const { return m_asset; }
    const std::string& Error() const { return m_error; }
    void FinishNow();

protected:
    void Tick() override { FinishNow(); }

private:
    std::shared_ptr<AssetBundle> m_bundle;
    std::string m_name;
    const TypeInfo* m_type;
    std::shared_ptr<Asset> m_asset;
    std::string m_error;
};

}  // namespace Engine
