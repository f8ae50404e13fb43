#pragma once

#include <memory>
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace Engine {

class Font;

// The open fonts of the text renderer, one per font, set to the size and weight asked for. A null
// Font (or one without bytes) is the system's CJK font, found at run time without fontconfig.
class FontLibrary {
public:
    // Null (with an error logged once per font) when the font cannot be opened. The font is at
    // the size and weight asked for until the next call for another of them: use it before asking
    // again.
    static TTF_Font* Get(const std::shared_ptr<const Font>& font, int pixelSize, bool bold);

    // The open font for a font known only by address (one already drawn with), else the system
    // font; for measuring.
    static TTF_Font* GetForMeasure(const Font* font, int pixelSize, bool bold);

    // The CJK font file: the first of the usual places that has it, else a search of the font
    // folders. Empty when it is not installed (an error saying so is logged once).
    static const std::string& SystemFontPath();
    // The folders searched, in order.
    static std::vector<std::string> FontFolders();
    // Finds the file name in the folders, looking into sub-folders; empty when absent.
    static std::string FindFontFile(const std::vector<std::string>& folders,
                                    const std::string& fileName);

    // Closes every font (before the text renderer shuts down).
    static void Clear();

    static constexpr const char* kSystemFontFile = "wqy-microhei.ttc";
};

}  // namespace Engine
