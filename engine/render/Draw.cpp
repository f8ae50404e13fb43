#include "engine/render/Draw.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Asset.h"
#include "engine/render/TextureCache.h"

namespace Engine::Draw {

namespace {

constexpr float kEps = 0.01f;

uint8_t Byte(float v) {
    return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f));
}

SDL_Color ToSdl(Color c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

bool Upright(const Quad& q) {
    return std::fabs(q.bl.x - q.tl.x) < kEps && std::fabs(q.br.x - q.tr.x) < kEps &&
           std::fabs(q.tl.y - q.tr.y) < kEps && std::fabs(q.bl.y - q.br.y) < kEps;
}

// Texture coordinates in pixels of the texture, origin top left.
struct TexSpan {
    float u0, v0, u1, v1;  // u0,v0 at the quad's top-left corner; u1,v1 at its bottom right
};

void Geometry(SDL_Renderer* r, SDL_Texture* tex, const std::vector<Point>& pts,
              const std::vector<Point>& uv, const std::vector<int>& indices, SDL_Color c) {
    std::vector<SDL_Vertex> v(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) {
        v[i].position = {pts[i].x, pts[i].y};
        v[i].color = c;
        v[i].tex_coord = uv.empty() ? SDL_FPoint{0, 0} : SDL_FPoint{uv[i].x, uv[i].y};
    }
    SDL_RenderGeometry(r, tex, v.data(), static_cast<int>(v.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void PrepareTexture(const TextureCache::Entry& e, SDL_Color c, bool modulate, bool opaque) {
    SDL_SetTextureBlendMode(e.texture,
                            opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (modulate) {
        SDL_SetTextureColorMod(e.texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(e.texture, c.a);
    } else {
        SDL_SetTextureColorMod(e.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(e.texture, 255);
    }
}

// Part of a texture over a quad: a plain copy when the quad is upright, triangles otherwise.
void TexturedQuad(SDL_Renderer* r, const TextureCache::Entry& e, TexSpan s, const Quad& q,
                  SDL_Color c) {
    if (c.a == 0) return;
    if (Upright(q)) {
        int flip = SDL_FLIP_NONE;
        if (q.br.x < q.bl.x) flip ^= SDL_FLIP_HORIZONTAL;
        if (q.bl.y < q.tl.y) flip ^= SDL_FLIP_VERTICAL;
        if (s.u1 < s.u0) {
            std::swap(s.u0, s.u1);
            flip ^= SDL_FLIP_HORIZONTAL;
        }
        if (s.v1 < s.v0) {
            std::swap(s.v0, s.v1);
            flip ^= SDL_FLIP_VERTICAL;
        }
        const SDL_FRect dst{std::min(q.bl.x, q.br.x), std::min(q.tl.y, q.bl.y),
                            std::fabs(q.br.x - q.bl.x), std::fabs(q.bl.y - q.tl.y)};
        if (dst.w <= 0 || dst.h <= 0) return;
        SDL_Rect src{static_cast<int>(std::lround(s.u0)), static_cast<int>(std::lround(s.v0)), 0,
                     0};
        src.w = static_cast<int>(std::lround(s.u1)) - src.x;
        src.h = static_cast<int>(std::lround(s.v1)) - src.y;
        if (src.w <= 0 || src.h <= 0) return;
        // Opaque parts are copied, not blended; only clear magnification is worth filtering
        // (the software renderer filters through a temporary picture).
        const bool opaquePart = e.IsOpaque(src.x, src.y, src.w, src.h);
        const bool magnified = dst.w > src.w * 1.5f || dst.h > src.h * 1.5f;
        const int dw = static_cast<int>(std::lround(dst.w)),
                  dh = static_cast<int>(std::lround(dst.h));
        if ((dw != src.w || dh != src.h) && dw > 0 && dh > 0) {
            // Resized once and copied at its size from then on.
            if (SDL_Texture* resized =
                    TextureCache::Resized(e, src.x, src.y, src.w, src.h, dw, dh, magnified)) {
                SDL_SetTextureBlendMode(
                    resized, opaquePart && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetTextureColorMod(resized, c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(resized, c.a);
                const SDL_Rect at{static_cast<int>(std::lround(dst.x)),
                                  static_cast<int>(std::lround(dst.y)), dw, dh};
                if (flip == SDL_FLIP_NONE)
                    SDL_RenderCopy(r, resized, nullptr, &at);
                else
                    SDL_RenderCopyEx(r, resized, nullptr, &at, 0, nullptr,
                                     static_cast<SDL_RendererFlip>(flip));
                return;
            }
        }
        PrepareTexture(e, c, true, opaquePart);
        SDL_SetTextureScaleMode(e.texture, magnified ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        if (flip == SDL_FLIP_NONE)
            SDL_RenderCopyF(r, e.texture, &src, &dst);
        else
            SDL_RenderCopyExF(r, e.texture, &src, &dst, 0, nullptr,
                              static_cast<SDL_RendererFlip>(flip));
        return;
    }
    PrepareTexture(e, c, false, e.opaque);
    SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
    const float iw = 1.0f / e.width, ih = 1.0f / e.height;
    Geometry(r, e.texture, {q.bl, q.tl, q.tr, q.br},
             {{s.u0 * iw, s.v1 * ih},
              {s.u0 * iw, s.v0 * ih},
              {s.u1 * iw, s.v0 * ih},
              {s.u1 * iw, s.v1 * ih}},
             {0, 1, 2, 0, 2, 3}, c);
}

// Maps the sprite's local (u, v) (origin bottom left) to texture pixels (origin top left).
struct SpriteMap {
    Rect rect;
    float texHeight;
    bool flipX, flipY;
    Point operator()(float u, float v) const {
        if (flipX) u = 1 - u;
        if (flipY) v = 1 - v;
        return {rect.x + u * rect.width, texHeight - (rect.y + v * rect.height)};
    }
};

void LocalPart(SDL_Renderer* r, const TextureCache::Entry& e, const SpriteMap& map, const Quad& q,
               float u0, float v0, float u1, float v1, SDL_Color c) {
    if (u1 - u0 <= 1e-6f || v1 - v0 <= 1e-6f) return;
    const Point tl = map(u0, v1), br = map(u1, v0);
    const Quad part{q.At(u0, v0), q.At(u0, v1), q.At(u1, v1), q.At(u1, v0)};
    TexturedQuad(r, e, {tl.x, tl.y, br.x, br.y}, part, c);
}

// Where a ray from c (inside or on the unit square) along angle a leaves the square.
Point RayExit(Point c, float a) {
    const float dx = std::cos(a), dy = std::sin(a);
    float t = 1e9f;
    if (dx > 1e-6f) t = std::min(t, (1 - c.x) / dx);
    if (dx < -1e-6f) t = std::min(t, -c.x / dx);
    if (dy > 1e-6f) t = std::min(t, (1 - c.y) / dy);
    if (dy < -1e-6f) t = std::min(t, -c.y / dy);
    return {c.x + t * dx, c.y + t * dy};
}

void RadialFill(SDL_Renderer* r, const TextureCache::Entry& e, const SpriteMap& map, const Quad& q,
                const SpriteStyle& st, SDL_Color c) {
    constexpr float pi = 3.14159265f;
    Point center;
    float start = 0, sweep = 2 * pi;
    const int o = st.fillOrigin & 3;
    if (st.fillMethod == FillMethod::Radial90) {
        static const Point corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        center = corners[o];
        sweep = pi / 2;
        // Counter-clockwise start edge of each corner's quarter.
        static const float starts[4] = {0, -pi / 2, pi, pi / 2};
        start = starts[o];
        if (st.fillClockwise) start += sweep;
    } else if (st.fillMethod == FillMethod::Radial180) {
        static const Point centers[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        center = centers[o];
        sweep = pi;
        static const float starts[4] = {0, -pi / 2, pi, pi / 2};
        start = starts[o];
        if (st.fillClockwise) start += sweep;
    } else {
        center = {0.5f, 0.5f};
        static const float starts[4] = {-pi / 2, 0, pi / 2, pi};
        start = starts[o];
    }
    const float dir = st.fillClockwise ? -1.0f : 1.0f;
    const float span = Mathf::Clamp01(st.fillAmount) * sweep;
    if (span <= 1e-5f) return;
    // Boundary points: the start and end rays and every square corner in between.
    std::vector<float> angles{0};
    static const Point square[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (const Point& k : square) {
        const float dx = k.x - center.x, dy = k.y - center.y;
        if (std::fabs(dx) < 1e-6f && std::fabs(dy) < 1e-6f) continue;
        float rel = (std::atan2(dy, dx) - start) * dir;
        while (rel < 0) rel += 2 * pi;
        while (rel >= 2 * pi) rel -= 2 * pi;
        if (rel > 1e-5f && rel < span - 1e-5f) angles.push_back(rel);
    }
    angles.push_back(span);
    std::sort(angles.begin(), angles.end());
    std::vector<Point> local{center};
    for (float rel : angles) local.push_back(RayExit(center, start + dir * rel));
    std::vector<Point> pts, uv;
    for (const Point& p : local) {
        pts.push_back(q.At(p.x, p.y));
        const Point t = map(p.x, p.y);
        uv.push_back({t.x / e.width, t.y / e.height});
    }
    std::vector<int> idx;
    for (size_t i = 1; i + 1 < local.size(); ++i) {
        idx.push_back(0);
        idx.push_back(static_cast<int>(i));
        idx.push_back(static_cast<int>(i + 1));
    }
    PrepareTexture(e, c, false, e.opaque);
    Geometry(r, e.texture, pts, uv, idx, c);
}

float Distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

Quad Quad::FromRect(float x, float y, float width, float height) {
    return {{x, y + height}, {x, y}, {x + width, y}, {x + width, y + height}};
}

Quad Quad::FromScreenCorners(const Vector2 c[4], float screenHeight) {
    return {{c[0].x, screenHeight - c[0].y},
            {c[1].x, screenHeight - c[1].y},
            {c[2].x, screenHeight - c[2].y},
            {c[3].x, screenHeight - c[3].y}};
}

Point Quad::At(float u, float v) const {
    // Bilinear, so that any four corners work; exact for parallelograms.
    const Point bottom{bl.x + (br.x - bl.x) * u, bl.y + (br.y - bl.y) * u};
    const Point top{tl.x + (tr.x - tl.x) * u, tl.y + (tr.y - tl.y) * u};
    return {bottom.x + (top.x - bottom.x) * v, bottom.y + (top.y - bottom.y) * v};
}

void FillQuad(SDL_Renderer* r, const Quad& q, Color color) {
    const SDL_Color c = ToSdl(color);
    if (!r || c.a == 0) return;
    SDL_SetRenderDrawBlendMode(r, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (Upright(q)) {
        SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
        const SDL_FRect rect{std::min(q.bl.x, q.br.x), std::min(q.tl.y, q.bl.y),
                             std::fabs(q.br.x - q.bl.x), std::fabs(q.bl.y - q.tl.y)};
        SDL_RenderFillRectF(r, &rect);
        return;
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    Geometry(r, nullptr, {q.bl, q.tl, q.tr, q.br}, {}, {0, 1, 2, 0, 2, 3}, c);
}

void FillRoundedRect(SDL_Renderer* r, float x, float y, float w, float h, float radius,
                     Color color) {
    const SDL_Color c = ToSdl(color);
    if (!r || c.a == 0 || w <= 0 || h <= 0) return;
    radius = std::clamp(radius, 0.0f, std::min(w, h) / 2);
    // The outline half a pixel inside, solid; a one-pixel ring outside it fades to nothing.
    const float inset = 0.5f;
    const float rr = std::max(0.0f, radius - inset);
    const int steps = std::clamp(static_cast<int>(radius / 2), 2, 16);
    std::vector<Point> inner, outer;
    const Point centers[4] = {{x + w - radius, y + radius},
                              {x + radius, y + radius},
                              {x + radius, y + h - radius},
                              {x + w - radius, y + h - radius}};
    constexpr float pi = 3.14159265f;
    for (int k = 0; k < 4; ++k) {
        const float a0 = -pi / 2 * k;  // top-right corner first, going counter-clockwise on screen
        for (int i = 0; i <= steps; ++i) {
            const float a = a0 - (pi / 2) * i / steps;
            const float cx = std::cos(a), sy = std::sin(a);
            inner.push_back({centers[k].x + cx * rr, centers[k].y + sy * rr});
            outer.push_back({centers[k].x + cx * (rr + 1), centers[k].y + sy * (rr + 1)});
        }
    }
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    const SDL_Color clear{c.r, c.g, c.b, 0};
    v.push_back({{x + w / 2, y + h / 2}, c, {0, 0}});
    for (const Point& p : inner) v.push_back({{p.x, p.y}, c, {0, 0}});
    for (const Point& p : outer) v.push_back({{p.x, p.y}, clear, {0, 0}});
    const int n = static_cast<int>(inner.size());
    for (int i = 0; i < n; ++i) {
        const int a = 1 + i, b = 1 + (i + 1) % n;
        idx.insert(idx.end(), {0, a, b});
        const int oa = 1 + n + i, ob = 1 + n + (i + 1) % n;
        idx.insert(idx.end(), {a, oa, ob, a, ob, b});
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(r, nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                       static_cast<int>(idx.size()));
}

void Texture(SDL_Renderer* r, const std::shared_ptr<Texture2D>& texture, const Quad& q, Color color,
             Rect uv) {
    const TextureCache::Entry* e = r ? TextureCache::Get(texture) : nullptr;
    if (!e) return;
    const float w = static_cast<float>(e->width), h = static_cast<float>(e->height);
    TexturedQuad(r, *e, {uv.x * w, (1 - uv.yMax()) * h, uv.xMax() * w, (1 - uv.y) * h}, q,
                 ToSdl(color));
}

void RendererTexture(SDL_Renderer* r, SDL_Texture* texture, int width, int height, float x0,
                     float y0, float x1, float y1, const Quad& q, Color color) {
    if (!r || !texture || width <= 0 || height <= 0) return;
    const TextureCache::Entry e{texture, false, width, height, {}};
    TexturedQuad(r, e, {x0, y0, x1, y1}, q, ToSdl(color));
}

void SpriteQuad(SDL_Renderer* r, const Sprite& sprite, const Quad& q, Color color,
                const SpriteStyle& st) {
    const TextureCache::Entry* e = r ? TextureCache::Get(sprite.texture) : nullptr;
    if (!e) return;
    const SDL_Color c = ToSdl(color);
    if (c.a == 0) return;
    const SpriteMap map{sprite.rect, static_cast<float>(e->height), st.flipX, st.flipY};
    if (st.filled) {
        const float a = Mathf::Clamp01(st.fillAmount);
        switch (st.fillMethod) {
            case FillMethod::Horizontal:
                if (st.fillOrigin == 1)
                    LocalPart(r, *e, map, q, 1 - a, 0, 1, 1, c);
                else
                    LocalPart(r, *e, map, q, 0, 0, a, 1, c);
                return;
            case FillMethod::Vertical:
                if (st.fillOrigin == 1)
                    LocalPart(r, *e, map, q, 0, 1 - a, 1, 1, c);
                else
                    LocalPart(r, *e, map, q, 0, 0, 1, a, c);
                return;
            default:
                if (a >= 1) break;
                RadialFill(r, *e, map, q, st, c);
                return;
        }
    }
    const Vector4 b = sprite.border;
    if (st.sliced && (b.x > 0 || b.y > 0 || b.z > 0 || b.w > 0) && sprite.rect.width > 0 &&
        sprite.rect.height > 0) {
        const float qw = Distance(q.bl, q.br), qh = Distance(q.bl, q.tl);
        if (qw <= 0 || qh <= 0) return;
        // Borders in quad pixels, shrunk together when they do not fit.
        float l = b.x * st.borderScale, rgt = b.z * st.borderScale;
        float bot = b.y * st.borderScale, top = b.w * st.borderScale;
        if (l + rgt > qw) {
            const float k = qw / (l + rgt);
            l *= k;
            rgt *= k;
        }
        if (bot + top > qh) {
            const float k = qh / (bot + top);
            bot *= k;
            top *= k;
        }
        const float qu[4] = {0, l / qw, 1 - rgt / qw, 1};
        const float qv[4] = {0, bot / qh, 1 - top / qh, 1};
        const float su[4] = {0, b.x / sprite.rect.width, 1 - b.z / sprite.rect.width, 1};
        const float sv[4] = {0, b.y / sprite.rect.height, 1 - b.w / sprite.rect.height, 1};
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                if (qu[i + 1] - qu[i] <= 1e-6f || qv[j + 1] - qv[j] <= 1e-6f) continue;
                const Point tl = map(su[i], sv[j + 1]), br = map(su[i + 1], sv[j]);
                const Quad part{q.At(qu[i], qv[j]), q.At(qu[i], qv[j + 1]),
                                q.At(qu[i + 1], qv[j + 1]), q.At(qu[i + 1], qv[j])};
                TexturedQuad(r, *e, {tl.x, tl.y, br.x, br.y}, part, c);
            }
        }
        return;
    }
    LocalPart(r, *e, map, q, 0, 0, 1, 1, c);
}

std::shared_ptr<Texture2D> MakeRoundedRectTexture(int width, int height, float radius,
                                                  Color color) {
    auto t = std::make_shared<Texture2D>(std::max(1, width), std::max(1, height));
    const float w = static_cast<float>(t->Width()), h = static_cast<float>(t->Height());
    radius = std::clamp(radius, 0.0f, std::min(w, h) / 2);
    const SDL_Color c = ToSdl(color);
    uint8_t* p = t->Pixels().data();
    for (int y = 0; y < t->Height(); ++y) {
        for (int x = 0; x < t->Width(); ++x, p += 4) {
            // Signed distance from the pixel's centre to the rounded outline.
            const float dx = std::fabs(x + 0.5f - w / 2) - (w / 2 - radius);
            const float dy = std::fabs(y + 0.5f - h / 2) - (h / 2 - radius);
            const float outside = std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f)) +
                                  std::min(std::max(dx, dy), 0.0f) - radius;
            const float cover = Mathf::Clamp01(0.5f - outside);
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = static_cast<uint8_t>(std::lround(cover * c.a));
        }
    }
    t->Touch();
    return t;
}

}  // namespace Engine::Draw
