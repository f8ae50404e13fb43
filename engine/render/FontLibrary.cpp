/*
 * Opens font faces on demand and keeps one per Font address, with the null key standing for the
 * system font. Get opens and stores a face, while GetForMeasure looks one up by address and turns
 * to Get only for the system font. Both pass a stored face through AtSize, which changes the
 * shared face in place, so a pointer handed out earlier changes with it. The system font's path is
 * looked for once per state and outlasts Clear; open faces and remembered failures do not.
 */
#include "engine/render/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "engine/Asset.h"
#include "engine/Debug.h"
#include "engine/render/RenderState.h"

namespace Engine {

namespace {

// One open face serves every size and both weights (bold is drawn emboldened): each open face
// of a CJK font holds a few hundred kilobytes of tables, the shaper's copies of them as many
// again, and the texts of one screen use ten sizes or more.
struct OpenFont {
    // Null for the system font, which is opened from a path instead of from bytes in memory.
    std::shared_ptr<const Font> keep;  // the bytes must outlive the open font
    TTF_Font* font = nullptr;
    int size = 0;
    bool bold = false;
};

TTF_Font* AtSize(OpenFont& open, int pixelSize, bool bold) {
    if (open.bold != bold) {
        TTF_SetFontStyle(open.font, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
        open.bold = bold;
    }
    // The size is recorded only when SDL_ttf accepts it. After a failure the old value stays, so
    // the next request for the new size tries again.
    if (open.size != pixelSize && TTF_SetFontSize(open.font, pixelSize) == 0) open.size = pixelSize;
    return open.font;
}

}  // namespace

struct FontLibraryState {
    bool ttfInit = false;
    bool pathSearched = false;
    std::string systemPath;
    // Each entry's keep holds its Font alive, so no other Font can take over the address used as
    // the key.
    std::map<const Font*, OpenFont> fonts;
    std::map<const Font*, bool> failed;  // fonts whose error was logged

