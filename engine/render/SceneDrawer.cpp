#include "engine/render/SceneDrawer.h"
#include "engine/render/RenderState.h"

#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/Application.h"
#include "engine/Asset.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/SceneChanges.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/views/SkeletonFigure.h"
#include "engine/world/Camera.h"
#include "engine/world/Renderer.h"
#include "engine/world/SpriteRenderer.h"

namespace Engine {

namespace {

enum class Kind : uint8_t { Fill, Sprite, Texture, Text };

// One thing drawn: everything its pixels depend on, so that two frames' commands compare equal
// exactly when they draw the same.
struct Command {
    // Who draws it (a graphic, a world renderer, a camera's background) and through which camera.
    const void* id = nullptr;
    const void* camera = nullptr;
    Kind kind = Kind::Fill;
    Draw::Quad quad;
    Color color;
    bool clipped = false;
    Draw::Box clip;
    Draw::SpriteStyle style;
    std::shared_ptr<Sprite> sprite;
    Rect spriteRect;
    Vector4 border;
    std::shared_ptr<Texture2D> texture;  // the sprite's, or a raw image's
    uint64_t version = 0;
    Rect uv;
    const TextImage* text = nullptr;
    uint64_t textSerial = 0;
    float partWidth = 0, partHeight = 0;  // of the text's picture
    // The pixels it may touch, and those it covers with opaque ones (empty when none).
    Draw::Box bounds;
    Draw::Box opaque;

