// soundgen --out DIR [--only FILE]: synthesises the game's music and sounds into DIR, under their
// project paths (DIR/Assets/Res/AssetBundle/...), and prints each clip's measures.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/soundgen/Sounds.h"

// Returns 2 when no output directory is given and 1 at the first clip that fails; clips written
// before that one stay in place.
int main(int argc, char** argv) {
    std::string out, only;
    // Arguments are read as pairs of flag and value.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--out") == 0) out = argv[i + 1];
        if (std::strcmp(argv[i], "--only") == 0) only = argv[i + 1];
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: soundgen --out DIR [--only FILE]\n");
        return 2;
    }
    for (const SoundGen::Clip& clip : SoundGen::Catalogue()) {
        // The name must equal the clip's file name in full.
        if (!only.empty() && clip.file != only) continue;
        const SoundGen::Buffer buffer = clip.make();
        const std::string bytes = SoundGen::Encode(clip, buffer);
        // No bytes is how Encode reports failure.
        if (bytes.empty()) {
            std::fprintf(stderr, "soundgen: %s could not be encoded\n", clip.file.c_str());
            return 1;
        }
        const std::filesystem::path path = std::filesystem::path(out) / SoundGen::ProjectPath(clip);
        std::filesystem::create_directories(path.parent_path());
        // The temporary file lies beside its target, so the rename stays within one directory and
        // a half-written clip never appears under the final name.
        const std::filesystem::path temp = path.string() + ".tmp";
        {
            // The inner block closes the stream, and so flushes it, before the rename.
            std::ofstream file(temp, std::ios::binary | std::ios::trunc);
            file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            if (!file) {
                std::fprintf(stderr, "soundgen: cannot write %s\n", temp.c_str());
                return 1;
            }
        }
        std::filesystem::rename(temp, path);
        // Measures the synthesised buffer, not the encoded bytes.
        const SoundGen::Stats s = SoundGen::Measure(buffer);
        std::printf("%-30s %5.2f s  peak %.2f  rms %.3f  high %.3f\n", clip.file.c_str(),
                    buffer.Seconds(), s.peak, s.rms, s.highShare);
    }
    return 0;
}
