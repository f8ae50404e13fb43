/*
 * Works through a list of downloads, with up to maxDownloads in progress, driven by repeated
 * Update calls after AddDownload and Start. Items move from _prepared to _progressing and leave it
 * once valid, which raises _index; a failed one waits there for its next attempt. When _index
 * reaches the length of _downloads, commit may still reject the batch before onFinished is called.
 * One download that uses up its attempts fails the whole batch.
 */
#include "framework/content/Downloader.h"

#include <algorithm>
#include <cmath>

#include "engine/Files.h"
#include "engine/Time.h"
#include "framework/core/Log.h"
#include "framework/core/UtilityText.h"

namespace vaxo {

using Pellimorne::Framework::Log;
using Pellimorne::Framework::Utility::Text;

void Downloader::AddDownload(const std::string& url, const std::string& filename,
                             const std::string& name, const std::string& hash, int64_t len) {
    auto download = std::make_shared<Download>();
    download->url = url;
    download->filename = filename;
    download->name = name;
    download->hash = hash;
    download->len = len;
    download->id = static_cast<int32_t>(_downloads.size());
    _downloads.push_back(download);
    size += len;
    // Bytes already in a partial file are not fetched again.
    const int64_t present = Engine::Files::Size(download->tempPath());
    // Only the missing part counts towards size: len 1000 with 400 present adds 600. A file longer
    // than len counts as absent, because Download::Start deletes it.
    if (present > 0 && present <= len) {
        size -= present;
        download->position = present;
    }
}

void Downloader::Start() {
    _index = 0;
    _lastSize = 0;
    _startTime = Engine::Time::RealtimeSinceStartup();
    _lastTime = 0;
    isDone = false;
    failed = false;
    _started = true;
    // The queue is a copy, so _downloads keeps the full list for the completion test and the size
    // sums. An item added later is not queued until the next Start.
    _prepared = _downloads;
    _progressing.clear();
}

void Downloader::Update() {
    if (_paused || isDone || !_started) return;
    const double now = Engine::Time::RealtimeSinceStartup();
    // Waiting downloads stay in _progressing and so keep their slot during the delay.
    while (static_cast<int32_t>(_progressing.size()) < maxDownloads && !_prepared.empty()) {
        std::shared_ptr<Download> next = _prepared.front();
        _prepared.erase(_prepared.begin());
        next->Start();
        _progressing.push_back(next);
    }
    // The index moves on only when the item stays; after an erase the next item already sits at i.
    for (size_t i = 0; i < _progressing.size();) {
        std::shared_ptr<Download> download = _progressing[i];
        if (download->waiting) {
            if (now >= download->retryAt) {
                download->waiting = false;
                download->Start();
            }
            ++i;
            continue;
        }
        download->Poll();
        if (!download->isFinished) {
            ++i;
            continue;
        }
        download->Finish();
        if (download->IsValid()) {
            _progressing.erase(_progressing.begin() + static_cast<ptrdiff_t>(i));
            ++_index;
            continue;
        }
        Log::Error(Text::Format("Download Error:{0}, {1}", download->url, download->error));
        const std::string why = download->error;
        // A broken-off transfer keeps its bytes and asks for the rest; a bad file starts over.
        download->Cancel(download->cutShort());
        // The delay doubles with the failures: with retryDelay 1 the waits are 1, 2, 4. If
        // maxAttempts is 3, the third failure ends the batch without a wait.
        if (++download->failures >= maxAttempts) {
            Fail(why);
            return;
        }
        download->waiting = true;
        download->retryAt = now + retryDelay * std::pow(2.0, download->failures - 1);
        ++i;
    }
    // An empty list satisfies this on the first Update after Start.
    if (!isDone && _index == static_cast<int32_t>(_downloads.size())) {
        std::string why;
        if (commit && !commit(_downloads, why)) {
            Fail(why);
            return;
        }
        isDone = true;
        onFinished();
    }
    position = GetDownloadSize();
    // _lastTime is relative to _startTime: started at 10, last sample at 2, now 12.5 gives 0.5
    // seconds since that sample.
    const double elapsed = now - _startTime - _lastTime;
    // Completion forces a last report even if the sample interval has not passed; the test below
    // avoids dividing by zero.
    if (elapsed >= sampleTime || isDone) {
        if (elapsed > 0) speed = static_cast<float>((position - _lastSize) / elapsed);
        onUpdate(position, size, speed);
        _lastTime = now - _startTime;
        _lastSize = position;
    }
}

void Downloader::Fail(const std::string& error) {
    // Partial files still on disk are kept, so a later Start can resume them.
    for (const auto& d : _progressing) d->Cancel(true);
    _progressing.clear();
    _prepared.clear();
    failed = true;
    lastError = error;
    isDone = true;
    // Called last, with the state settled, so a callback that calls Start is not undone here.
    onFailed(error);
}

void Downloader::Pause() {
    if (_paused) return;
    // Waiting items have no transfer to stop, and UnPause skips them too, so pausing does not
    // bypass their retry delay. That delay runs on in real time.
    for (const auto& d : _progressing)
        if (!d->waiting) d->Cancel(true);
    _paused = true;
}

void Downloader::UnPause() {
    if (!_paused) return;
    for (const auto& d : _progressing)
        if (!d->waiting) d->Start();
    _paused = false;
}

void Downloader::Clear() {
    _index = 0;
    size = position = _lastSize = 0;
    speed = 0;
    _startTime = _lastTime = 0;
    // Transfers are stopped before the lists let go of them; partial files stay on disk.
    for (const auto& d : _progressing) d->Cancel(true);
    _downloads.clear();
    _progressing.clear();
    _prepared.clear();
}

void Downloader::Finish() {
    onFinished();
    isDone = true;
}

int64_t Downloader::GetDownloadSize() const {
    int64_t present = 0, expected = 0;
    for (const auto& d : _downloads) {
        present += d->position;
        expected += d->len;
    }
    // Gives the bytes fetched since the items were added. For len 1000 with 400 present at first,
    // size is 600; at position 700 this is 700 + 600 - 1000 = 300.
    return present + size - expected;
}

std::string Downloader::GetDisplaySize(int64_t downloadSize) {
    // Units step at 1024 and 1024 * 1024: 1572864 bytes is shown as 1.5 in MB.
    if (downloadSize >= 1048576)
        return Text::Format("{0:f2}MB", static_cast<float>(downloadSize) / 1048576.0f);
    if (downloadSize >= 1024) return Text::Format("{0:f2}KB", downloadSize >> 10);
    return Text::Format("{0:f2}B", downloadSize);
}

std::string Downloader::GetDisplaySpeed(float downloadSpeed) {
    if (downloadSpeed >= 1048576) return Text::Format("{0:f2}MB/s", downloadSpeed / 1048576.0f);
    if (downloadSpeed >= 1024) return Text::Format("{0:f2}KB/s", downloadSpeed / 1024.0f);
    return Text::Format("{0:f2}B/s", downloadSpeed);
}

}  // namespace vaxo