    bool SameKey(const Command& o) const {
        return id == o.id && camera == o.camera && kind == o.kind;
    }
    bool SameLook(const Command& o) const {
        return SameKey(o) && QuadEqual(quad, o.quad) && color == o.color && clipped == o.clipped &&
               (!clipped || clip == o.clip) && style == o.style && sprite == o.sprite &&
               RectEqual(spriteRect, o.spriteRect) && border == o.border && texture == o.texture &&
               version == o.version && RectEqual(uv, o.uv) && textSerial == o.textSerial &&
               partWidth == o.partWidth && partHeight == o.partHeight;
    }
    static bool QuadEqual(const Draw::Quad& a, const Draw::Quad& b) {
        auto eq = [](Draw::Point p, Draw::Point q) { return p.x == q.x && p.y == q.y; };
        return eq(a.bl, b.bl) && eq(a.tl, b.tl) && eq(a.tr, b.tr) && eq(a.br, b.br);
    }
    static bool RectEqual(const Rect& a, const Rect& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
};

float Length(Vector2 a, Vector2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Screen pixels per unit of the graphic's own rectangle (the canvas scale, as drawn).
float PixelsPerUnit(const UiDrawItem& item) {
    // The draw list holds only graphics laid out by a RectTransform.
    const auto* rt = static_cast<const RectTransform*>(item.graphic->GetTransform());
    const float w = rt ? rt->GetRect().width : 0;
    const float h = rt ? rt->GetRect().height : 0;
    if (w > 0) return Length(item.corners[0], item.corners[3]) / w;
    if (h > 0) return Length(item.corners[0], item.corners[1]) / h;
    return 1;
}

// The whole-pixel box a quad's upright rectangle is drawn over.
Draw::Box RoundedBox(const Draw::Quad& q) {
    return {Draw::RoundToInt(std::min(q.bl.x, q.br.x)), Draw::RoundToInt(std::min(q.tl.y, q.bl.y)),
            Draw::RoundToInt(std::max(q.bl.x, q.br.x)), Draw::RoundToInt(std::max(q.tl.y, q.bl.y))};
}

enum class GraphicKind { Other, Image, Text, RawImage, Figure };

// What a graphic is, found by a cast once per class rather than once per graphic and frame.
GraphicKind KindOf(const Graphic* g) {
    static std::vector<std::pair<const std::type_info*, GraphicKind>>& known =
        *new std::vector<std::pair<const std::type_info*, GraphicKind>>();
    const std::type_info* type = &typeid(*g);
    for (const auto& [t, k] : known)
        if (t == type) return k;
    GraphicKind k = GraphicKind::Other;
    if (dynamic_cast<const Image*>(g))
        k = GraphicKind::Image;
    else if (dynamic_cast<const Text*>(g))
        k = GraphicKind::Text;
    else if (dynamic_cast<const RawImage*>(g))
        k = GraphicKind::RawImage;
    else if (dynamic_cast<const SkeletonFigure*>(g))
        k = GraphicKind::Figure;
    known.emplace_back(type, k);
    return k;
}

class Collector {
public:
    Collector(std::vector<Command>& out, int width, int height)
        : m_out(out), m_screen{0, 0, width, height}, m_height(static_cast<float>(height)) {}

    void Background(const Camera& cam, const Draw::Box& view) {
        Color bg = cam.BackgroundColor();
        bg.a = 1;
        Command c;
        c.id = &cam;
        c.camera = &cam;
        c.kind = Kind::Fill;
        c.quad = Draw::Quad::FromRect(static_cast<float>(view.x0), static_cast<float>(view.y0),
                                      static_cast<float>(view.x1 - view.x0),
                                      static_cast<float>(view.y1 - view.y0));
        c.color = bg;
        Add(std::move(c), true);
    }

    void Graphic(const UiDrawItem& item) {
        if (item.color.a <= 0) return;
        Command c;
        c.id = item.graphic;
        c.camera = item.camera;
        c.color = item.color;
        if (item.clipped) {
            const Rect& r = item.clipRect;
            c.clipped = true;
            c.clip = {static_cast<int>(std::floor(r.xMin())),
                      static_cast<int>(std::floor(m_height - r.yMax())),
                      static_cast<int>(std::ceil(r.xMax())),
                      static_cast<int>(std::ceil(m_height - r.yMin()))};
            if (c.clip.Empty()) return;  // an empty mask hides everything
        }
        c.quad = Draw::Quad::FromScreenCorners(item.corners, m_height);
        const GraphicKind kind = KindOf(item.graphic);
        if (kind == GraphicKind::Image) {
            ImageCommand(*static_cast<const Image*>(item.graphic), item, c);
        } else if (kind == GraphicKind::Text) {
            TextCommand(*static_cast<const Text*>(item.graphic), item, c);
        } else if (kind == GraphicKind::RawImage) {
            const auto* raw = static_cast<const RawImage*>(item.graphic);
            if (raw->GetTexture()) {
                c.kind = Kind::Texture;
                c.texture = raw->GetTexture();
                c.version = c.texture->Version();
                c.uv = raw->UvRect();
                Add(std::move(c), false);
            } else {
                c.kind = Kind::Fill;
                Add(std::move(c), true);
            }
        } else if (kind == GraphicKind::Figure) {
            const auto* figure = static_cast<const SkeletonFigure*>(item.graphic);
            if (figure->GetSprite()) SpriteCommand(figure->GetSprite(), c);
        }
    }

    void WorldSprite(const SpriteRenderer& s, const Camera& cam, const Draw::Box& view) {
        if (!s.GetSprite() || !s.GetSprite()->texture) return;
        Vector3 world[4];
        s.GetWorldCorners(world);
        Vector2 screen[4];
        for (int i = 0; i < 4; ++i) screen[i] = cam.WorldToScreenPoint(world[i]);
        Command c;
        c.id = &s;
        c.camera = &cam;
        c.color = s.GetColor();
        c.clipped = true;
        c.clip = view;
        c.quad = Draw::Quad::FromScreenCorners(screen, m_height);
        c.style.flipX = s.FlipX();
        c.style.flipY = s.FlipY();
        SpriteCommand(s.GetSprite(), c);
    }

private:
    void ImageCommand(const Image& image, const UiDrawItem& item, Command& c) {
        const std::shared_ptr<Sprite>& sprite =
            image.ActiveSprite() && image.ActiveSprite()->texture ? image.ActiveSprite() : nullptr;
        Draw::SpriteStyle& st = c.style;
        switch (image.Type()) {
            case ImageType::Sliced:
            case ImageType::Tiled:
                st.sliced = sprite != nullptr;
                // Sprite pixels to canvas units, then to the screen.
                if (sprite)
                    st.borderScale =
                        PixelsPerUnit(item) *
                        (sprite->pixelsPerUnit > 0 ? 100.0f / sprite->pixelsPerUnit : 1.0f);
                break;
            case ImageType::Filled:
                st.filled = true;
                st.fillMethod = static_cast<Draw::FillMethod>(image.GetFillMethod());
                st.fillOrigin = image.FillOrigin();
                st.fillAmount = image.FillAmount();
                st.fillClockwise = image.FillClockwise();
                break;
            case ImageType::Simple:
                break;
        }
        const float aspectW = sprite ? sprite->rect.width : 1,
                    aspectH = sprite ? sprite->rect.height : 1;
        if (image.PreserveAspect() && image.Type() != ImageType::Sliced && aspectH > 0) {
            // The sprite's shape, as large as fits, centred.
            const float qw = Length(item.corners[0], item.corners[3]);
            const float qh = Length(item.corners[0], item.corners[1]);
            const float aspect = aspectW / aspectH;
            if (qw > 0 && qh > 0) {
                float u = 1, v = 1;
                if (qw / qh > aspect)
                    u = aspect * qh / qw;
                else
                    v = qw / (aspect * qh);
                const float u0 = (1 - u) / 2, v0 = (1 - v) / 2;
                const Draw::Quad& q = c.quad;
                c.quad = {q.At(u0, v0), q.At(u0, v0 + v), q.At(u0 + u, v0 + v), q.At(u0 + u, v0)};
            }
        }
        if (!sprite) {
            // No picture: the colour itself, cut like a sprite would be.
            c.kind = Kind::Fill;
            const bool whole = !st.filled || (st.fillAmount >= 1);
            Add(std::move(c), whole);
            return;
        }
        SpriteCommand(sprite, c);
    }

    void SpriteCommand(const std::shared_ptr<Sprite>& sprite, Command& c) {
        c.kind = Kind::Sprite;
        c.sprite = sprite;
        c.spriteRect = sprite->rect;
        c.border = sprite->border;
        c.texture = sprite->texture;
        c.version = c.texture ? c.texture->Version() : 0;
        const bool opaque = Draw::SpriteQuadIsOpaque(*sprite, c.quad, c.color, c.style);
        const Draw::Box band = opaque ? Draw::Box{} : SlicedBand(*sprite, c);
        Add(std::move(c), opaque);
        if (!band.Empty() && !m_out.empty() && m_out.back().sprite == sprite)
            m_out.back().opaque = band.Intersect(m_out.back().bounds);
    }

    // A nine-sliced panel with see-through corners still hides what is below its middle band
    // (between the top and bottom borders, full width) when that band of the sprite is opaque.
    static Draw::Box SlicedBand(const Sprite& sprite, const Command& c) {
        const Draw::SpriteStyle& st = c.style;
        if (!st.sliced || st.filled || c.color.a < 1 || !c.quad.Upright() || !sprite.texture)
            return {};
        const Rect& r = sprite.rect;
        const Vector4 b = sprite.border;
        if (r.height - b.y - b.w < 1) return {};
        // The band of the sprite, in texture pixels (origin top left).
        const TextureCache::Entry* e = TextureCache::Get(sprite.texture);
        if (!e) return {};
        const float texHeight = static_cast<float>(e->picture.height);
        if (!e->IsOpaque(Draw::RoundToInt(r.x),
                         static_cast<int>(std::lround(texHeight - (r.yMax() - b.w))),
                         Draw::RoundToInt(r.width), Draw::RoundToInt(r.height - b.y - b.w)))
            return {};
        // Its rows on the screen, a pixel in from where the borders end (they shrink together
        // when they do not fit, as drawn).
        const float qh = std::fabs(c.quad.bl.y - c.quad.tl.y);
        float top = b.w * st.borderScale, bottom = b.y * st.borderScale;
        if (top + bottom > qh && top + bottom > 0) {
            const float k = qh / (top + bottom);
            top *= k;
            bottom *= k;
        }
        const Draw::Box all = RoundedBox(c.quad);
        const float y0 = std::min(c.quad.tl.y, c.quad.bl.y);
        const float y1 = std::max(c.quad.tl.y, c.quad.bl.y);
        return {all.x0, static_cast<int>(std::ceil(y0 + top)) + 1, all.x1,
                static_cast<int>(std::floor(y1 - bottom)) - 1};
    }

    void TextCommand(const Text& text, const UiDrawItem& item, Command& c) {
        if (text.GetText().empty()) return;
        const float scale = PixelsPerUnit(item);
        const float qw = Length(item.corners[0], item.corners[3]);
        const float qh = Length(item.corners[0], item.corners[1]);
        const int anchor = static_cast<int>(text.Alignment());
        const int column = anchor % 3, row = anchor / 3;  // row 0 upper, 2 lower

        TextRequest req;
        req.text = text.GetText();
        req.font = text.GetFont();
        req.size = std::max(1, Draw::RoundToInt(text.FontSize() * scale));
        req.bold = text.GetFontStyle() == FontStyle::Bold ||
                   text.GetFontStyle() == FontStyle::BoldAndItalic;
        req.color = item.color;
        req.wrapWidth = text.HorizontalOverflow() == HorizontalWrapMode::Wrap
                            ? std::max(1, static_cast<int>(std::floor(qw + 0.5f)))
                            : 0;
        req.align = static_cast<TextAlign>(column);
        req.lineSpacing = text.LineSpacing();
        req.richText = text.SupportRichText();
        const TextImage* img = TextRenderer::Get(req);
        if (!img || !img->picture.image || qw <= 0 || qh <= 0) return;

        float shownHeight = static_cast<float>(img->height);
        if (text.VerticalOverflow() == VerticalWrapMode::Truncate && shownHeight > qh + 0.5f &&
            img->lines > 0) {
            // Only whole lines that fit.
            const float lineHeight = shownHeight / img->lines;
            shownHeight = std::floor(qh / lineHeight + 0.01f) * lineHeight;
            if (shownHeight <= 0) return;
        }
        const float w = static_cast<float>(img->width);
        const float left = column == 0 ? 0 : column == 1 ? (qw - w) / 2 : qw - w;
        const float fromTop = row == 0 ? 0 : row == 1 ? (qh - shownHeight) / 2 : qh - shownHeight;
        // In the quad's own u (right) and v (up) fractions.
        const float u0 = left / qw, u1 = (left + w) / qw;
        const float v1 = 1 - fromTop / qh, v0 = 1 - (fromTop + shownHeight) / qh;
        const Draw::Quad& q = c.quad;
        c.quad = {q.At(u0, v0), q.At(u0, v1), q.At(u1, v1), q.At(u1, v0)};
        c.kind = Kind::Text;
        c.text = img;
        c.textSerial = img->serial;
        c.partWidth = w;
        c.partHeight = shownHeight;
        // Colours are in the picture; only the alpha is applied when it is drawn.
        c.color = Color(1, 1, 1, item.color.a);
        Add(std::move(c), false);
    }

    void Add(Command&& c, bool mayBeOpaque) {
        c.bounds = c.quad.Bounds().Intersect(m_screen);
        if (c.clipped) c.bounds = c.bounds.Intersect(c.clip);
        if (c.bounds.Empty()) return;
        if (mayBeOpaque && c.quad.Upright() && c.color.a >= 1 && c.kind != Kind::Text) {
            c.opaque = RoundedBox(c.quad).Intersect(c.bounds);
        }
        m_out.push_back(std::move(c));
    }

    std::vector<Command>& m_out;
    Draw::Box m_screen;
    float m_height;
};

// One thing in a camera's draw order: a world renderer or the graphics of one canvas.
struct Layer {
    SortKey key;
    Renderer* renderer = nullptr;
    size_t first = 0, count = 0;  // items of the UI draw list
};

}  // namespace

struct SceneDrawerState {
    std::vector<UiDrawItem> items;
    std::vector<Draw::Box> area, visible;          // scratch of DrawList
    std::vector<std::pair<size_t, size_t>> spans;  // of visible, per command
    std::vector<Layer> layers;
    std::vector<Command> previous, current;
    std::vector<Draw::Box> damage;
    std::unordered_map<const void*, size_t> index;
    bool havePrevious = false;
    int width = 0, height = 0;
    // The scene's change count and the text pictures dropped when the current list was made:
    // while both stay, the list stands.
    uint64_t listedAt = 0;
    uint64_t textDrops = 0;
#ifdef NDEBUG
    bool checkUnchanged = false;
#else
    bool checkUnchanged = true;
#endif
    uint64_t missedChanges = 0;
};

void RenderPartDelete::operator()(SceneDrawerState* p) const noexcept {
    delete p;
}

namespace {

SceneDrawerState& S() {
    RenderPart<SceneDrawerState>& p = Render().drawer;
    if (!p) p.reset(new SceneDrawerState());
    return *p;
}

// The commands of the loaded scenes, in draw order, as laid out (the caller brings the canvases
// up to date first).
void Collect(std::vector<Command>& out, int width, int height) {
    SceneDrawerState& s = S();
    out.clear();
    const float sh = static_cast<float>(height);
    s.items.clear();
    Graphic::CollectDrawList(s.items);
    Collector collect(out, width, height);

    bool cleared = false;
    for (Camera* cam : Camera::AllCameras()) {
        const Rect px = cam->PixelRect();
        const int vx = Draw::RoundToInt(px.x);
        const int vy = Draw::RoundToInt(sh - px.yMax());
        const Draw::Box view{vx, vy, vx + Draw::RoundToInt(px.width),
                             vy + Draw::RoundToInt(px.height)};
        if (!cleared) {
            // The back camera paints its background; the ones in front draw over it.
            collect.Background(*cam, view);
            cleared = true;
        }
        s.layers.clear();
        for (Renderer* rend : Renderer::VisibleTo(*cam))
            s.layers.push_back({rend->SortKeyFor(*cam), rend, 0, 0});
        for (size_t i = 0; i < s.items.size();) {
            size_t j = i;
            while (j < s.items.size() && s.items[j].canvas == s.items[i].canvas) ++j;
            if (s.items[i].camera == cam)
                s.layers.push_back({s.items[i].canvas->GetSortKey(), nullptr, i, j - i});
            i = j;
        }
        std::stable_sort(s.layers.begin(), s.layers.end(),
                         [](const Layer& a, const Layer& b) { return a.key.DrawnBefore(b.key); });
        for (const Layer& l : s.layers) {
            if (l.renderer) {
                if (auto* sprite = dynamic_cast<SpriteRenderer*>(l.renderer))
                    collect.WorldSprite(*sprite, *cam, view);
                continue;
            }
            for (size_t k = l.first; k < l.first + l.count; ++k) collect.Graphic(s.items[k]);
        }
    }
    // Overlay canvases cover everything, in their own order.
    for (const UiDrawItem& item : s.items)
        if (item.camera == nullptr) collect.Graphic(item);
}

void Execute(Draw::Target& t, const Command& c) {
    t.SetClip(c.clipped ? &c.clip : nullptr);
    switch (c.kind) {
        case Kind::Fill:
            Draw::FillQuad(t, c.quad, c.color, c.style);
            break;
        case Kind::Sprite:
            Draw::SpriteQuad(t, *c.sprite, c.quad, c.color, c.style);
            break;
        case Kind::Texture:
            Draw::Texture(t, c.texture, c.quad, c.color, c.uv);
            break;
        case Kind::Text:
            Draw::DrawPicture(t, c.text->picture, 0, 0, c.partWidth, c.partHeight, c.quad, c.color);
            break;
    }
}

// Draws the commands over the target's area, each only where nothing opaque drawn after it
// covers (found from the top down), and the screen black where nothing opaque is drawn at all.
void DrawList(Draw::Target& t, const std::vector<Command>& list) {
    const Draw::Box extents = t.ClipExtents();
    if (extents.Empty()) return;
    SceneDrawerState& s = S();
    t.ClipBoxes(extents, s.area);
    pixman_region32_t open;
    std::vector<pixman_box32_t> boxes;
    for (const Draw::Box& b : s.area) boxes.push_back({b.x0, b.y0, b.x1, b.y1});
    pixman_region32_init_rects(&open, boxes.data(), static_cast<int>(boxes.size()));
    // Per command, where it is drawn: boxes [first, first + count) of s.visible.
    s.visible.clear();
    s.spans.assign(list.size(), {0, 0});
    pixman_region32_t part;
    pixman_region32_init(&part);
    for (size_t i = list.size(); i-- > 0;) {
        if (!pixman_region32_not_empty(&open)) break;
        const Draw::Box& b = list[i].bounds;
        pixman_region32_fini(&part);
        pixman_region32_init_rect(&part, b.x0, b.y0, static_cast<unsigned>(b.x1 - b.x0),
                                  static_cast<unsigned>(b.y1 - b.y0));
        pixman_region32_intersect(&part, &part, &open);
        int n = 0;
        const pixman_box32_t* r = pixman_region32_rectangles(&part, &n);
        if (n == 0) continue;
        s.spans[i] = {s.visible.size(), static_cast<size_t>(n)};
        for (int k = 0; k < n; ++k) s.visible.push_back({r[k].x1, r[k].y1, r[k].x2, r[k].y2});
        const Draw::Box& o = list[i].opaque;
        if (!o.Empty()) {
            pixman_region32_t cover;
            pixman_region32_init_rect(&cover, o.x0, o.y0, static_cast<unsigned>(o.x1 - o.x0),
                                      static_cast<unsigned>(o.y1 - o.y0));
            pixman_region32_subtract(&open, &open, &cover);
            pixman_region32_fini(&cover);
        }
    }
    pixman_region32_fini(&part);
    int n = 0;
    const pixman_box32_t* r = pixman_region32_rectangles(&open, &n);
    if (n > 0) {
        std::vector<Draw::Box> bare;
        for (int k = 0; k < n; ++k) bare.push_back({r[k].x1, r[k].y1, r[k].x2, r[k].y2});
        t.SetClip(nullptr);
        t.SetArea(bare.data(), n);
        t.Clear(Color(0, 0, 0, 1));
    }
    pixman_region32_fini(&open);
    for (size_t i = 0; i < list.size(); ++i) {
        const auto [first, count] = s.spans[i];
        if (count == 0) continue;
        t.SetClip(nullptr);
        t.SetArea(s.visible.data() + first, static_cast<int>(count));
        Execute(t, list[i]);
    }
    t.SetClip(nullptr);
    t.SetArea(s.area.data(), static_cast<int>(s.area.size()));
}

// The boxes where the current list draws differently from the previous one.
void Diff(const std::vector<Command>& prev, const std::vector<Command>& cur,
          std::vector<Draw::Box>& damage) {
    SceneDrawerState& s = S();
    std::vector<bool> matched(prev.size(), false);
    bool indexed = false;
    size_t latest = 0;  // the highest previous position matched so far
    bool anyMatched = false;
    for (size_t i = 0; i < cur.size(); ++i) {
        const Command& c = cur[i];
        size_t j = prev.size();
        if (i < prev.size() && prev[i].SameKey(c) && !matched[i]) {
            j = i;
        } else {
            if (!indexed) {
                s.index.clear();
                for (size_t k = 0; k < prev.size(); ++k)
                    s.index.emplace(prev[k].id, k);  // the first of an id
                indexed = true;
            }
            auto it = s.index.find(c.id);
            if (it != s.index.end()) {
                // The same id may draw through several cameras: find the one with this key.
                for (size_t k = it->second; k < prev.size(); ++k) {
                    if (prev[k].id == c.id && prev[k].SameKey(c) && !matched[k]) {
                        j = k;
                        break;
                    }
                }
            }
        }
        if (j == prev.size()) {
            damage.push_back(c.bounds);  // new
            continue;
        }
        matched[j] = true;
        if (!prev[j].SameLook(c)) {
            damage.push_back(prev[j].bounds);
            damage.push_back(c.bounds);
        } else if (anyMatched && j < latest) {
            // Now drawn after something it was drawn before: where they overlap changes.
            damage.push_back(c.bounds);
        }
        if (!anyMatched || j > latest) latest = j;
        anyMatched = true;
    }
    for (size_t k = 0; k < prev.size(); ++k)
        if (!matched[k]) damage.push_back(prev[k].bounds);  // gone
}

}  // namespace

void SceneDrawer::Draw(Draw::Target& t) {
    std::vector<Command> list;
    Canvas::ForceUpdateCanvases();
    Collect(list, t.Width(), t.Height());
    t.SetClip(nullptr);
    for (const Command& c : list) Execute(t, c);
    t.SetClip(nullptr);
}

Draw::Box SceneDrawer::DrawChanges(Draw::Target& t, bool everything,
                                   const std::vector<Draw::Box>& extra,
                                   std::vector<Draw::Box>* keepUnlessTouched) {
    SceneDrawerState& s = S();
    s.damage.clear();
    const Draw::Box screen{0, 0, t.Width(), t.Height()};
    const bool whole =
        everything || !s.havePrevious || s.width != t.Width() || s.height != t.Height();
    // The canvases follow the screen first: a change of layout counts as a change.
    Canvas::ForceUpdateCanvases();
    const uint64_t count = SceneChanges::Count();
    const uint64_t drops = TextRenderer::Drops();
    bool unchanged = !whole && count == s.listedAt && drops == s.textDrops;
    s.listedAt = count;
    // Checking, an unchanged scene is listed anyway, so that a setter that forgets to count its
    // change shows.
    const bool listed = !unchanged || s.checkUnchanged;
    if (listed) {
        std::swap(s.previous, s.current);
        Collect(s.current, t.Width(), t.Height());
    }
    if (whole) {
        s.damage.push_back(screen);
        if (keepUnlessTouched) keepUnlessTouched->clear();
    } else {
        if (listed) Diff(s.previous, s.current, s.damage);
        if (unchanged && !s.damage.empty()) {
            ++s.missedChanges;
            Debug::LogError(
                "The scene changed without counting the change: the frame is drawn "
                "again where it did.");
            unchanged = false;
        }
        for (const Draw::Box& b : extra) s.damage.push_back(b.Intersect(screen));
        std::erase_if(s.damage, [](const Draw::Box& b) { return b.Empty(); });
        // A kept box that a change touches is drawn whole (which may touch another).
        for (bool grew = keepUnlessTouched != nullptr; grew;) {
            grew = false;
            for (auto k = keepUnlessTouched->begin(); k != keepUnlessTouched->end();) {
                const bool touched =
                    std::any_of(s.damage.begin(), s.damage.end(),
                                [&](const Draw::Box& d) { return !d.Intersect(*k).Empty(); });
                if (!touched) {
                    ++k;
                    continue;
                }
                s.damage.push_back(k->Intersect(screen));
                k = keepUnlessTouched->erase(k);
                grew = true;
            }
        }
    }
    // The list stands; its texts must stay while it does.
    if (unchanged) TextRenderer::KeepDrawn();
    s.textDrops = TextRenderer::Drops();
    s.havePrevious = true;
    s.width = t.Width();
    s.height = t.Height();
    // The previous list holds on to sprites and textures only until the next frame.
    s.previous.clear();
    if (s.damage.empty()) return {};
    t.SetClip(nullptr);
    t.SetArea(s.damage.data(), static_cast<int>(s.damage.size()));
    const Draw::Box changed = t.ClipExtents();
    DrawList(t, s.current);
    t.ClearArea();
    return changed;
}

const std::vector<Draw::Box>& SceneDrawer::LastDamage() {
    return S().damage;
}

void SceneDrawer::Forget() {
    SceneDrawerState& s = S();
    s.previous.clear();
    s.current.clear();
    s.havePrevious = false;
}

void SceneDrawer::SetCheckUnchanged(bool check) {
    S().checkUnchanged = check;
}

uint64_t SceneDrawer::MissedChanges() {
    return S().missedChanges;
}

}  // namespace Engine
