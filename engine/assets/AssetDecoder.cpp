/*
 * Turns the bytes of an asset file into an asset object through a table of decoders, each tied to
 * a type and a set of extensions. Load picks a decoder by the wanted type, or by extension when
 * any Asset will do, and then fills in the name and path of the result. Accepts tells from the
 * same table whether an extension suits a type. Failures come back as null with a reason. The
 * table is shared by the whole process and Register changes it without a lock.
 */
#include "engine/assets/AssetDecoder.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/JsonArchive.h"
#include "engine/SceneSerializer.h"
#include "engine/assets/ImageDecoder.h"
#include "engine/assets/SettingsAsset.h"

namespace Engine {

namespace {

// The type is compared by address, so there is one row per TypeInfo object.
struct Decoder {
    const TypeInfo* type;
    std::vector<std::string> extensions;
    AssetDecoder::Decode decode;
};

// One sprite of an image's sidecar.
struct SpriteEntry {
    // Keys left out of the sidecar keep these defaults: a centred pivot, no border set and 100
    // pixels per unit.
    std::string name;
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    Vector4 border;
    float pixelsPerUnit = 100;
    void Serialize(Archive& ar) {
        ar.Value("name", name);
        ar.Value("rect", rect);
        ar.Value("pivot", pivot);
        ar.Value("border", border);
        ar.Value("pixelsPerUnit", pixelsPerUnit);
    }
};

// Callers may pass a null error when they do not care about the reason.
std::string Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return why;
}

std::shared_ptr<Asset> DecodeTemplate(const AssetSource& s, const TypeInfo&, std::string* error) {
    std::string why;
    std::unique_ptr<GameObject> root =
        SceneSerializer::ReadTemplate(std::string_view(s.bytes), s.path, &why);
    if (!root) {
        Fail(error, why.empty() ? s.path + ": not a template" : why);
        return nullptr;
    }
    auto asset = std::make_shared<GameObjectAsset>();
    asset->root = std::move(root);
    return asset;
}

std::shared_ptr<Texture2D> TextureOf(const AssetSource& s, std::string* error) {
    // A source can bring its own way to get the texture, which lets several sprites of one image
    // share it. The picture is decoded here only without one.
    if (s.texture) return s.texture(error);
    std::string why;
    std::shared_ptr<Texture2D> t = ImageDecoder::Decode(s.bytes, &why);
    if (!t) {
        Fail(error, s.path + ": " + why);
        return nullptr;
    }
    // Path and name are set here because Load sets them only on the asset it returns. For a sprite
    // that is the Sprite, and its texture would stay unnamed.
    t->SetPath(s.path);
    t->SetName(AssetDecoder::StemOf(s.path));
    // Nothing reads a content picture's pixels back: the renderer may keep the only copy.
    t->SetReadable(false);
    return t;
}

std::shared_ptr<Asset> DecodeTexture(const AssetSource& s, const TypeInfo&, std::string* error) {
    return TextureOf(s, error);
}

std::shared_ptr<Asset> DecodeSprite(const AssetSource& s, const TypeInfo&, std::string* error) {
    std::vector<SpriteEntry> sprites;
    if (!s.meta.empty()) {
        // The false turns exceptions off; bad JSON gives a discarded value, which is tested next.
        nlohmann::json meta = nlohmann::json::parse(s.meta, nullptr, false);
        if (meta.is_discarded() || !meta.is_object()) {
            Fail(error, s.path + ".meta: not a JSON object");
            return nullptr;
        }
        // A sidecar holds no object references, so the resolver returns null. The first problem
        // the archive reports is kept and fails the whole load, even if it concerns a sprite that
        // was not asked for.
        std::string bad;
        JsonReadArchive ar(
            meta, [](const std::string&, const RefKind&) -> Object* { return nullptr; },
            [&bad](const std::string& m) {
                if (bad.empty()) bad = m;
            });
        ar.Value("sprites", sprites);
        if (!bad.empty()) {
            Fail(error, s.path + ".meta: " + bad);
            return nullptr;
        }
    }
    // Comes after the sidecar checks, so a bad sidecar fails before any picture is decoded.
    std::shared_ptr<Texture2D> texture = TextureOf(s, error);
    if (!texture) return nullptr;
    const std::string stem = AssetDecoder::StemOf(s.path);
    const SpriteEntry* pick = nullptr;
    // Declared outside the branch because pick may point to it until the sprite is created.
    SpriteEntry whole;
    if (sprites.empty()) {
        // An image without sprites is one sprite of the whole picture, named after the file.
        whole.name = stem;
        whole.rect = Rect{0, 0, float(texture->Width()), float(texture->Height())};
        if (s.subName.empty() || s.subName == stem) pick = &whole;
    } else {
        for (const SpriteEntry& e : sprites) {
            // An empty sub name takes the first sprite. When two share a name, the earlier one
            // wins.
            if (s.subName.empty() || e.name == s.subName) {
                pick = &e;
                break;
            }
        }
    }
    if (pick == nullptr) {
        Fail(error, s.path + ": no sprite \"" + s.subName + "\"");
        return nullptr;
    }
    auto sprite = Sprite::Create(texture, pick->rect, pick->pivot, pick->pixelsPerUnit);
    sprite->border = pick->border;
    // Load leaves a name that is already set alone, so the sprite keeps "Frame" instead of the
    // atlas file's stem.
    sprite->SetName(pick->name);
    return sprite;
}

std::shared_ptr<Asset> DecodeText(const AssetSource& s, const TypeInfo&, std::string*) {
    auto text = std::make_shared<TextAsset>();
    text->bytes.assign(s.bytes);
    return text;
}

std::shared_ptr<Asset> DecodeFont(const AssetSource& s, const TypeInfo&, std::string* error) {
    if (s.bytes.empty()) {
        Fail(error, s.path + ": the font file is empty");
        return nullptr;
    }
    auto font = std::make_shared<Font>();
    font->fileBytes.assign(s.bytes);
    return font;
}

std::shared_ptr<Asset> DecodeSettings(const AssetSource& s, const TypeInfo& wanted,
                                      std::string* error) {
    // Null means the wanted type cannot be created as settings, which is reported before the JSON
    // is parsed.
    std::unique_ptr<SettingsAsset> settings = SettingsAsset::Create(wanted);
    if (!settings) {
        Fail(error, s.path + ": " + std::string(wanted.fullName) + " is not a settings type");
        return nullptr;
    }
    nlohmann::json object = nlohmann::json::parse(s.bytes, nullptr, false);
    if (object.is_discarded()) {
        Fail(error, s.path + ": not valid JSON");
        return nullptr;
    }
    // Only the syntax has been checked so far; Read judges the content and gives its own reason.
    if (!settings->Read(object, s.path, error)) return nullptr;
    return std::shared_ptr<SettingsAsset>(std::move(settings));
}

// Row order matters to ForExtension, which takes the first match: ".png" is listed for both
// Texture2D and Sprite, and gives a texture because that row comes first.
std::vector<Decoder>& Decoders() {
    // Never destroyed: assets may still be loaded while the process exits.
    static std::vector<Decoder>& list = *new std::vector<Decoder>{
        {&GameObjectAsset::StaticType(), {".prefab"}, DecodeTemplate},
        {&Texture2D::StaticType(),
         {".png", ".jpg", ".jpeg", ".bmp", ".tga", ".gif", ".webp"},
         DecodeTexture},
        {&Sprite::StaticType(),
         {".png", ".jpg", ".jpeg", ".bmp", ".tga", ".gif", ".webp"},
         DecodeSprite},
        {&SettingsAsset::StaticType(), {".asset"}, DecodeSettings},
        {&Font::StaticType(), {".ttf", ".otf", ".ttc"}, DecodeFont},
        {&TextAsset::StaticType(),
         {".txt", ".json", ".jsonl", ".bytes", ".csv", ".xml", ".html", ".md", ".yaml", ".scene"},
         DecodeText},
    };
    return list;
}

const Decoder* ForType(const TypeInfo& wanted) {
    for (const Decoder& d : Decoders())
        if (d.type == &wanted) return &d;
    return nullptr;
}

const Decoder* ForExtension(const std::string& ext) {
    for (const Decoder& d : Decoders())
        if (std::find(d.extensions.begin(), d.extensions.end(), ext) != d.extensions.end())
            return &d;
    return nullptr;
}

}  // namespace

