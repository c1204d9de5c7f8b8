#include "platform/renderer.h"

#include "platform/assets.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

constexpr int cornerSegments = 8;

SDL_Color sdlColor(engine::Color c, float alpha) {
    float a = std::clamp(static_cast<float>(c.a) * alpha, 0.0f, 255.0f);
    return {c.r, c.g, c.b, static_cast<Uint8>(std::lround(a))};
}

SDL_Color mix(engine::Color top, engine::Color bottom, float t, float alpha) {
    auto lerp = [t](Uint8 a, Uint8 b) {
        return static_cast<Uint8>(std::lround(static_cast<float>(a) +
                                              (static_cast<float>(b) - static_cast<float>(a)) * t));
    };
    engine::Color c{lerp(top.r, bottom.r), lerp(top.g, bottom.g), lerp(top.b, bottom.b),
                    lerp(top.a, bottom.a)};
    return sdlColor(c, alpha);
}

SDL_BlendMode sdlBlend(engine::BlendMode mode) {
    switch (mode) {
    case engine::BlendMode::add:
        return SDL_BLENDMODE_ADD;
    case engine::BlendMode::multiply:
        return SDL_BLENDMODE_MUL;
    case engine::BlendMode::normal:
        break;
    }
    return SDL_BLENDMODE_BLEND;
}

// What a mask picture does to what lies under it: colour and alpha are both scaled by the
// picture's alpha, which holds its brightness.
SDL_BlendMode keepByMask() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO,
                                      SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// Drawing into a clear texture leaves its colour multiplied by its alpha already.
SDL_BlendMode premultiplied() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect r{};
    if (!SDL_IntersectRect(&a, &b, &r)) {
        return SDL_Rect{a.x, a.y, 0, 0};
    }
    return r;
}

} // namespace

void bleedEdges(SDL_Surface* s) {
    auto* pixels = static_cast<Uint8*>(s->pixels);
    const int w = s->w, h = s->h, pitch = s->pitch;
    auto index = [w](int x, int y) {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
               static_cast<std::size_t>(x);
    };
    std::vector<Uint8> known(index(0, h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            known[index(x, y)] = pixels[y * pitch + x * 4 + 3] != 0;
        }
    }
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<Uint8> next = known;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (known[index(x, y)]) {
                    continue;
                }
                int r = 0, g = 0, b = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h || !known[index(nx, ny)]) {
                            continue;
                        }
                        const Uint8* p = pixels + ny * pitch + nx * 4;
                        r += p[0];
                        g += p[1];
                        b += p[2];
                        ++n;
                    }
                }
                if (n > 0) {
                    Uint8* p = pixels + y * pitch + x * 4;
                    p[0] = static_cast<Uint8>(r / n);
                    p[1] = static_cast<Uint8>(g / n);
                    p[2] = static_cast<Uint8>(b / n);
                    next[index(x, y)] = 1;
                }
            }
        }
        known.swap(next);
    }
}

Affine Affine::of(const engine::Node& node) {
    float rad = node.rotation * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(rad), sn = std::sin(rad);
    return {cs * node.xScale, sn * node.xScale, -sn * node.yScale,
            cs * node.yScale, node.x,           node.y};
}

Renderer::Renderer(SDL_Renderer* renderer, std::filesystem::path assets, Fonts& fonts)
    : renderer_(renderer), assets_(std::move(assets)), fonts_(fonts) {}

Renderer::~Renderer() {
    for (auto* cache : {&pictures_, &texts_, &maskPictures_}) {
        for (auto& [key, t] : *cache) {
            if (t.texture) {
                SDL_DestroyTexture(t.texture);
            }
        }
    }
    for (auto& t : maskTargets_) {
        if (t.texture) {
            SDL_DestroyTexture(t.texture);
        }
    }
}

