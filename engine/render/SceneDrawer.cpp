#include "engine/render/SceneDrawer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/render/Draw.h"
#include "engine/render/TextRenderer.h"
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

float Length(Vector2 a, Vector2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Screen pixels per unit of the graphic's own rectangle (the canvas scale, as drawn).
float PixelsPerUnit(const UiDrawItem& item) {
    const RectTransform* rt = item.graphic->GetRectTransform();
    const float w = rt ? rt->GetRect().width : 0;
    const float h = rt ? rt->GetRect().height : 0;
    if (w > 0) return Length(item.corners[0], item.corners[3]) / w;
    if (h > 0) return Length(item.corners[0], item.corners[1]) / h;
    return 1;
}

void SetClip(SDL_Renderer* r, const UiDrawItem& item, float screenHeight) {
    if (!item.clipped) {
        SDL_RenderSetClipRect(r, nullptr);
        return;
    }
    const Rect& c = item.clipRect;
    const int x0 = static_cast<int>(std::floor(c.xMin()));
    const int x1 = static_cast<int>(std::ceil(c.xMax()));
    const int top = static_cast<int>(std::floor(screenHeight - c.yMax()));
    const int bottom = static_cast<int>(std::ceil(screenHeight - c.yMin()));
    // An empty clip must hide everything; SDL takes an empty rectangle as "no clipping".
    const SDL_Rect rect{x0, top, std::max(1, x1 - x0), std::max(1, bottom - top)};
    if (x1 <= x0 || bottom <= top) {
        const SDL_Rect off{-10, -10, 1, 1};
        SDL_RenderSetClipRect(r, &off);
        return;
    }
    SDL_RenderSetClipRect(r, &rect);
}

// What an image without a sprite shows: its colour, filled like any sprite.
const std::shared_ptr<Sprite>& WhiteSprite() {
    static const std::shared_ptr<Sprite>& white = *new std::shared_ptr<Sprite>([] {
        auto t = std::make_shared<Texture2D>(1, 1);
        std::fill(t->Pixels().begin(), t->Pixels().end(), uint8_t{255});
        return Sprite::Create(t, Rect{0, 0, 1, 1});
    }());
    return white;
}

void DrawImage(SDL_Renderer* r, const Image& image, const UiDrawItem& item, Draw::Quad q) {
    const std::shared_ptr<Sprite>& sprite = image.ActiveSprite() && image.ActiveSprite()->texture
                                                ? image.ActiveSprite()
                                                : WhiteSprite();
    Draw::SpriteStyle st;
    switch (image.Type()) {
        case ImageType::Sliced:
        case ImageType::Tiled:
            st.sliced = true;
            // Sprite pixels to canvas units, then to the screen.
            st.borderScale = PixelsPerUnit(item) *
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
    if (image.PreserveAspect() && image.Type() != ImageType::Sliced && sprite->rect.height > 0) {
        // The sprite's shape, as large as fits, centred.
        const float qw = Length(item.corners[0], item.corners[3]);
        const float qh = Length(item.corners[0], item.corners[1]);
        const float aspect = sprite->rect.width / sprite->rect.height;
        if (qw > 0 && qh > 0) {
            float u = 1, v = 1;
            if (qw / qh > aspect)
                u = aspect * qh / qw;
            else
                v = qw / (aspect * qh);
            const float u0 = (1 - u) / 2, v0 = (1 - v) / 2;
            q = {q.At(u0, v0), q.At(u0, v0 + v), q.At(u0 + u, v0 + v), q.At(u0 + u, v0)};
        }
    }
    Draw::SpriteQuad(r, *sprite, q, item.color, st);
}

void DrawText(SDL_Renderer* r, const Text& text, const UiDrawItem& item, const Draw::Quad& q) {
    if (text.GetText().empty()) return;
    const float scale = PixelsPerUnit(item);
    const float qw = Length(item.corners[0], item.corners[3]);
    const float qh = Length(item.corners[0], item.corners[1]);
    const int anchor = static_cast<int>(text.Alignment());
    const int column = anchor % 3, row = anchor / 3;  // row 0 upper, 2 lower

    TextRequest req;
    req.text = text.GetText();
    req.font = text.GetFont();
    req.size = std::max(1, static_cast<int>(std::lround(text.FontSize() * scale)));
    req.bold =
        text.GetFontStyle() == FontStyle::Bold || text.GetFontStyle() == FontStyle::BoldAndItalic;
    req.color = item.color;
    req.wrapWidth = text.HorizontalOverflow() == HorizontalWrapMode::Wrap
                        ? std::max(1, static_cast<int>(std::floor(qw + 0.5f)))
                        : 0;
    req.align = static_cast<TextAlign>(column);
    req.lineSpacing = text.LineSpacing();
    req.richText = text.SupportRichText();
    const TextImage* img = TextRenderer::Get(req);
    if (!img || !img->texture || qw <= 0 || qh <= 0) return;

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
    const Draw::Quad part{q.At(u0, v0), q.At(u0, v1), q.At(u1, v1), q.At(u1, v0)};
    Draw::RendererTexture(r, img->texture, img->width, img->height, 0, 0, w, shownHeight, part,
                          Color(1, 1, 1, item.color.a));
}

void DrawGraphic(SDL_Renderer* r, const UiDrawItem& item, float screenHeight) {
    if (item.color.a <= 0) return;
    SetClip(r, item, screenHeight);
    const Draw::Quad q = Draw::Quad::FromScreenCorners(item.corners, screenHeight);
    if (const auto* image = dynamic_cast<const Image*>(item.graphic)) {
        DrawImage(r, *image, item, q);
    } else if (const auto* text = dynamic_cast<const Text*>(item.graphic)) {
        DrawText(r, *text, item, q);
    } else if (const auto* raw = dynamic_cast<const RawImage*>(item.graphic)) {
        if (raw->GetTexture())
            Draw::Texture(r, raw->GetTexture(), q, item.color, raw->UvRect());
        else
            Draw::FillQuad(r, q, item.color);
    } else if (const auto* figure = dynamic_cast<const SkeletonFigure*>(item.graphic)) {
        if (figure->GetSprite()) Draw::SpriteQuad(r, *figure->GetSprite(), q, item.color);
    }
}

void DrawSprite(SDL_Renderer* r, const SpriteRenderer& s, const Camera& cam, float screenHeight) {
    const std::shared_ptr<Sprite>& sprite = s.GetSprite();
    if (!sprite || !sprite->texture) return;
    Vector3 world[4];
    s.GetWorldCorners(world);
    Vector2 screen[4];
    for (int i = 0; i < 4; ++i) screen[i] = cam.WorldToScreenPoint(world[i]);
    Draw::SpriteStyle st;
    st.flipX = s.FlipX();
    st.flipY = s.FlipY();
    Draw::SpriteQuad(r, *sprite, Draw::Quad::FromScreenCorners(screen, screenHeight), s.GetColor(),
                     st);
}

// One thing in a camera's draw order: a world renderer or the graphics of one canvas.
struct Layer {
    SortKey key;
    Renderer* renderer = nullptr;
    size_t first = 0, count = 0;  // items of the UI draw list
};

struct Frame {
    std::vector<UiDrawItem> items;
    std::vector<Layer> layers;
};

Frame& Scratch() {
    static Frame& f = *new Frame();
    return f;
}

}  // namespace

void SceneDrawer::Draw(SDL_Renderer* r) {
    if (!r) return;
    const float sh = static_cast<float>(Screen::Height());
    // Layout as of now: the canvases follow the screen and their scalers.
    Canvas::ForceUpdateCanvases();
    Frame& f = Scratch();
    f.items.clear();
    Graphic::CollectDrawList(f.items);

    const std::vector<Camera*> cameras = Camera::AllCameras();
    bool cleared = false;
    for (Camera* cam : cameras) {
        const Rect px = cam->PixelRect();
        const SDL_Rect view{
            static_cast<int>(std::lround(px.x)), static_cast<int>(std::lround(sh - px.yMax())),
            static_cast<int>(std::lround(px.width)), static_cast<int>(std::lround(px.height))};
        SDL_RenderSetClipRect(r, nullptr);
        if (!cleared) {
            // The back camera paints its background; the ones in front draw over it.
            Color bg = cam->BackgroundColor();
            bg.a = 1;
            Draw::FillQuad(
                r,
                Draw::Quad::FromRect(static_cast<float>(view.x), static_cast<float>(view.y),
                                     static_cast<float>(view.w), static_cast<float>(view.h)),
                bg);
            cleared = true;
        }
        f.layers.clear();
        for (Renderer* rend : Renderer::VisibleTo(*cam))
            f.layers.push_back({rend->SortKeyFor(*cam), rend, 0, 0});
        for (size_t i = 0; i < f.items.size();) {
            size_t j = i;
            while (j < f.items.size() && f.items[j].canvas == f.items[i].canvas) ++j;
            if (f.items[i].camera == cam)
                f.layers.push_back({f.items[i].canvas->GetSortKey(), nullptr, i, j - i});
            i = j;
        }
        std::stable_sort(f.layers.begin(), f.layers.end(),
                         [](const Layer& a, const Layer& b) { return a.key.DrawnBefore(b.key); });
        for (const Layer& l : f.layers) {
            if (l.renderer) {
                SDL_RenderSetClipRect(r, &view);
                if (auto* s = dynamic_cast<SpriteRenderer*>(l.renderer))
                    DrawSprite(r, *s, *cam, sh);
                continue;
            }
            for (size_t k = l.first; k < l.first + l.count; ++k) DrawGraphic(r, f.items[k], sh);
        }
    }
    // Overlay canvases cover everything, in their own order.
    for (const UiDrawItem& item : f.items)
        if (item.camera == nullptr) DrawGraphic(r, item, sh);
    SDL_RenderSetClipRect(r, nullptr);
}

}  // namespace Engine