// A known type is replaced in its old place and keeps its rank; a new one goes last, so for an
// extension that is already listed the earlier row still wins when any Asset is wanted. Appending
// can move the rows, so a Decoder pointer must not be kept across this call.
void AssetDecoder::Register(const TypeInfo& type, std::vector<std::string> extensions,
                            Decode decode) {
    for (Decoder& d : Decoders()) {
        if (d.type == &type) {
            d.extensions = std::move(extensions);
            d.decode = std::move(decode);
            return;
        }
    }
    Decoders().push_back({&type, std::move(extensions), std::move(decode)});
}

// The extension is compared as given and must have its dot and be in lower case, as ExtensionOf
// returns it. For a plain Asset this is stricter than Load, which reads unknown extensions as
// text.
bool AssetDecoder::Accepts(const TypeInfo& wanted, std::string_view extension) {
    std::string ext(extension);
    if (&wanted == &Asset::StaticType()) return ForExtension(ext) != nullptr;
    if (&wanted == &TextAsset::StaticType()) return true;  // any file reads as text or bytes
    const Decoder* d = ForType(wanted);
    // Settings types without a row of their own share the SettingsAsset one; whether Create
    // succeeds tells if the type is one of them.
    if (d == nullptr && SettingsAsset::Create(wanted)) d = ForType(SettingsAsset::StaticType());
    return d != nullptr &&
           std::find(d->extensions.begin(), d->extensions.end(), ext) != d->extensions.end();
}