void Renderer::draw(const engine::Node& root, const View& view) {
    ++drawCount_;
    view_ = view;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    Context ctx;
    ctx.transform = Affine{view.scale,
                           0,
                           0,
                           view.scale,
                           view.left - view.originX * view.scale,
                           view.top - view.originY * view.scale};
    ctx.clip = SDL_Rect{
        static_cast<int>(std::lround(view.left)), static_cast<int>(std::lround(view.top)),
        static_cast<int>(std::lround(view.width)), static_cast<int>(std::lround(view.height))};
    SDL_RenderSetClipRect(renderer_, &ctx.clip);
    drawNode(root, ctx);
    SDL_RenderSetClipRect(renderer_, nullptr);
    evictText();
}

void Renderer::drawNode(const engine::Node& node, const Context& parent) {
    if (!node.isVisible || node.alpha <= 0) {
        return;
    }
    Context ctx;
    ctx.transform = parent.transform * Affine::of(node);
    ctx.alpha = parent.alpha * std::min(node.alpha, 1.0f);
    ctx.clip = parent.clip;
    if (node.mask) {
        const auto& m = *node.mask;
        float x0 = m.x - m.width / 2, x1 = m.x + m.width / 2;
        float y0 = m.y - m.height / 2, y1 = m.y + m.height / 2;
        float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
        for (engine::Point p : {engine::Point{x0, y0}, engine::Point{x1, y0}, engine::Point{x0, y1},
                                engine::Point{x1, y1}}) {
            engine::Point q = ctx.transform.apply(p);
            minX = std::min(minX, q.x);
            maxX = std::max(maxX, q.x);
            minY = std::min(minY, q.y);
            maxY = std::max(maxY, q.y);
        }
        int left = static_cast<int>(std::lround(minX)), top = static_cast<int>(std::lround(minY));
        SDL_Rect mask{left, top, static_cast<int>(std::lround(maxX)) - left,
                      static_cast<int>(std::lround(maxY)) - top};
        ctx.clip = intersect(parent.clip, mask);
        if (ctx.clip.w <= 0 || ctx.clip.h <= 0) {
            return;
        }
        if (!m.image.empty() && drawMasked(node, ctx, parent.clip)) {
            return;
        }
        SDL_RenderSetClipRect(renderer_, &ctx.clip);
    }
    drawContent(node, ctx);
    if (node.mask) {
        SDL_RenderSetClipRect(renderer_, &parent.clip);
    }
}

void Renderer::drawContent(const engine::Node& node, const Context& ctx) {
    switch (node.kind()) {
    case engine::NodeKind::group:
        for (const auto& child : static_cast<const engine::Group&>(node).children()) {
            drawNode(*child, ctx);
        }
        break;
    case engine::NodeKind::rect:
    case engine::NodeKind::roundedRect:
        drawShape(static_cast<const engine::Shape&>(node), ctx);
        break;
    case engine::NodeKind::line:
        drawLine(static_cast<const engine::Line&>(node), ctx);
        break;
    case engine::NodeKind::image:
    case engine::NodeKind::sprite:
        drawPicture(node, ctx);
        break;
    case engine::NodeKind::text:
        drawText(static_cast<const engine::Text&>(node), ctx);
        break;
    }
}

bool Renderer::maskBlendWorks() {
    if (maskBlend_) {
        return *maskBlend_;
    }
    maskBlend_ = false;
    if (!SDL_RenderTargetSupported(renderer_)) {
        return false;
    }
    SDL_Texture* probe =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 1, 1);
    if (!probe) {
        return false;
    }
    maskBlend_ = SDL_SetTextureBlendMode(probe, keepByMask()) == 0 &&
                 SDL_SetTextureBlendMode(probe, premultiplied()) == 0;
    SDL_DestroyTexture(probe);
    return *maskBlend_;
}

