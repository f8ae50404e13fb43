#pragma once

// Helpers for the asset tests: a scratch content folder and pictures made on the spot.

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/Application.h"
#include "engine/Files.h"

namespace Engine::AssetTest {

// A PNG of the given size, every pixel of one colour.
inline std::string MakePng(int width, int height, uint32_t rgba = 0xFF0000FF) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    auto* px = static_cast<uint8_t*>(s->pixels);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = px + y * s->pitch + x * 4;
            p[0] = rgba >> 24;
            p[1] = (rgba >> 16) & 0xFF;
            p[2] = (rgba >> 8) & 0xFF;
            p[3] = rgba & 0xFF;
        }
    std::string path =
        (std::filesystem::temp_directory_path() / ("png-" + std::to_string(::getpid()) + ".png"))
            .string();
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    std::string bytes = Files::ReadAll(path).value_or("");
    std::filesystem::remove(path);
    return bytes;
}

// A content folder of its own for one test, removed afterwards.
class ScratchContent {
public:
    ScratchContent() {
        m_root =
            std::filesystem::temp_directory_path() / ("asset-test-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root / "Assets");
        Application::SetContentDirectory(m_root.string());
    }
    ~ScratchContent() { std::filesystem::remove_all(m_root); }
    void Write(const std::string& rel, const std::string& bytes) const {
        Files::WriteAllAtomic((m_root / rel).string(), bytes);
    }
    std::string Path(const std::string& rel) const { return (m_root / rel).string(); }

private:
    std::filesystem::path m_root;
};

}  // namespace Engine::AssetTest
