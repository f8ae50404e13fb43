#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/SceneChanges.h"
#include "engine/TypeInfo.h"

namespace Engine {

class GameObject;

// Something loaded from the content: a texture, a sprite, a template, a text, a font, a clip, a
// settings asset. Assets are shared; whoever holds a shared_ptr keeps it loaded.
class Asset {
    PELLI_TYPE_ROOT(Asset, "Engine.Asset")
public:
    virtual ~Asset();
    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    // The project path it was loaded from ("Assets/Res/AssetBundle/...").
    const std::string& Path() const { return m_path; }
    void SetPath(std::string path) { m_path = std::move(path); }

private:
    std::string m_name;
    std::string m_path;
};

// Pixels in memory, RGBA8, top row first. The renderer uploads and caches them; bump Version()
// after changing the pixels. A texture that is not readable (the content's pictures) gives its
// pixels up once the renderer has its own form of them, which the texture then keeps: Pixels()
// is empty from then on, and a picture is held in memory once, not twice.
class Texture2D : public Asset {
    PELLI_TYPE(Texture2D, "Engine.Texture2D")
public:
    Texture2D() = default;
    Texture2D(int width, int height);
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    std::vector<uint8_t>& Pixels() { return m_pixels; }
    const std::vector<uint8_t>& Pixels() const { return m_pixels; }
    void Resize(int width, int height);
    uint64_t Version() const { return m_version; }
    void Touch() {
        ++m_version;
        SceneChanges::Mark();
    }
    bool IsReadable() const { return m_readable; }
    void SetReadable(bool readable) { m_readable = readable; }
    // The renderer's form of the pixels, opaque to everyone else.
    const std::shared_ptr<void>& DrawCopy() const { return m_drawCopy; }
    // Hands the pixels over to the renderer's form: kept with the texture, pixels released.
    void KeepDrawCopyOnly(std::shared_ptr<void> copy);

private:
    int m_width = 0, m_height = 0;
    std::vector<uint8_t> m_pixels;
    uint64_t m_version = 1;
    bool m_readable = true;
    std::shared_ptr<void> m_drawCopy;
};

// A rectangle of a texture, with a pivot (0..1) and a nine-slice border (left, bottom, right, top).
class Sprite : public Asset {
    PELLI_TYPE(Sprite, "Engine.Sprite")
public:
    std::shared_ptr<Texture2D> texture;
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    Vector4 border;
    float pixelsPerUnit = 100;

    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect,
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);
};

// Text or bytes.
class TextAsset : public Asset {
    PELLI_TYPE(TextAsset, "Engine.TextAsset")
public:
    std::string bytes;
    const std::string& Text() const { return bytes; }
};

// A font file; the text renderer opens it at the sizes it needs.
class Font : public Asset {
    PELLI_TYPE(Font, "Engine.Font")
public:
    std::string fileBytes;  // the font file's bytes (empty: the system's CJK font)
};

// A template (.prefab): a detached object tree that is instantiated, never run itself.
class GameObjectAsset : public Asset {
    PELLI_TYPE(GameObjectAsset, "Engine.GameObjectAsset")
public:
    GameObjectAsset();
    ~GameObjectAsset() override;
    std::unique_ptr<GameObject> root;
};

// Resolves asset references in templates and scenes ("Assets/Res/.../Atlas.png#Icon" names the
// sprite "Icon" of that texture). The asset system installs the real resolver; the default one
// finds nothing.
class AssetResolver {
public:
    using Resolve =
        std::function<std::shared_ptr<Asset>(const std::string& reference, const TypeInfo& wanted)>;
    static void Set(Resolve resolver);
    static std::shared_ptr<Asset> Find(const std::string& reference, const TypeInfo& wanted);
    // The reference to write for a loaded asset (its path, and "#name" for a sprite of an atlas).
    static std::string ReferenceOf(const Asset& asset);
};

}  // namespace Engine