bool Renderer::drawMasked(const engine::Node& node, const Context& ctx, const SDL_Rect& outer) {
    // The subtree is drawn alone into a texture the size of the clip, the mask picture then
    // scales what was drawn by its own brightness, and the result goes onto the screen.
    if (!maskBlendWorks()) {
        return false;
    }
    const Texture* picture = maskPicture(node.mask->image);
    if (!picture) {
        return false;
    }
    const SDL_Rect area = ctx.clip;
    const std::size_t depth = maskDepth_;
    if (maskTargets_.size() <= depth) {
        maskTargets_.resize(depth + 1);
    }
    // A target only grows, so that a clip sliding in or out of view draws into the same one.
    Texture& target = maskTargets_[depth];
    if (!target.texture || target.width < area.w || target.height < area.h) {
        if (target.texture) {
            SDL_DestroyTexture(target.texture);
        }
        target.width = std::max(target.width, area.w);
        target.height = std::max(target.height, area.h);
        target.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_TARGET, target.width, target.height);
        if (!target.texture) {
            target.width = target.height = 0;
            return false;
        }
    }
    // Masks within the subtree may grow the list of targets, so this one is held by its handle.
    SDL_Texture* texture = target.texture;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, texture) != 0) {
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderClear(renderer_);

    Context inner = ctx;
    inner.transform = Affine{1, 0, 0, 1, -static_cast<float>(area.x), -static_cast<float>(area.y)} *
                      ctx.transform;
    inner.clip = SDL_Rect{0, 0, area.w, area.h};
    SDL_RenderSetClipRect(renderer_, &inner.clip);
    ++maskDepth_;
    drawContent(node, inner);
    --maskDepth_;

    const auto& m = *node.mask;
    vertices_.clear();
    auto corner = [&](float x, float y, float u, float v) {
        engine::Point q = inner.transform.apply({x, y});
        vertices_.push_back(SDL_Vertex{{q.x, q.y}, SDL_Color{255, 255, 255, 255}, {u, v}});
    };
    corner(m.x - m.width / 2, m.y - m.height / 2, 0, 0);
    corner(m.x + m.width / 2, m.y - m.height / 2, 1, 0);
    corner(m.x + m.width / 2, m.y + m.height / 2, 1, 1);
    corner(m.x - m.width / 2, m.y + m.height / 2, 0, 1);
    indices_ = {0, 1, 2, 0, 2, 3};
    SDL_SetTextureBlendMode(picture->texture, keepByMask());
    SDL_RenderGeometry(renderer_, picture->texture, vertices_.data(), 4, indices_.data(), 6);

    SDL_SetRenderTarget(renderer_, previous);
    SDL_RenderSetClipRect(renderer_, &outer);
    SDL_SetTextureBlendMode(texture, premultiplied());
    const SDL_Rect drawn{0, 0, area.w, area.h};
    SDL_RenderCopy(renderer_, texture, &drawn, &area);
    return true;
}

void Renderer::geometry(SDL_Texture* texture, engine::BlendMode blend) {
    if (vertices_.empty() || indices_.empty()) {
        return;
    }
    if (texture) {
        SDL_SetTextureBlendMode(texture, sdlBlend(blend));
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(blend));
    }
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
}

