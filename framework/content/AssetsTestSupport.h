/*
 * Gives a test a scratch game folder, named after the process id, and starts the asset system on
 * it. Tests first write files and add bundles, which fills a manifest in memory; Start then turns
 * dependency names into indices, saves the manifest to the built-in bundle folder and initializes
 * Assets. A bundle added after Start is therefore missing from the manifest that was read. Frames
 * are driven by hand at a thirtieth of a second, and errors logged along the way collect in one
 * list that a test can search.
 */
#pragma once

// A scratch game folder for the asset system's tests: content, StreamingAssets/Bundles with a
// manifest, persistent data, and the error log collected.

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Files.h"
#include "engine/Player.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneSerializer.h"
#include "engine/assets/AssetBundleFormat.h"
#include "framework/content/Assets.h"
#include "framework/core/Log.h"

namespace vaxo::AssetsTest {

class Fixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetConsoleOutput(false);
        root =
            std::filesystem::temp_directory_path() / ("assets-test-" + std::to_string(::getpid()));
        // A run that was cut short leaves its folder behind and process ids come round again, so
        // old contents are cleared first.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "content/Assets");
        Engine::Application::SetContentDirectory((root / "content").string());
        Engine::Application::SetStreamingAssetsDirectory((root / "StreamingAssets").string());
        Engine::Application::SetDataDirectory((root / "data").string());
        Engine::PlayerPrefs::Reload();
        Engine::SceneSerializer::RegisterEngineComponents();
        Pellimorne::Framework::Log::EnableLog(Pellimorne::Framework::Log::LogFilter::logDebug);
        // The handler holds this fixture's address, so TearDown has to clear it before the fixture
        // is destroyed.
        Engine::Debug::LogMessageReceived() +=
            [this](const std::string& text, const std::string&, Engine::LogType type) {
                if (type == Engine::LogType::Error || type == Engine::LogType::Exception)
                    errors.push_back(text);
            };
    }
    void TearDown() override {
        Engine::Debug::LogMessageReceived().Clear();
        std::filesystem::remove_all(root);
    }

    // The path is relative to root. ASSERT_TRUE needs a function that returns void, and a failure
    // leaves this helper, not the calling function.
    void Write(const std::string& rel, const std::string& bytes) {
        ASSERT_TRUE(Engine::Files::WriteAllAtomic((root / rel).string(), bytes));
    }

    // Puts a bundle of these files in StreamingAssets/Bundles and lists it in the manifest.
    void AddBundle(const std::string& name,
                   const std::vector<Engine::AssetBundleFormat::Input>& files,
                   const std::vector<std::string>& dependsOn = {}) {
        std::string bytes, error;
        ASSERT_TRUE(Engine::AssetBundleFormat::Write(files, bytes, &error)) << error;
        Write("StreamingAssets/Bundles/" + name, bytes);
        auto ref = std::make_shared<BundleRef>();
        ref->name = name;
        ref->len = static_cast<int64_t>(bytes.size());
        // A made-up checksum of eight digits, not computed from the bytes: the third bundle gets
        // 00000002.
        ref->crc = "0000000" + std::to_string(manifest.bundles.size() % 10);
        ref->SetLocation(1);
        // Kept by name, because the other bundle may be added later; Start looks up the indices.
        for (const auto& other : dependsOn) pendingChildren.push_back({name, other});
        // Taken before the push, so it is the position the new bundle is about to get.
        int32_t index = static_cast<int32_t>(manifest.bundles.size());
        manifest.bundles.push_back(ref);
        for (const auto& f : files) {
            size_t slash = f.path.rfind('/');
            std::string dir = f.path.substr(0, slash);
            auto it = std::find(manifest.dirs.begin(), manifest.dirs.end(), dir);
            if (it == manifest.dirs.end()) it = manifest.dirs.insert(manifest.dirs.end(), dir);
            // An asset is stored as a file name, its bundle's index and its folder's index:
            // "a/b/c.txt" becomes "c.txt" with the index of "a/b", and files in one folder share
            // that entry.
            manifest.assets.push_back({f.path.substr(slash + 1), index,
                                       static_cast<int32_t>(it - manifest.dirs.begin())});
        }
    }

    // Writes the manifest and starts the asset system on it.
    void Start() {
        for (const auto& [from, to] : pendingChildren) {
            int32_t target = -1;
            for (size_t i = 0; i < manifest.bundles.size(); ++i)
                if (manifest.bundles[i]->name == to) target = static_cast<int32_t>(i);
            for (auto& b : manifest.bundles)
                if (b->name == from) b->children.push_back(target);
        }
        ASSERT_TRUE(manifest.Save((root / "StreamingAssets/Bundles/versions.bundle").string()));
        // Differs from every result the callback could plausibly give, so the check below also
        // fails if Initialize returns without calling back.
        std::string result = "not called";
        Assets::Initialize([&](const std::string& error) { result = error; });
        ASSERT_EQ(result, "");
    }

    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) Engine::Player::Step(1.0f / 30);
    }
    // Gives up after limit frames without failing, so the caller still has to check that the
    // request is done.
    template <class R>
    static void StepUntilDone(const std::shared_ptr<R>& request, int limit = 10) {
        for (int i = 0; i < limit && !request->isDone(); ++i) Step();
    }

    bool Logged(const std::string& text) const {
        for (const auto& e : errors)
            if (e.find(text) != std::string::npos) return true;
        return false;
    }

    std::filesystem::path root;
    Versions manifest;
    std::vector<std::pair<std::string, std::string>> pendingChildren;
    std::vector<std::string> errors;
};

}  // namespace vaxo::AssetsTest
