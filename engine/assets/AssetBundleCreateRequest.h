#pragma once

#include <memory>
#include <string>

#include "engine/AsyncOperation.h"

namespace Engine {

class AssetBundle;

// Opening a bundle file over the next frame.
class AssetBundleCreateRequest : public AsyncOperation {
public:
    explicit AssetBundleCreateRequest(std::string path) : m_path(std::move(path)) {}

    const std::string& Path() const { return m_path; }
    // The bundle once done; null when it could not be opened (see Error()).
    const std::shared_ptr<AssetBundle>& assetBundle() const { return m_bundle; }
    const std::string& Error() const { return m_error; }
    // Opens it now when not yet done (a caller that cannot wait).
    void FinishNow();

protected:
    void Tick() override { FinishNow(); }

private:
    std::string m_path;
    std::shared_ptr<AssetBundle> m_bundle;
    std::string m_error;
};

}  // namespace Engine
