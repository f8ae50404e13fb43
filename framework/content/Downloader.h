#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Delegate.h"
#include "framework/content/Download.h"

namespace vaxo {

// A batch of bundle downloads, `maxDownloads` at a time, advanced once a frame by Assets. Each
// file is checked when its transfer ends; a file that fails is fetched again from its first byte
// after a short wait, at most `maxAttempts` times in all, after which the batch gives up and
// tells `onFailed` (its partial files are kept for the next try). Once every file is whole the
// batch puts them all in place at once (`commit`) and calls `onFinished`.
class Downloader {
public:
    int32_t maxDownloads = 3;
    int32_t maxAttempts = 3;
    float retryDelay = 1;  // seconds of real time before the first re-fetch, doubled after each
    Engine::MulticastDelegate<void(int64_t position, int64_t size, float speed)> onUpdate;
    Engine::MulticastDelegate<void()> onFinished;
    Engine::MulticastDelegate<void(const std::string& error)> onFailed;
    // Puts the checked files in place; false with the reason when that fails.
    std::function<bool(const std::vector<std::shared_ptr<Download>>& downloads, std::string& error)>
        commit;

    bool isDone = false;
    bool failed = false;
    std::string lastError;
    int64_t size = 0;      // bytes to fetch
    int64_t position = 0;  // bytes fetched
    float speed = 0;       // bytes per second
    float sampleTime = 1;

    const std::vector<std::shared_ptr<Download>>& downloads() const { return _downloads; }

    void AddDownload(const std::string& url, const std::string& filename, const std::string& name,
                     const std::string& hash, int64_t len);
    void Start();
    void Update();
    void Pause();
    void UnPause();
    void Clear();
    void Finish();
    int64_t GetDownloadSize() const;
    bool paused() const { return _paused; }

    static std::string GetDisplaySize(int64_t downloadSize);
    static std::string GetDisplaySpeed(float downloadSpeed);

private:
    void Fail(const std::string& error);

    std::vector<std::shared_ptr<Download>> _downloads, _progressing, _prepared;
    int32_t _index = 0;
    double _startTime = 0, _lastTime = 0;
    int64_t _lastSize = 0;
    bool _paused = false;
    bool _started = false;
};

}  // namespace vaxo
