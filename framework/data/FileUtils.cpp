/*
 * Loads and replaces whole files through the engine's file calls. The creating methods all end in
 * the string_view overload of CreateFile, where a failed write is logged.
 */
#include "framework/data/FileUtils.h"

#include "engine/Files.h"
#include "framework/core/Log.h"

namespace Pellimorne::Framework {

std::string FileUtils::LoadTextFileByPath(const std::string& path) {
    auto text = Engine::Files::ReadAll(path);
    return text ? std::move(*text) : std::string();
}

bool FileUtils::CreateTextFile(const std::string& path, std::string_view _data) {
    return CreateFile(path, _data);
}

bool FileUtils::CreateFile(const std::string& path, std::span<const uint8_t> _data) {
    // The length travels with the pointer, so zero bytes in the data are kept.
    return CreateFile(path,
                      std::string_view(reinterpret_cast<const char*>(_data.data()), _data.size()));
}

bool FileUtils::CreateFile(const std::string& path, std::string_view _data) {
    // Gives false without a log, unlike a failed write.
    if (path.empty()) return false;
    std::string why;
    if (Engine::Files::WriteAllAtomic(path, _data, &why)) return true;
    Log::Error("File written fail: " + path + "  ---:" + why);
    return false;
}

}  // namespace Pellimorne::Framework
