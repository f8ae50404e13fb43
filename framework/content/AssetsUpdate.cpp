// The content updater's part of Assets: the folders and the manifest in force at start, the
// server's manifest, download batches, and putting a finished batch in place.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Files.h"
#include "engine/PlayerPrefs.h"
#include "framework/content/Assets.h"
#include "framework/content/NetworkMonitor.h"
#include "framework/content/Utility.h"
#include "framework/core/Log.h"
#include "framework/core/UtilityText.h"

namespace vaxo {

namespace fs = std::filesystem;
using Pellimorne::Framework::Log;
using Pellimorne::Framework::Utility::Text;

namespace {

// The preference that holds the version of the content in force; Initialize compares it with the
// build's version.
constexpr const char* kVersionKey = "version";
constexpr const char* kManifest = "versions.bundle";
// Lies inside updatePath, so moving a staged file into place is normally a rename within one file
// system.
constexpr const char* kStaging = ".staging/";
// The largest server manifest read into memory.
constexpr size_t kMaxManifestBytes = 16u << 20;

// Splits a dotted version into four numbers that compare part by part, or gives nothing if the
// text has another form.
std::optional<std::vector<int>> VersionParts(const std::string& text) {
    std::vector<int> parts;
    size_t start = 0;
    while (true) {
        size_t end = text.find('.', start);
        std::string part = text.substr(start, end == std::string::npos ? end : end - start);
        // Nine digits at most keep std::stoi within int: 999999999 fits, while ten digits could
        // overflow and throw. An empty part, as in "1..2" or "1.", is refused here too.
        if (part.empty() || part.size() > 9) return std::nullopt;
        for (char c : part)
            if (c < '0' || c > '9') return std::nullopt;
        parts.push_back(std::stoi(part));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // Two to four parts are accepted. Missing ones are filled with -1, which sorts below a written
    // 0: "1.0" becomes 1, 0, -1, -1 and so comes before "1.0.0".
    if (parts.size() < 2 || parts.size() > 4) return std::nullopt;
    while (parts.size() < 4) parts.push_back(-1);
    return parts;
}

// Reports a point reached during a commit to the optional hook, which lets a caller observe or
// interrupt the update between two steps.
void Step(const std::string& step) {
    if (Assets::onCommitStep) Assets::onCommitStep(step);
}

// Moves a file, copying it when the two folders lie on different file systems.
bool MoveFile(const std::string& from, const std::string& to, std::string& error) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (!ec) return true;
    // A failed rename of whatever cause falls back to a copy. The source is removed only after the
    // copy has been written, so a failed write leaves it where it was.
    std::optional<std::string> bytes = Engine::Files::ReadAll(from, &error);
    if (!bytes || !Engine::Files::WriteAllAtomic(to, *bytes, &error)) return false;
    Engine::Files::Remove(from);
    return true;
}

// Why a server manifest may not be used, or "".
std::string Refusal(const Versions& manifest) {
    // Comparing the version with itself gives no result exactly when the text cannot be parsed, so
    // this is a pure format check.
    if (!Assets::CompareVersions(manifest.ver, manifest.ver))
        return "its version \"" + manifest.ver + "\" is not a dotted version";
    for (const auto& b : manifest.bundles)
        if (b->len > Assets::kMaxBundleBytes)
            return Text::Format("bundle \"{0}\" claims {1} bytes, more than a bundle may have",
                                b->name, b->len);
    return {};
}

}  // namespace

// Gives -1, 0 or 1, or nothing if either text is not a dotted version. Callers must treat that
// empty result as unknown, not as equal.
std::optional<int> Assets::CompareVersions(const std::string& a, const std::string& b) {
    auto x = VersionParts(a), y = VersionParts(b);
    if (!x || !y) return std::nullopt;
    if (*x < *y) return -1;
    return *x == *y ? 0 : 1;
}

std::string Assets::GetDownloadURL(const std::string& filename) {
    return Text::Format("{0}{1}/{2}", downloadURL, platform, filename);
}

std::string Assets::GetLocalURL(const std::string& filename) {
    return Text::Format("{0}{1}", localProtocol, basePath + filename);
}

// Sets the manifest in force and then has ReloadVersions work from the stored copy rather than
// from the caller's object.
void Assets::MakeCurrent(const Versions& manifest) {
    currentVersions = manifest;
    ReloadVersions(currentVersions);
}

// Decides which manifest is in force at start. It settles an interrupted update first, then loads
// the built-in manifest, then chooses between that and the last one put in place. The callback
// runs before this function returns, on every path.
void Assets::Initialize(const std::function<void(const std::string& error)>& completed) {
    Instance();
    NetworkMonitor* monitor = NetworkMonitor::Instance();
    // Removing the handler before adding it keeps a second Initialize from registering it twice.
    monitor->onReachabilityChanged -= &Assets::OnReachablityChanged;
    monitor->onReachabilityChanged += &Assets::OnReachablityChanged;
    // Paths and platform that were set before the call are kept; defaults fill only the empty
    // ones.
    if (basePath.empty()) basePath = Engine::Application::StreamingAssetsPath() + "/Bundles/";
    if (updatePath.empty()) updatePath = Engine::Application::PersistentDataPath() + "/Bundles/";
    if (platform.empty()) platform = "Linux";
    localProtocol = "file:///";
    Engine::Files::CreateDirectories(updatePath);
    // Must come before the version and the local manifest are read below, because finishing a
    // staged update changes both.
    RecoverUpdate();

    // The built-in manifest, copied beside the downloads (a plain file here, so no web request).
    std::string why;
    std::optional<std::string> builtIn = Engine::Files::ReadAll(basePath + kManifest, &why);
    const std::string copy = Text::Format("{0}buildInVersions.bundle", updatePath);
    if (!builtIn || !Engine::Files::WriteAllAtomic(copy, *builtIn, &why)) {
        if (completed) completed(basePath + kManifest + ": " + why);
        return;
    }
    buildinVersions = LoadVersions(copy, false);

    // A first start, or a build newer than the content on disk: the build's bundles win.
    const std::string stored = Engine::PlayerPrefs::GetString(kVersionKey, "");
    // If the stored text is not a dotted version there is no order, and the downloaded content is
    // kept rather than replaced. With build 1.0.0 and stored 0.9 the order is 1, so the build
    // wins.
    const std::optional<int> order = CompareVersions(buildinVersions.ver, stored);
    if (stored.empty() || (order && *order > 0)) {
        // Both the downloaded file and its recorded checksum go, for the bundles that the build
        // ships; other downloads stay on disk.
        for (const auto& bundle : buildinVersions.GetFilesInBuild()) {
            Engine::Files::Remove(updatePath + bundle->name);
            Engine::PlayerPrefs::DeleteKey(updatePath + bundle->name);
        }
        // Left in place, the older server manifest would be picked up at the next start, when the
        // stored version equals the build's.
        Engine::Files::Remove(updatePath + kManifest);
        Engine::PlayerPrefs::SetString(kVersionKey, buildinVersions.ver);
        Engine::PlayerPrefs::Save();
        MakeCurrent(buildinVersions);
        if (completed) completed("");
        return;
    }
    // Otherwise the manifest of the last update put in place, else the built-in one.
    if (Engine::Files::Exists(updatePath + kManifest)) {
        Versions local;
        local.SetOutside(true);
        std::optional<std::string> bytes = Engine::Files::ReadAll(updatePath + kManifest, &why);
        if (bytes && local.TryRead(*bytes, &why)) {
            MakeCurrent(local);
            if (completed) completed("");
            return;
        }
        // A local manifest that cannot be read does not stop the start: it is logged, handed to
        // KeepAsBad, and the built-in one is used.
        Log::Error(updatePath + kManifest + ": " + why);
        Engine::Files::KeepAsBad(updatePath + kManifest);
    }
    MakeCurrent(buildinVersions);
    if (completed) completed("");
}

// Fetches the server's manifest and makes it current in memory if it passes the checks. It does
// not write it to updatePath; that is left to CommitUpdate once the bundles are there.
void Assets::DownloadVersions(const std::function<void(const std::string& error)>& completed) {
    auto request = Engine::WebRequest::Get(GetDownloadURL(kManifest));
    request->SetFromServer(true);
    request->SetTimeout(60);
    // Shared, because the callbacks run after this function has returned and both need the same
    // buffer and flag.
    auto body = std::make_shared<std::string>();
    auto tooLarge = std::make_shared<bool>(false);
    request->OnChunk([body, tooLarge](std::string_view chunk) {
        // Checked before appending, so the buffer never grows past 16 MiB, whatever size the
        // server announces.
        if (body->size() + chunk.size() > kMaxManifestBytes) {
            *tooLarge = true;
            return false;
        }
        body->append(chunk);
        return true;
    });
    request->Completed() += [body, tooLarge, completed](Engine::AsyncOperation& op) {
        auto* request = static_cast<Engine::WebRequest*>(&op);
        std::string error;
        // Tested before the request's own result, so that an oversized body is reported as such
        // and not as a general failure.
        if (*tooLarge) {
            error = request->Url() + ": the manifest is larger than a manifest may be";
        } else if (request->GetResult() != Engine::WebRequest::Result::Success) {
            error = request->Error().empty() ? std::string("the request failed") : request->Error();
        } else {
            Versions manifest;
            manifest.SetOutside(true);
            std::string why;
            // A parse failure leaves its reason in why; only a manifest that parsed goes on to
            // Refusal, which then sets why itself.
            if (!manifest.TryRead(*body, &why) || !(why = Refusal(manifest)).empty()) {
                error = request->Url() + ": the manifest was refused: " + why;
            } else {
                MakeCurrent(manifest);
                Engine::PlayerPrefs::SetString(kVersionKey, manifest.ver);
                RemoveUnusedAssets();
            }
        }
        if (!error.empty()) Log::Error(error);
        if (completed) completed(error);
    };
    request->Send();
}

// Tells whether a bundle has to be downloaded. The file's bytes are not read: the checksum
// recorded in the preferences when it was put in place is compared with the manifest's.
bool Assets::IsNew(const BundleRef& bundle) {
    if (buildinVersions.Contains(bundle)) return false;
    const std::string path = updatePath + bundle.name;
    if (!Engine::Files::Exists(path)) return true;
    return !Utility::VerifyCrc32Hash(Engine::PlayerPrefs::GetString(path, ""), bundle.crc);
}

std::vector<std::shared_ptr<BundleRef>> Assets::GetNewFiles(const std::string& patchName) {
    std::vector<std::shared_ptr<BundleRef>> out;
    for (const auto& bundle : currentVersions.GetFiles(patchName))
        if (IsNew(*bundle)) out.push_back(bundle);
    return out;
}

// Returns true with a batch in handler that the caller still has to start, or false with handler
// empty when there is nothing to fetch. With updateAll set, the patch list is ignored.
bool Assets::DownloadAll(const std::vector<std::string>& patches,
                         std::shared_ptr<Downloader>& handler) {
    handler.reset();
    std::vector<std::shared_ptr<BundleRef>> files;
    // Patches can share bundles; the first mention of a name keeps its place in the batch and
    // later ones are skipped.
    auto gather = [&files](const std::shared_ptr<BundleRef>& bundle) {
        for (const auto& f : files)
            if (f->name == bundle->name) return;
        files.push_back(bundle);
    };
    if (updateAll) {
        for (const auto& bundle : currentVersions.bundles)
            if (IsNew(*bundle)) gather(bundle);
    } else {
        for (const auto& patch : patches) {
            // A patch already marked with the current version is complete, so its bundles are not
            // examined.
            if (Engine::PlayerPrefs::GetString(patch, "") == currentVersions.ver) continue;
            for (const auto& bundle : GetNewFiles(patch)) gather(bundle);
        }
    }
    if (files.empty()) {
        // Nothing to fetch: the server's manifest is in force from now on, also after a restart.
        std::string why;
        if (!CommitUpdate({}, why)) Log::Error(why);
        return false;
    }
    handler = std::make_shared<Downloader>();
    for (const auto& bundle : files)
        handler->AddDownload(GetDownloadURL(bundle->name), updatePath + bundle->name, bundle->name,
                             bundle->crc, bundle->len);
    handler->commit = &Assets::CommitUpdate;
    Downloaders.push_back(handler);
    if (!updateAll) {
        // Copied now, so the patches are marked with the version this batch was built for even if
        // another manifest becomes current meanwhile.
        const std::string ver = currentVersions.ver;
        handler->onFinished += [patches, ver] {
            for (const auto& patch : patches) Engine::PlayerPrefs::SetString(patch, ver);
            Engine::PlayerPrefs::Save();
        };
    }
    return true;
}

// Puts a finished batch in place in two phases: everything is gathered in the staging folder, then
// moved over the live content. Before the staged manifest is written, a failure leaves the live
// files untouched.
bool Assets::CommitUpdate(const std::vector<std::shared_ptr<Download>>& downloads,
                          std::string& error) {
    const std::string staging = updatePath + kStaging;
    std::error_code ec;
    // Leftovers of an earlier attempt must not mix with this batch, since ApplyStaged takes
    // whatever staged files the manifest names.
    fs::remove_all(staging, ec);
    if (!Engine::Files::CreateDirectories(staging)) {
        error = "cannot make " + staging;
        return false;
    }
    for (const auto& d : downloads) {
        if (!MoveFile(d->tempPath(), staging + d->name, error)) {
            error = "cannot put " + d->name + " in place: " + error;
            return false;
        }
        Step("staged " + d->name);
    }
    // The staged manifest marks the batch complete: from here on a start finishes the move.
    if (!currentVersions.Save(staging + kManifest, &error)) return false;
    Step("journal");
    ApplyStaged();
    return true;
}

// Moves a complete staged batch into place. It can be run again after an interruption: bundles
// already moved are no longer in staging and are skipped, and the manifest, which marks the batch
// as complete, moves last.
void Assets::ApplyStaged() {
    const std::string staging = updatePath + kStaging;
    Versions manifest;
    manifest.SetOutside(true);
    std::string why;
    std::optional<std::string> bytes = Engine::Files::ReadAll(staging + kManifest, &why);
    // Without a readable manifest there is no telling which files belong to the batch, so the
    // whole folder is dropped.
    if (!bytes || !manifest.TryRead(*bytes, &why)) {
        Log::Error(staging + kManifest + ": " + why + "; the staged update is dropped");
        std::error_code ec;
        fs::remove_all(staging, ec);
        return;
    }
    std::vector<std::shared_ptr<BundleRef>> staged;
    for (const auto& bundle : manifest.bundles)
        if (Engine::Files::Exists(staging + bundle->name)) staged.push_back(bundle);
    // Checksums and version are saved before the first move. If the process stops in between, the
    // staged manifest is still there and the next start goes on with the moves.
    for (const auto& bundle : staged)
        Engine::PlayerPrefs::SetString(updatePath + bundle->name, bundle->crc);
    Engine::PlayerPrefs::SetString(kVersionKey, manifest.ver);
    Engine::PlayerPrefs::Save();
    Step("prefs");
    for (const auto& bundle : staged) {
        std::error_code ec;
        fs::rename(staging + bundle->name, updatePath + bundle->name, ec);
        if (ec) Log::Error("cannot move " + bundle->name + " into place: " + ec.message());
        Step("moved " + bundle->name);
    }
    std::error_code ec;
    fs::rename(staging + kManifest, updatePath + kManifest, ec);
    if (ec) Log::Error("cannot move the manifest into place: " + ec.message());
    Step("manifest");
    fs::remove_all(staging, ec);
}

void Assets::RecoverUpdate() {
    const std::string staging = updatePath + kStaging;
    if (Engine::Files::Exists(staging + kManifest)) {
        ApplyStaged();
    } else if (Engine::Files::IsDirectory(staging)) {
        // Cut short before it was complete: the old content stays; the batch starts over.
        std::error_code ec;
        fs::remove_all(staging, ec);
    }
}

void Assets::UpdateDownloaders() {
    if (Downloaders.empty()) return;
    // Iterates over a copy, because a callback that calls DownloadAll during Update would append
    // to Downloaders and invalidate the loop. Such a new batch gets its first update on the next
    // pass.
    std::vector<std::shared_ptr<Downloader>> batches = Downloaders;
    for (const auto& batch : batches) batch->Update();
    std::erase_if(Downloaders, [](const auto& batch) { return batch->isDone; });
}

void Assets::Pause() {
    for (const auto& batch : Downloaders) batch->Pause();
}

void Assets::UnPause() {
    for (const auto& batch : Downloaders) batch->UnPause();
}

void Assets::OnReachablityChanged(Engine::NetworkReachability reachability) {
    // Every change pauses first, so a switch from one network to another also passes through a
    // pause and resume; going offline stays paused.
    Pause();
    if (reachability != Engine::NetworkReachability::NotReachable) UnPause();
}

}  // namespace vaxo