    ~FontLibraryState() {
        // Faces are closed before TTF_Quit, and while the map still holds the bytes they read
        // from.
        for (auto& [key, open] : fonts) TTF_CloseFont(open.font);
        if (ttfInit) TTF_Quit();
    }
};

void RenderPartDelete::operator()(FontLibraryState* p) const noexcept {
    delete p;
}

namespace {

FontLibraryState& L() {
    RenderPart<FontLibraryState>& p = Render().fonts;
    if (!p) p.reset(new FontLibraryState());
    return *p;
}

}  // namespace

std::vector<std::string> FontLibrary::FontFolders() {
    std::vector<std::string> folders;
    // A variable that is set but empty counts as unset, else the folder would become "/fonts" at
    // the root. The user's folders come before the system's, so a user's own copy is found first.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        folders.push_back(std::string(xdg) + "/fonts");
    if (const char* home = std::getenv("HOME"); home && *home) {
        folders.push_back(std::string(home) + "/.local/share/fonts");
        folders.push_back(std::string(home) + "/.fonts");
    }
    folders.push_back("/usr/local/share/fonts");
    folders.push_back("/usr/share/fonts");
    return folders;
}

std::string FontLibrary::FindFontFile(const std::vector<std::string>& folders,
                                      const std::string& fileName) {
    namespace fs = std::filesystem;
    for (const std::string& folder : folders) {
        std::error_code ec;
        if (!fs::is_directory(folder, ec)) continue;
        // A file lying directly in the folder is found here without walking the whole tree.
        if (fs::is_regular_file(fs::path(folder) / fileName, ec))
            return (fs::path(folder) / fileName).string();
        // With the error_code forms nothing is thrown for a folder that cannot be read: an error
        // ends the walk of this folder and the search goes on with the next.
        for (auto it = fs::recursive_directory_iterator(
                 folder, fs::directory_options::skip_permission_denied, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (it->path().filename() == fileName && it->is_regular_file(ec))
                return it->path().string();
        }
    }
    return {};
}

const std::string& FontLibrary::SystemFontPath() {
    FontLibraryState& l = L();
    if (l.pathSearched) return l.systemPath;
    // Set before the search, so that a failed one is remembered too: later calls return the empty
    // path without searching or logging again.
    l.pathSearched = true;
    // Debian's place first, so that the usual case costs one look.
    static const char* const known[] = {
        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
        "/usr/share/fonts/wqy-microhei/wqy-microhei.ttc",
        "/usr/share/fonts/wenquanyi/wqy-microhei/wqy-microhei.ttc",
    };
    std::error_code ec;
    for (const char* p : known) {
        if (std::filesystem::is_regular_file(p, ec)) {
            l.systemPath = p;
            return l.systemPath;
        }
    }
    const std::vector<std::string> folders = FontFolders();
    l.systemPath = FindFontFile(folders, kSystemFontFile);
    if (l.systemPath.empty()) {
        std::string where;
        for (const std::string& f : folders) where += (where.empty() ? "" : ", ") + f;
        Debug::LogError(std::string("No CJK font: ") + kSystemFontFile +
                        " is not installed (looked in " + where +
                        "). Install the package fonts-wqy-microhei; texts are not drawn until "
                        "then.");
    }
    return l.systemPath;
}

TTF_Font* FontLibrary::Get(const std::shared_ptr<const Font>& font, int pixelSize, bool bold) {
    FontLibraryState& l = L();
    // Sizes outside 1 to 1000 are pulled to the nearer end, so 0 opens at 1 and 5000 at 1000.
    pixelSize = std::clamp(pixelSize, 1, 1000);
    const bool system = !font || font->fileBytes.empty();
    // A null font and a font without bytes share this null key, and so one face and one failure
    // entry.
    const Font* id = system ? nullptr : font.get();
    if (auto it = l.fonts.find(id); it != l.fonts.end()) return AtSize(it->second, pixelSize, bold);
    // A font that failed is not tried again until Clear empties this map, which also keeps its
    // error from being logged for every text drawn.
    if (l.failed.contains(id)) return nullptr;
    if (!l.ttfInit) {
        if (TTF_Init() != 0) {
            Debug::LogError(std::string("Text: the font library does not start: ") +
                            TTF_GetError());
            l.failed[id] = true;
            return nullptr;
        }
        l.ttfInit = true;
    }
    TTF_Font* f = nullptr;
    std::string what;
    if (system) {
        const std::string& path = SystemFontPath();
        what = path.empty() ? std::string(kSystemFontFile) : path;
        if (!path.empty()) f = TTF_OpenFont(path.c_str(), pixelSize);
    } else {
        what = font->Path().empty() ? font->Name() : font->Path();
        // SDL reads the bytes in place and does not copy them, which is why the entry stored below
        // keeps the font. The 1 passed to TTF_OpenFontRW hands it the stream to close, even when
        // opening fails.
        SDL_RWops* rw =
            SDL_RWFromConstMem(font->fileBytes.data(), static_cast<int>(font->fileBytes.size()));
        if (rw) f = TTF_OpenFontRW(rw, 1, pixelSize);
    }
    if (!f) {
        // A missing system font was already reported by SystemFontPath, so only a file that was
        // found but did not open is logged here.
        if (!system || !SystemFontPath().empty())
            Debug::LogError("Text: cannot open the font \"" + what + "\": " + TTF_GetError());
        l.failed[id] = true;
        return nullptr;
    }
    if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    // Size and weight are stored as just applied, for AtSize to compare with: after opening at 24
    // bold, a request for 24 plain changes only the style.
    l.fonts[id] = OpenFont{system ? nullptr : font, f, pixelSize, bold};
    return f;
}

TTF_Font* FontLibrary::GetForMeasure(const Font* font, int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 1, 1000);
    if (font && !font->fileBytes.empty()) {
        // Only a lookup: a bare pointer gives no share in the font's ownership, so no face could
        // be opened on its bytes and kept. A font not yet opened is measured with the system font.
        auto it = L().fonts.find(font);
        if (it != L().fonts.end()) return AtSize(it->second, pixelSize, bold);
    }
    return Get(nullptr, pixelSize, bold);
}

void FontLibrary::Clear() {
    FontLibraryState& l = L();
    for (auto& [key, open] : l.fonts) TTF_CloseFont(open.font);
    l.fonts.clear();
    l.failed.clear();
    if (l.ttfInit) TTF_Quit();
    // Lets the next Get start SDL_ttf again, and keeps the destructor from calling TTF_Quit a
    // second time.
    l.ttfInit = false;
}

}  // namespace Engine
