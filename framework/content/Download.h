#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/net/WebRequest.h"
#include "framework/content/CRC32.h"

namespace vaxo {

// One bundle file being fetched into a temporary file of the cache folder, named after its CRC
// and name so that a later start finds the partial file again and asks only for the missing tail
// ("Range: bytes=N-"). A server that ignores the range and sends the whole file is followed from
// the first byte. Nothing is written past the expected length.
class Download {
public:
    std::string url;
    std::string filename;  // where it goes: the update folder + the bundle name
    std::string name;      // the bundle name
    std::string hash;      // the expected CRC text
    int64_t len = 0;
    int64_t position = 0;  // bytes present in the temporary file
    std::string error;
    bool isFinished = false;
    bool canceled = false;
    int32_t id = 0;
    // Failed attempts so far, and when (real seconds since start) the next one may begin.
    int32_t failures = 0;
    double retryAt = 0;
    bool waiting = false;  // failed; started again at retryAt

    ~Download();

    // The temporary-cache path + "/" + hash + "." + name; its folder is made when missing.
    std::string tempPath() const;
    void Start();
    void Pause() { Cancel(true); }
    void UnPause() { Start(); }
    void Cancel(bool save);
    // Marks the download finished once its transfer has ended.
    void Poll();
    void Retry();
    // Ends the transfer: records an HTTP or network error, closes the file.
    void Finish();
    // The temporary file is whole: its length, and with CRC checks its CRC-32, match.
    bool IsValid();
    std::string ToString() const;
    // The HTTP status of the last answer (206 for a range, 200 for a whole file), 0 before one.
    long responseCode() const { return m_responseCode; }
    bool rangeRequested() const { return m_rangeRequested; }
    // The transfer broke off (not a refusal or a bad file): the bytes so far may be kept.
    bool cutShort() const { return m_cutShort; }

private:
    bool OnChunk(std::string_view chunk);
    void CloseFile();

    std::shared_ptr<Engine::WebRequest> _request;
    std::FILE* _stream = nullptr;
    CRC32 m_crc;
    bool m_crcValid = false;  // m_crc covers the bytes in the file
    bool m_firstChunk = true;
    bool m_rangeRequested = false;
    bool m_cutShort = false;
    long m_responseCode = 0;
};

}  // namespace vaxo