void Renderer::drawShape(const engine::Shape& shape, const Context& ctx) {
    engine::Bounds b = shape.localBounds();
    float w = b.xMax - b.xMin, h = b.yMax - b.yMin;
    if (w <= 0 || h <= 0) {
        return;
    }
    float radius = shape.kind() == engine::NodeKind::roundedRect
                       ? std::clamp(shape.cornerRadius, 0.0f, std::min(w, h) / 2)
                       : 0.0f;

    // The outline of the (rounded) rectangle inset by `inset`, clockwise from the top left.
    auto outline = [&](float inset) {
        std::vector<engine::Point> pts;
        float r = std::max(radius - inset, 0.0f);
        float x0 = b.xMin + inset, y0 = b.yMin + inset, x1 = b.xMax - inset, y1 = b.yMax - inset;
        if (radius <= 0) {
            pts = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
            return pts;
        }
        struct Corner {
            float cx, cy, start;
        };
        const float pi = std::numbers::pi_v<float>;
        for (Corner c : {Corner{x0 + r, y0 + r, pi}, Corner{x1 - r, y0 + r, 1.5f * pi},
                         Corner{x1 - r, y1 - r, 0}, Corner{x0 + r, y1 - r, 0.5f * pi}}) {
            for (int i = 0; i <= cornerSegments; ++i) {
                float t = c.start + (pi / 2) * static_cast<float>(i) / cornerSegments;
                pts.push_back({c.cx + r * std::cos(t), c.cy + r * std::sin(t)});
            }
        }
        return pts;
    };
    auto colorAt = [&](float y) {
        if (!shape.gradientBottom) {
            return sdlColor(shape.color, ctx.alpha);
        }
        return mix(shape.color, *shape.gradientBottom, (y - b.yMin) / h, ctx.alpha);
    };
    auto vertex = [&](engine::Point p, SDL_Color c) {
        engine::Point q = ctx.transform.apply(p);
        vertices_.push_back(SDL_Vertex{{q.x, q.y}, c, {0, 0}});
    };

    std::vector<engine::Point> outer = outline(0);
    const int n = static_cast<int>(outer.size());
    bool filled = shape.color.a > 0 || (shape.gradientBottom && shape.gradientBottom->a > 0);
    if (filled) {
        vertices_.clear();
        indices_.clear();
        engine::Point centre{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
        vertex(centre, colorAt(centre.y));
        for (const auto& p : outer) {
            vertex(p, colorAt(p.y));
        }
        for (int i = 0; i < n; ++i) {
            indices_.insert(indices_.end(), {0, 1 + i, 1 + (i + 1) % n});
        }
        geometry(nullptr, shape.blendMode);
    }
    float stroke = std::min(shape.strokeWidth, std::min(w, h) / 2);
    if (stroke > 0 && shape.strokeColor.a > 0) {
        std::vector<engine::Point> inner = outline(stroke);
        vertices_.clear();
        indices_.clear();
        SDL_Color c = sdlColor(shape.strokeColor, ctx.alpha);
        // The inner outline of a rounded corner has as many points as the outer one, so the
        // ring pairs them one to one.
        for (int i = 0; i < n; ++i) {
            vertex(outer[static_cast<std::size_t>(i)], c);
            vertex(inner[static_cast<std::size_t>(i)], c);
        }
        for (int i = 0; i < n; ++i) {
            int j = (i + 1) % n;
            indices_.insert(indices_.end(), {2 * i, 2 * j, 2 * i + 1, 2 * i + 1, 2 * j, 2 * j + 1});
        }
        geometry(nullptr, shape.blendMode);
    }
}

void Renderer::drawLine(const engine::Line& line, const Context& ctx) {
    if (line.points.size() < 2 || line.strokeWidth <= 0) {
        return;
    }
    vertices_.clear();
    indices_.clear();
    SDL_Color c = sdlColor(line.color, ctx.alpha);
    float half = line.strokeWidth / 2;
    for (std::size_t i = 0; i + 1 < line.points.size(); ++i) {
        engine::Point p = line.points[i], q = line.points[i + 1];
        float dx = q.x - p.x, dy = q.y - p.y;
        float len = std::hypot(dx, dy);
        if (len <= 0) {
            continue;
        }
        // Each segment runs half the width on past its ends, which closes the joints.
        float ux = dx / len * half, uy = dy / len * half;
        float nx = -uy, ny = ux;
        int base = static_cast<int>(vertices_.size());
        for (engine::Point v : {engine::Point{p.x - ux + nx, p.y - uy + ny},
                                engine::Point{q.x + ux + nx, q.y + uy + ny},
                                engine::Point{q.x + ux - nx, q.y + uy - ny},
                                engine::Point{p.x - ux - nx, p.y - uy - ny}}) {
            engine::Point t = ctx.transform.apply(v);
            vertices_.push_back(SDL_Vertex{{t.x, t.y}, c, {0, 0}});
        }
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    geometry(nullptr, line.blendMode);
}

void Renderer::drawPicture(const engine::Node& node, const Context& ctx) {
    engine::SheetPtr sheet;
    std::string path;
    int frame = 1;
    if (node.kind() == engine::NodeKind::sprite) {
        const auto& sprite = static_cast<const engine::Sprite&>(node);
        sheet = sprite.sheet;
        frame = sprite.sheetFrame();
    } else {
        const auto& image = static_cast<const engine::Image&>(node);
        sheet = image.sheet;
        path = image.path;
        frame = image.frame;
    }
    if (sheet) {
        path = sheet->path;
    }
    if (path.empty()) {
        return;
    }
    const Texture* tex = picture(path);
    if (!tex) {
        return;
    }
    engine::Bounds box = node.localBounds();
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (sheet) {
        if (frame < 1 || frame > static_cast<int>(sheet->frames.size())) {
            return;
        }
        const auto& f = sheet->frames[static_cast<std::size_t>(frame - 1)];
        float fullW = f.sourceWidth > 0 ? f.sourceWidth : f.width;
        float fullH = f.sourceHeight > 0 ? f.sourceHeight : f.height;
        if (fullW <= 0 || fullH <= 0 || f.width <= 0 || f.height <= 0) {
            return;
        }
        // A trimmed frame fills only its stored part of the full frame's box.
        float sx = (box.xMax - box.xMin) / fullW, sy = (box.yMax - box.yMin) / fullH;
        box = {box.xMin + f.sourceX * sx, box.yMin + f.sourceY * sy,
               box.xMin + (f.sourceX + f.width) * sx, box.yMin + (f.sourceY + f.height) * sy};
        // The file loaded may be the "@2x" one: frames are given in units of the 1x file.
        float kx =
            sheet->contentWidth > 0 ? static_cast<float>(tex->width) / sheet->contentWidth : 1.0f;
        float ky = sheet->contentHeight > 0 ? static_cast<float>(tex->height) / sheet->contentHeight
                                            : 1.0f;
        // Half a texel in from the frame's edge, so that smoothing never reaches a neighbour.
        float x0 = f.x * kx, y0 = f.y * ky, x1 = (f.x + f.width) * kx, y1 = (f.y + f.height) * ky;
        float insetX = x1 - x0 > 1 ? 0.5f : 0.0f, insetY = y1 - y0 > 1 ? 0.5f : 0.0f;
        u0 = (x0 + insetX) / static_cast<float>(tex->width);
        u1 = (x1 - insetX) / static_cast<float>(tex->width);
        v0 = (y0 + insetY) / static_cast<float>(tex->height);
        v1 = (y1 - insetY) / static_cast<float>(tex->height);
    }
    if (box.xMax <= box.xMin || box.yMax <= box.yMin) {
        return;
    }
    SDL_Color c = sdlColor(node.color, ctx.alpha);
    vertices_.clear();
    indices_.clear();
    auto vertex = [&](float x, float y, float u, float v) {
        engine::Point q = ctx.transform.apply({x, y});
        vertices_.push_back(SDL_Vertex{{q.x, q.y}, c, {u, v}});
    };
    vertex(box.xMin, box.yMin, u0, v0);
    vertex(box.xMax, box.yMin, u1, v0);
    vertex(box.xMax, box.yMax, u1, v1);
    vertex(box.xMin, box.yMax, u0, v1);
    indices_ = {0, 1, 2, 0, 2, 3};
    geometry(tex->texture, node.blendMode);
}

void Renderer::drawText(const engine::Text& text, const Context& ctx) {
    const auto& lines = text.lines();
    if (lines.empty() || text.fontSize() <= 0) {
        return;
    }
    engine::Bounds box = text.localBounds();
    float lineHeight = text.lineHeight() > 0
                           ? text.lineHeight()
                           : (box.yMax - box.yMin) / static_cast<float>(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        float top = box.yMin + static_cast<float>(i) * lineHeight;
        if (text.embossed) {
            drawTextLine(text, ctx, lines[i], top, text.highlight, 1);
            drawTextLine(text, ctx, lines[i], top, text.shadow, -1);
        }
        drawTextLine(text, ctx, lines[i], top, text.color, 0);
    }
}

void Renderer::drawTextLine(const engine::Text& text, const Context& ctx, const std::string& line,
                            float top, engine::Color color, float dy) {
    if (line.empty() || color.a == 0) {
        return;
    }
    int pixelSize = std::max(1, static_cast<int>(std::lround(text.fontSize() * view_.scale)));
    const Texture* tex = textLine(text.font(), pixelSize, line);
    if (!tex) {
        return;
    }
    engine::Bounds box = text.localBounds();
    float perPixel = text.fontSize() / static_cast<float>(pixelSize);
    float w = static_cast<float>(tex->width) * perPixel;
    float h = static_cast<float>(tex->height) * perPixel;
    float lineHeight = text.lineHeight() > 0 ? text.lineHeight() : h;
    float left = box.xMin;
    if (text.align == engine::TextAlign::center) {
        left = (box.xMin + box.xMax - w) / 2;
    } else if (text.align == engine::TextAlign::right) {
        left = box.xMax - w;
    }
    float y = top + (lineHeight - h) / 2 + dy;
    SDL_Color c = sdlColor(color, ctx.alpha);
    vertices_.clear();
    auto vertex = [&](float x, float yy, float u, float v) {
        engine::Point q = ctx.transform.apply({x, yy});
        vertices_.push_back(SDL_Vertex{{q.x, q.y}, c, {u, v}});
    };
    vertex(left, y, 0, 0);
    vertex(left + w, y, 1, 0);
    vertex(left + w, y + h, 1, 1);
    vertex(left, y + h, 0, 1);
    indices_ = {0, 1, 2, 0, 2, 3};
    geometry(tex->texture, text.blendMode);
}

const Renderer::Texture* Renderer::picture(const std::string& path) {
    bool doubled = view_.scale >= 1.5f;
    std::string key = (doubled ? "2:" : "1:") + path;
    if (auto it = pictures_.find(key); it != pictures_.end()) {
        return it->second.texture ? &it->second : nullptr;
    }
    Texture& t = pictures_[key];
    std::filesystem::path file = pictureFile(assets_, path, view_.scale);
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) {
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        return nullptr;
    }
    bleedEdges(rgba);
    t.texture = SDL_CreateTextureFromSurface(renderer_, rgba);
    t.width = rgba->w;
    t.height = rgba->h;
    SDL_FreeSurface(rgba);
    if (t.texture) {
        SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
    }
    return t.texture ? &t : nullptr;
}

const Renderer::Texture* Renderer::maskPicture(const std::string& path) {
    bool doubled = view_.scale >= 1.5f;
    std::string key = (doubled ? "2:" : "1:") + path;
    if (auto it = maskPictures_.find(key); it != maskPictures_.end()) {
        return it->second.texture ? &it->second : nullptr;
    }
    Texture& t = maskPictures_[key];
    SDL_Surface* loaded = IMG_Load(pictureFile(assets_, path, view_.scale).c_str());
    if (!loaded) {
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        return nullptr;
    }
    // The brightness goes into the alpha, which the mask's blend mode reads.
    for (int y = 0; y < rgba->h; ++y) {
        auto* p = static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x, p += 4) {
            const int light = (p[0] * 299 + p[1] * 587 + p[2] * 114) / 1000;
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<Uint8>(light * p[3] / 255);
        }
    }
    t.texture = SDL_CreateTextureFromSurface(renderer_, rgba);
    t.width = rgba->w;
    t.height = rgba->h;
    SDL_FreeSurface(rgba);
    if (t.texture) {
        SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
    }
    return t.texture ? &t : nullptr;
}

const Renderer::Texture* Renderer::textLine(const std::string& font, int pixelSize,
                                            const std::string& line) {
    std::string key = font + '\x1f' + std::to_string(pixelSize) + '\x1f' + line;
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.lastUsed = drawCount_;
        return it->second.texture ? &it->second : nullptr;
    }
    Texture& t = texts_[key];
    t.lastUsed = drawCount_;
    TTF_Font* f = fonts_.get(font, pixelSize);
    if (!f) {
        return nullptr;
    }
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) {
        return nullptr;
    }
    t.texture = SDL_CreateTextureFromSurface(renderer_, s);
    t.width = s->w;
    t.height = s->h;
    SDL_FreeSurface(s);
    if (t.texture) {
        SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
    }
    return t.texture ? &t : nullptr;
}

void Renderer::evictText() {
    // Lines unseen for a few seconds are dropped; counters and timers make many of them.
    if (texts_.size() < 256) {
        return;
    }
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (drawCount_ - it->second.lastUsed > 90) {
            if (it->second.texture) {
                SDL_DestroyTexture(it->second.texture);
            }
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace platform