std::shared_ptr<Asset> AssetDecoder::Load(const AssetSource& source, const TypeInfo& wanted,
                                          std::string* error) {
    const Decoder* d = nullptr;
    if (&wanted == &Asset::StaticType()) {
        d = ForExtension(ExtensionOf(source.path));
        // An unknown extension still loads when any Asset is wanted, as a TextAsset holding the
        // raw bytes.
        if (d == nullptr) d = ForType(TextAsset::StaticType());
    } else {
        d = ForType(wanted);
        if (d == nullptr && SettingsAsset::Create(wanted)) d = ForType(SettingsAsset::StaticType());
    }
    if (d == nullptr) {
        Fail(error, source.path + ": cannot be loaded as " + std::string(wanted.fullName));
        return nullptr;
    }
    // A settings decoder fills the wanted settings type; the others make their own.
    const TypeInfo& as = &wanted == &Asset::StaticType() ? *d->type : wanted;
    std::shared_ptr<Asset> asset = d->decode(source, as, error);
    if (!asset) return nullptr;
    if (asset->Name().empty()) asset->SetName(StemOf(source.path));
    asset->SetPath(source.path);
    return asset;
}

// Returns the extension in lower case with its dot, so "UI/X.PNG" gives ".png". A dot in a folder
// name does not count: "v1.2/readme" gives an empty string.
std::string AssetDecoder::ExtensionOf(std::string_view path) {
    size_t slash = path.rfind('/');
    size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return {};
    std::string ext(path.substr(dot));
    // The unsigned char matters, because std::tolower is undefined for negative values other than
    // EOF.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

// Cuts at the last dot only, so "A/x.tar.gz" gives "x.tar". A name that starts with its only dot
// is kept whole.
std::string AssetDecoder::StemOf(std::string_view path) {
    size_t slash = path.rfind('/');
    std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    size_t dot = file.rfind('.');
    return std::string(dot == std::string_view::npos || dot == 0 ? file : file.substr(0, dot));
}

// Splits at the last '#': "UI/Atlas.png#Icon" gives "UI/Atlas.png" and "Icon". The reference must
// not view the path string, which is overwritten before the sub name is read.
void AssetDecoder::SplitReference(std::string_view reference, std::string& path, std::string& sub) {
    size_t hash = reference.rfind('#');
    if (hash == std::string_view::npos) {
        path.assign(reference);
        sub.clear();
    } else {
        path.assign(reference.substr(0, hash));
        sub.assign(reference.substr(hash + 1));
    }
}

}  // namespace Engine
