/*
 * Brings one bundle into a temporary file and judges the result. Start opens the file, feeds the
 * bytes an earlier run left to the running CRC and sends the request; OnChunk then appends data,
 * moving position and CRC together. Poll notices the end, Finish turns the transfer's result into
 * an error text and closes the file, and IsValid compares the file with len and hash. Finish must
 * run before IsValid, which reads the size from disk.
 */
#include "framework/content/Download.h"

#include <unistd.h>

#include <algorithm>
#include <vector>

#include "engine/Application.h"
#include "engine/Files.h"
#include "framework/content/Assets.h"
#include "framework/content/Utility.h"
#include "framework/core/UtilityText.h"

namespace vaxo {

using Pellimorne::Framework::Utility::Text;

Download::~Download() {
    // The chunk callback holds a raw pointer to this object, so the transfer is stopped before the
    // members go away.
    if (_request) _request->Abort();
    CloseFile();
}

std::string Download::tempPath() const {
    const std::string dir = Engine::Application::TemporaryCachePath();
    Engine::Files::CreateDirectories(dir);
    // The name joins the CRC so that two bundles with one checksum never share a file.
    return Text::Format("{0}/{1}", dir, hash + "." + name);
}

void Download::CloseFile() {
    if (_stream) {
        std::fclose(_stream);
        _stream = nullptr;
    }
}

void Download::Start() {
    error.clear();
    isFinished = false;
    canceled = false;
    m_firstChunk = true;
    m_rangeRequested = false;
    m_cutShort = false;
    m_responseCode = 0;
    const std::string path = tempPath();
    // Size is negative for a missing file, which here counts as zero bytes present.
    position = std::max<int64_t>(0, Engine::Files::Size(path));
    // A partial file longer than the bundle cannot be its start.
    if (position > len) {
        Engine::Files::Remove(path);
        position = 0;
    }
    CloseFile();
    // "r+b" keeps the partial bytes and lets them be read back for the checksum; "wb" creates an
    // empty file.
    _stream = std::fopen(path.c_str(), position > 0 ? "r+b" : "wb");
    if (_stream == nullptr) {
        error = "cannot write the temporary file " + path;
        // Counts as finished so that the caller goes on to IsValid, which fails on the error text.
        isFinished = true;
        return;
    }
    m_crc.Initialize();
    m_crcValid = true;
    if (position > 0) {
        // The checksum runs over the bytes as they arrive; the part already here counts first.
        std::vector<char> buffer(1 << 16);
        int64_t left = position;
        while (left > 0) {
            const size_t want = static_cast<size_t>(std::min<int64_t>(left, buffer.size()));
            const size_t got = std::fread(buffer.data(), 1, want, _stream);
            if (got == 0) break;
            m_crc.HashCore(std::string_view(buffer.data(), got));
            left -= static_cast<int64_t>(got);
        }
        // A short read leaves the running CRC incomplete; IsValid then hashes the file from disk
        // instead.
        m_crcValid = left == 0;
        // C requires a reposition between reading and writing on one stream; this also puts the
        // first new chunk right after the old bytes.
        std::fseek(_stream, static_cast<long>(position), SEEK_SET);
    }
    // Nothing is left to ask for, so no request is sent; IsValid still checks the bytes found.
    if (position >= len) {
        isFinished = true;
        return;
    }
    _request = Engine::WebRequest::Get(url);
    _request->SetFromServer(true);
    if (position > 0) {
        _request->SetRequestHeader("Range", "bytes=" + std::to_string(position) + "-");
        m_rangeRequested = true;
    }
    _request->OnChunk([this](std::string_view chunk) { return OnChunk(chunk); });
    _request->Send();
    if (_request->IsDone()) isFinished = true;
}

bool Download::OnChunk(std::string_view chunk) {
    if (canceled || _stream == nullptr) return false;
    if (chunk.empty()) return false;
    if (m_firstChunk) {
        m_firstChunk = false;
        // Asked for a tail but sent the whole file (no Content-Range): start again from byte 0.
        if (m_rangeRequested && _request && _request->GetResponseHeader("content-range").empty()) {
            // Buffered data goes out before the cut, so it cannot land in the emptied file
            // afterwards. The file offset, position and CRC then all return to the start together.
            std::fflush(_stream);
            if (ftruncate(fileno(_stream), 0) != 0) return false;
            std::fseek(_stream, 0, SEEK_SET);
            position = 0;
            m_crc.Initialize();
            m_crcValid = true;
        }
    }
    // Checked before writing: with len 100 and position 90, a chunk of 10 bytes passes and one of
    // 11 is refused.
    if (position + static_cast<int64_t>(chunk.size()) > len) {
        error = Text::Format(
            "Error downloading [{0}]: the file is larger than the {1} bytes the "
            "manifest gives",
            url, len);
        return false;
    }
    if (std::fwrite(chunk.data(), 1, chunk.size(), _stream) != chunk.size()) {
        error = "cannot write the temporary file " + tempPath();
        return false;
    }
    position += static_cast<int64_t>(chunk.size());
    m_crc.HashCore(chunk);
    return true;
}

void Download::Finish() {
    if (_request) {
        if (!_request->IsDone()) _request->Abort();
        m_responseCode = _request->ResponseCode();
        // An error set by OnChunk is more exact than the transfer's own result, so it stays. In
        // that case m_cutShort also stays false and Downloader discards the partial file.
        if (error.empty()) {
            switch (_request->GetResult()) {
                case Engine::WebRequest::Result::ProtocolError:
                    error = Text::Format("Error downloading [{0}]: [{1}] [{2}]", url,
                                         static_cast<int64_t>(m_responseCode), _request->Error());
                    break;
                case Engine::WebRequest::Result::ConnectionError:
                    m_cutShort = true;
                    [[fallthrough]];
                case Engine::WebRequest::Result::DataProcessingError:
                    error = Text::Format("Error downloading [{0}]: [{1}]", url, _request->Error());
                    break;
                default:
                    break;
            }
        }
    }
    if (_stream) std::fflush(_stream);
    CloseFile();
    _request.reset();
}

bool Download::IsValid() {
    if (!error.empty()) return false;
    const std::string path = tempPath();
    const int64_t size = Engine::Files::Size(path);
    if (size < 0) {
        // Counting a vanished file as whole would put nothing in place and call it done.
        error = "the downloaded file " + path + " is gone";
        return false;
    }
    if (size != len) {
        error = Text::Format("文件长度校验不通过，期望值:{0}，实际值:{1}", len, size);
        return false;
    }
    if (Assets::verifyBy == VerifyBy::CRC) {
        // The running CRC saves a second read of the file, but it counts only if it covers the
        // same number of bytes as are on disk.
        const std::string actual = m_crcValid && position == size
                                       ? Utility::CrcText(m_crc.Value())
                                       : Utility::GetCRC32HashOfFile(path);
        if (!Utility::VerifyCrc32Hash(actual, hash)) {
            error = Text::Format("文件hash校验不通过，期望值:{0}，实际值:{1}", hash, actual);
            return false;
        }
    }
    return true;
}

// With save the partial file and position stay, and a later Start resumes from the size on disk.
// The stream is closed first, so the file is not open when it is removed.
void Download::Cancel(bool save) {
    CloseFile();
    if (!save) {
        Engine::Files::Remove(tempPath());
        position = 0;
    }
    canceled = true;
    if (_request) {
        // The member is emptied before Abort, so code that runs during the abort finds canceled
        // set and no current request.
        std::shared_ptr<Engine::WebRequest> request = std::move(_request);
        request->Abort();
    }
}

void Download::Poll() {
    if (_request && _request->IsDone()) isFinished = true;
}

// Drops the partial bytes, so the new attempt fetches the bundle from byte 0.
void Download::Retry() {
    Cancel(false);
    Start();
}

std::string Download::ToString() const {
    return Text::Format("{0}, size:{1}, hash:{2}", url, len, hash);
}

}  // namespace vaxo
