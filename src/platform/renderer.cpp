/*
 * Draws a tree of nodes through SDL as textured or plain triangles. A draw walks the tree twice:
 * the survey loads pictures, digests what would show and notes what opaque pictures cover, and the
 * second walk draws what is left, unless the digest shows that nothing changed. Each drawing
 * method fills the shared vertex and index lists and passes them to one place that sets the blend
 * mode and keeps the statistics. Pictures, mask pictures and text lines are cached as textures,
 * and small pictures are packed into large shared pages so that neighbouring draws can merge.
 */
#include "platform/renderer.h"

#include "platform/assets.h"

#include <SDL_image.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>

namespace platform {

namespace {

// A rounded corner has nine points, both ends included, so a rounded outline has 36.
constexpr int cornerSegments = 8;
// Sheets up to a quarter of a page, and small pictures, share pages. A whole picture keeps a
// border of copies of its edge pixels, so that smoothing at its edge reads what it would read at
// the edge of a texture of its own.
constexpr int pageSize = 2048;
constexpr int largestShared = 1024;
// Whole pictures share only when they are small: large ones are mostly the menus' panels and
// backgrounds, drawn once a frame, and would only fill pages. Units' shadows are among the small.
constexpr int largestSharedWhole = 256;
// Pixels of border on each side: a whole picture of 10 x 10 takes 14 x 14 of a page.
constexpr int gutter = 2;

// A digest of what a tree shows, fed value by value.
class Digest {
public:
    // The running value goes into each step, so the same values in another order give another
    // digest.
    void add(std::uint64_t v) { h_ = (h_ ^ v) * 0x100000001b3ULL + (h_ >> 29); }
    // Floats are taken by their bits. 0 and -0 therefore differ, which costs at most a needless
    // redraw.
    void add(float f) { add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(f))); }
    void add(const std::string& s) { add(static_cast<std::uint64_t>(std::hash<std::string>{}(s))); }
    void add(engine::Color c) {
        // The four channels are packed into separate bytes, so red 1 and green 1 do not look
        // alike.
        add(static_cast<std::uint64_t>(c.r) | static_cast<std::uint64_t>(c.g) << 8 |
            static_cast<std::uint64_t>(c.b) << 16 | static_cast<std::uint64_t>(c.a) << 24);
    }
    void add(const engine::Bounds& b) {
        for (float f : {b.xMin, b.yMin, b.xMax, b.yMax}) {
            add(f);
        }
    }
    std::uint64_t value() const { return h_; }

private:
    std::uint64_t h_ = 0xcbf29ce484222325ULL;
};

// What a picture or sprite shows: a frame of its sheet, or its whole file.
struct PictureOf {
    engine::SheetPtr sheet;
    // Counted from one: the users subtract one before indexing the sheet's frames.
    int frame = 1;
    std::string path;
};

// The node must be a sprite or an image, since anything that is not a sprite is cast to an image.
// A sprite without a sheet gives an empty path, which drawPicture takes as nothing to draw.
PictureOf pictureOf(const engine::Node& node) {
    if (node.kind() == engine::NodeKind::sprite) {
        const auto& sprite = static_cast<const engine::Sprite&>(node);
        return {sprite.sheet, sprite.sheetFrame(), sprite.sheet ? sprite.sheet->path : ""};
    }
    const auto& image = static_cast<const engine::Image&>(node);
    return {image.sheet, image.frame, image.sheet ? image.sheet->path : image.path};
}

// The pixels whose centres a box given in pixels may cover (at most).
SDL_Rect touched(float x0, float y0, float x1, float y1) {
    // Rounds outwards: a box from 1.2 to 3.5 touches pixels from 1 on, 3 wide.
    int left = static_cast<int>(std::floor(x0)), top = static_cast<int>(std::floor(y0));
    return {left, top, static_cast<int>(std::ceil(x1)) - left,
            static_cast<int>(std::ceil(y1)) - top};
}

// The pixels that a box given in pixels surely covers whole.
SDL_Rect covered(float x0, float y0, float x1, float y1) {
    // Rounds inwards: the box from 1.2 to 3.5 covers just pixel 2. A box too small to cover a
    // pixel gets size 0, not a negative one.
    int left = static_cast<int>(std::ceil(x0)), top = static_cast<int>(std::ceil(y0));
    return {left, top, std::max(static_cast<int>(std::floor(x1)) - left, 0),
            std::max(static_cast<int>(std::floor(y1)) - top, 0)};
}

// Edges that coincide count as inside, so a picture hides another of exactly its own size.
bool inside(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x >= b.x && a.y >= b.y && a.x + a.w <= b.x + b.w && a.y + a.h <= b.y + b.h;
}

SDL_Color sdlColor(engine::Color c, float alpha) {
    // A colour's alpha of 128 under a node alpha of 0.5 gives 64. The clamp comes before the
    // narrowing to a byte, which would wrap around.
    float a = std::clamp(static_cast<float>(c.a) * alpha, 0.0f, 255.0f);
    return {c.r, c.g, c.b, static_cast<Uint8>(std::lround(a))};
}

// With t at 0 the result is the top colour and at 1 the bottom one. Halfway from 100 to 201 is
// 150.5, rounded to 151. Alpha is blended the same way before the node's own alpha scales it.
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
        // Rectangles that do not meet give a size of zero, which callers can test for.
        return SDL_Rect{a.x, a.y, 0, 0};
    }
    return r;
}

} // namespace

// Gives the clear pixels next to visible ones the colour of their neighbours. Smoothing mixes the
// colours of adjacent pixels whatever their alpha, so the colour stored in a clear pixel would
// otherwise tint the picture's edge. The surface must have four bytes a pixel with alpha last, as
// the RGBA32 surfaces passed here do.
void bleedEdges(SDL_Surface* s) {
    auto* pixels = static_cast<Uint8*>(s->pixels);
    const int w = s->w, h = s->h, pitch = s->pitch;
    auto index = [w](int x, int y) {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
               static_cast<std::size_t>(x);
    };
    // Marks the pixels whose colour can be relied on, at first those that are not fully clear.
    std::vector<Uint8> known(index(0, h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            known[index(x, y)] = pixels[y * pitch + x * 4 + 3] != 0;
        }
    }
    for (int pass = 0; pass < 2; ++pass) {
        // Newly filled pixels are marked in a copy, so a pass reads only colours known before it
        // began. The colour thus spreads by one pixel a pass in all directions, two in total,
        // whatever the order of the scan.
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
                    // Only the colour changes; alpha stays 0, so the pixel still does not show.
                    // The mean is cut to a whole number: neighbours of 100 and 201 give 150.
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

// Scales, then turns by degrees, then moves. The first pair is where the node's x axis goes and
// the second where its y axis goes: a turn of 90 with scales 2 and 3 gives (0, 2) and (-3, 0),
// which is clockwise on a screen whose y grows downwards.
Affine Affine::of(const engine::Node& node) {
    float rad = node.rotation * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(rad), sn = std::sin(rad);
    return {cs * node.xScale, sn * node.xScale, -sn * node.yScale,
            cs * node.yScale, node.x,           node.y};
}

Renderer::Renderer(SDL_Renderer* renderer, std::filesystem::path assets, Fonts& fonts,
                   DrawingShortcuts shortcuts)
    : renderer_(renderer), assets_(std::move(assets)), fonts_(fonts), shortcuts_(shortcuts) {
    SDL_RendererInfo info{};
    // SDL's software renderer (the screenshots') merges no draws, and takes the nearest pixel at
    // coordinates it rounds per triangle, so that a shrunk box would shift what it shows: it
    // draws everything whole, each picture in a texture of its own.
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0) {
        // The texture size limit is not read on this path, because place tests the sharing switch
        // before it.
        shortcuts_.trim = shortcuts_.share = false;
    } else {
        // 0 stands for no limit.
        maxTextureSize_ =
            std::min(info.max_texture_width > 0 ? info.max_texture_width : pageSize,
                     info.max_texture_height > 0 ? info.max_texture_height : pageSize);
    }
}

Renderer::~Renderer() {
    for (auto* cache : {&pictures_, &texts_, &maskPictures_}) {
        for (auto& [key, t] : *cache) {
            // A shared entry merely points at a page's texture, which the next loop destroys once.
            // An entry without a texture records a load that failed.
            if (t.texture && !t.shared) {
                SDL_DestroyTexture(t.texture);
            }
        }
    }
    for (Page& page : pages_) {
        SDL_DestroyTexture(page.texture);
    }
    for (auto& t : maskTargets_) {
        if (t.texture) {
            SDL_DestroyTexture(t.texture);
        }
    }
}

// Draws the tree unless the caller allows skipping and the survey finds the same digest as the
// last drawn one. False means that nothing was drawn and the statistics still describe the earlier
// drawing.
bool Renderer::draw(const engine::Node& root, const View& view, Redraw redraw) {
    view_ = view;
    Context ctx;
    // The same mapping as View::toPixels, as a matrix. With scale 2, left 70 and originX -45 the
    // shift is 70 + 90 = 160, so content x 0 lands on pixel 160.
    ctx.transform = Affine{view.scale,
                           0,
                           0,
                           view.scale,
                           view.left - view.originX * view.scale,
                           view.top - view.originY * view.scale};
    ctx.clip = SDL_Rect{
        static_cast<int>(std::lround(view.left)), static_cast<int>(std::lround(view.top)),
        static_cast<int>(std::lround(view.width)), static_cast<int>(std::lround(view.height))};

    survey_.leaves.clear();
    survey_.covers.clear();
    Digest digest;
    for (float f :
         {view.scale, view.left, view.top, view.width, view.height, view.originX, view.originY}) {
        digest.add(f);
    }
    // The view is the seed of the digest, so a resized window counts as a change even when the
    // tree is the same.
    survey_.digest = digest.value();
    survey(root, ctx, false);
    if (redraw == Redraw::whenChanged && shown_ == survey_.digest) {
        return false;
    }
    hidden_.clear();
    for (const auto& [from, cover] : survey_.covers) {
        // Leaves are listed in drawing order and from is the covering picture's own place among
        // them. A cover at place 3 can therefore hide leaves 0, 1 and 2, but not itself or what is
        // drawn over it.
        for (std::size_t i = 0; i < from; ++i) {
            const auto& leaf = survey_.leaves[i];
            if (inside(leaf.pixels, cover)) {
                hidden_.insert(leaf.node);
            }
        }
    }

    // Counts real drawings, not skipped ones; the age of cached text lines is measured by it.
    ++drawCount_;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // Black over the whole output also makes the bars beyond the view's rectangle.
    SDL_RenderClear(renderer_);
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    // The clear is included in the counts, with the whole output as its pixels.
    stats_ = {0, 1, static_cast<double>(pw) * ph};
    batchTexture_ = nullptr;
    // No node is drawn with this mode, so the first geometry counts as a new draw.
    batchBlend_ = SDL_BLENDMODE_INVALID;
    SDL_RenderSetClipRect(renderer_, &ctx.clip);
    drawNode(root, ctx);
    SDL_RenderSetClipRect(renderer_, nullptr);
    evictText();
    shown_ = survey_.digest;
    return true;
}

// Repeats the visibility test, transforms and alpha of drawNode, and the two must stay in step.
// Whatever affects drawing has to be fed to the digest here: a property left out could change
// while draw, asked to redraw only on changes, keeps the old picture on the screen.
void Renderer::survey(const engine::Node& node, const Context& parent, bool masked) {
    if (!node.isVisible || node.alpha <= 0) {
        return;
    }
    Context ctx;
    ctx.transform = parent.transform * Affine::of(node);
    ctx.alpha = parent.alpha * std::min(node.alpha, 1.0f);
    ctx.clip = parent.clip;

    Digest d;
    // Starting from the digest so far chains the nodes together, so their order counts as well as
    // their content.
    d.add(survey_.digest);
    d.add(static_cast<std::uint64_t>(node.kind()));
    const Affine& t = ctx.transform;
    for (float f : {t.a, t.b, t.c, t.d, t.tx, t.ty, ctx.alpha}) {
        d.add(f);
    }
    if (node.mask) {
        for (float f : {node.mask->x, node.mask->y, node.mask->width, node.mask->height}) {
            d.add(f);
        }
        d.add(node.mask->image);
        // The flag is passed by value, so it reaches this node's descendants and not its siblings.
        masked = true;
    }
    const engine::NodeKind kind = node.kind();
    if (kind == engine::NodeKind::group) {
        // Stored before the children are visited, since they go on from it. A group's colour and
        // blend mode are left out because drawing a group does not use them.
        survey_.digest = d.value();
        for (const auto& child : static_cast<const engine::Group&>(node).children()) {
            survey(*child, ctx, masked);
        }
        return;
    }

    const engine::Bounds box = node.localBounds();
    d.add(box);
    d.add(node.color);
    d.add(static_cast<std::uint64_t>(node.blendMode));
    const Texture* opaquePicture = nullptr;
    switch (kind) {
    case engine::NodeKind::rect:
    case engine::NodeKind::roundedRect: {
        const auto& shape = static_cast<const engine::Shape&>(node);
        d.add(shape.gradientBottom.value_or(engine::Color{}));
        // Tells a missing gradient from one that ends in the default colour, which add the same
        // value on the line before.
        d.add(static_cast<std::uint64_t>(shape.gradientBottom.has_value()));
        d.add(shape.strokeColor);
        d.add(shape.strokeWidth);
        d.add(shape.cornerRadius);
        break;
    }
    case engine::NodeKind::line: {
        const auto& line = static_cast<const engine::Line&>(node);
        d.add(line.strokeWidth);
        for (engine::Point p : line.points) {
            d.add(p.x);
            d.add(p.y);
        }
        break;
    }
    case engine::NodeKind::image:
    case engine::NodeKind::sprite: {
        const auto [sheet, frame, path] = pictureOf(node);
        if (sheet) {
            // Loaded here as drawing would load it, so that pictures are placed in the order
            // they are first drawn.
            picture(sheet->path, true);
            d.add(sheet->path);
            d.add(static_cast<std::uint64_t>(frame));
            // A frame number out of range adds no frame data, and drawPicture shows nothing for
            // it.
            if (frame >= 1 && frame <= static_cast<int>(sheet->frames.size())) {
                const auto& f = sheet->frames[static_cast<std::size_t>(frame - 1)];
                for (float v : {f.x, f.y, f.width, f.height, f.sourceX, f.sourceY, f.sourceWidth,
                                f.sourceHeight, sheet->contentWidth, sheet->contentHeight}) {
                    d.add(v);
                }
            }
        } else {
            d.add(path);
            // A picture hides what lies beneath only if it replaces each pixel of its box. That
            // rules out masks, other blend modes, any transparency, and turned or skewed boxes.
            // Mirrored ones pass, as the corners are sorted below.
            if (shortcuts_.hide && !masked && !path.empty() &&
                node.blendMode == engine::BlendMode::normal && node.color.a == 255 &&
                ctx.alpha >= 1 && t.b == 0 && t.c == 0) {
                // The same arguments as in drawPicture, so both reach the same cache entry. Null
                // means that the file could not be loaded, and then it hides nothing.
                const Texture* tex = picture(path, false);
                if (tex && tex->opaque) {
                    opaquePicture = tex;
                }
            }
        }
        break;
    }
    case engine::NodeKind::text: {
        const auto& text = static_cast<const engine::Text&>(node);
        d.add(text.font());
        d.add(text.fontSize());
        d.add(text.lineHeight());
        d.add(static_cast<std::uint64_t>(text.align));
        d.add(static_cast<std::uint64_t>(text.embossed));
        d.add(text.highlight);
        d.add(text.shadow);
        for (const auto& line : text.lines()) {
            d.add(line);
        }
        break;
    }
    case engine::NodeKind::group:
        break;
    }
    survey_.digest = d.value();

    // Lines and texts may reach a little past their boxes; they are never hidden.
    if (masked || kind == engine::NodeKind::line || kind == engine::NodeKind::text) {
        return;
    }
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (engine::Point p : {engine::Point{box.xMin, box.yMin}, engine::Point{box.xMax, box.yMin},
                            engine::Point{box.xMin, box.yMax}, engine::Point{box.xMax, box.yMax}}) {
        engine::Point q = t.apply(p);
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    // Uncertainty is rounded towards drawing: what may be hidden takes the pixels it could touch,
    // and what hides takes only those it surely covers. For a turned box the rectangle around its
    // corners is larger than the box, which again errs on that side.
    survey_.leaves.push_back({&node, intersect(touched(minX, minY, maxX, maxY), ctx.clip)});
    if (opaquePicture) {
        // The place of the leaf pushed just above.
        survey_.covers.emplace_back(survey_.leaves.size() - 1,
                                    intersect(covered(minX, minY, maxX, maxY), ctx.clip));
    }
}

// Expects SDL's clip to be the parent's on entry and leaves it so on return. Only leaves are ever
// listed as hidden, so a group is still entered when its pictures are covered.
void Renderer::drawNode(const engine::Node& node, const Context& parent) {
    if (!node.isVisible || node.alpha <= 0 || hidden_.contains(&node)) {
        return;
    }
    Context ctx;
    ctx.transform = parent.transform * Affine::of(node);
    ctx.alpha = parent.alpha * std::min(node.alpha, 1.0f);
    ctx.clip = parent.clip;
    if (node.mask) {
        const auto& m = *node.mask;
        // A mask's x and y are its centre, in the node's own units.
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
        // Both edges are rounded and then subtracted, so masks that share an edge meet without a
        // gap. Edges at 10.4 and 20.6 become 10 and 21, a width of 11, where rounding the size
        // itself would give 10.
        int left = static_cast<int>(std::lround(minX)), top = static_cast<int>(std::lround(minY));
        SDL_Rect mask{left, top, static_cast<int>(std::lround(maxX)) - left,
                      static_cast<int>(std::lround(maxY)) - top};
        // A clip is an upright rectangle, so a turned mask clips to the box around its corners.
        // Nested masks can only narrow it.
        ctx.clip = intersect(parent.clip, mask);
        if (ctx.clip.w <= 0 || ctx.clip.h <= 0) {
            return;
        }
        // When the mask picture cannot be used, the node is still drawn below, cut to the mask's
        // rectangle. On success drawMasked has already put the parent's clip back.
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

// Kept apart from drawNode so that drawMasked can draw the node into its texture without applying
// the mask a second time.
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

// Asks once whether the renderer can draw into textures and accepts both blend modes, and keeps
// the answer.
bool Renderer::maskBlendWorks() {
    if (maskBlend_) {
        return *maskBlend_;
    }
    // Stored first, so that the early returns below are remembered as a no.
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

// Returns false only before the node has been drawn, so that the caller can fall back on the plain
// clip without drawing it twice. The clip in ctx must not be empty, as it gives the texture its
// size; outer is the clip set again at the end.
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
    // A mask inside a masked node needs a texture of its own, because the outer one is still being
    // drawn into. The depth picks it.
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
        // Width and height grow separately: a target of 300 x 100 asked for 100 x 200 becomes 300
        // x 200.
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
    // This is an outer mask's texture when masks are nested, and otherwise the target the drawing
    // began with.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, texture) != 0) {
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // The texture still holds what its last use left, so all of it is made clear before drawing.
    SDL_RenderClear(renderer_);

    Context inner = ctx;
    // Shifts the drawing so that the clip's corner is the texture's corner: with the clip at (100,
    // 50), pixel (120, 60) lands on (20, 10).
    inner.transform = Affine{1, 0, 0, 1, -static_cast<float>(area.x), -static_cast<float>(area.y)} *
                      ctx.transform;
    inner.clip = SDL_Rect{0, 0, area.w, area.h};
    SDL_RenderSetClipRect(renderer_, &inner.clip);
    ++maskDepth_;
    drawContent(node, inner);
    --maskDepth_;

    const auto& m = *node.mask;
    // The node's content used the same vertex list, so the mask's corners are built only after it
    // is drawn.
    vertices_.clear();
    auto corner = [&](float x, float y, float u, float v) {
        // The corners take the node's full transform, so the mask picture turns and scales with
        // the node.
        engine::Point q = inner.transform.apply({x, y});
        vertices_.push_back(SDL_Vertex{{q.x, q.y}, SDL_Color{255, 255, 255, 255}, {u, v}});
    };
    corner(m.x - m.width / 2, m.y - m.height / 2, 0, 0);
    corner(m.x + m.width / 2, m.y - m.height / 2, 1, 0);
    corner(m.x + m.width / 2, m.y + m.height / 2, 1, 1);
    corner(m.x - m.width / 2, m.y + m.height / 2, 0, 1);
    indices_ = {0, 1, 2, 0, 2, 3};
    SDL_SetTextureBlendMode(picture->texture, keepByMask());
    // Goes to SDL directly and so is left out of the statistics, as is the copy at the end.
    SDL_RenderGeometry(renderer_, picture->texture, vertices_.data(), 4, indices_.data(), 6);

    // The texture must stop being the target before it can be copied from.
    SDL_SetRenderTarget(renderer_, previous);
    SDL_RenderSetClipRect(renderer_, &outer);
    SDL_SetTextureBlendMode(texture, premultiplied());
    // The target may be larger than this clip, so just the part in use is copied, pixel for pixel.
    const SDL_Rect drawn{0, 0, area.w, area.h};
    SDL_RenderCopy(renderer_, texture, &drawn, &area);
    return true;
}

// Draws the triangles now in the shared lists; shapes, lines, pictures and texts all end here. A
// null texture means plain vertex colours. Empty lists, such as those of a line whose points all
// coincide, draw nothing.
void Renderer::geometry(SDL_Texture* texture, engine::BlendMode blend) {
    if (vertices_.empty() || indices_.empty()) {
        return;
    }
    const SDL_BlendMode mode = sdlBlend(blend);
    // SDL takes the blend mode from the texture when there is one, and from the renderer
    // otherwise.
    if (texture) {
        SDL_SetTextureBlendMode(texture, mode);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    }
    count(texture, mode);
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
}

// Estimates the cost of a geometry call before it is made. Calls in a row with the same texture,
// blend mode and clip count as one draw, on the expectation that SDL merges them: three pictures
// from one page under one clip add three calls and at most one draw.
void Renderer::count(SDL_Texture* texture, SDL_BlendMode mode) {
    SDL_Rect clip{};
    SDL_RenderGetClipRect(renderer_, &clip);
    ++stats_.calls;
    if (texture != batchTexture_ || mode != batchBlend_ || !SDL_RectEquals(&clip, &batchClip_)) {
        ++stats_.draws;
        batchTexture_ = texture;
        batchBlend_ = mode;
        batchClip_ = clip;
    }
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    double area = 0;
    for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
        const SDL_FPoint& p = vertices_[static_cast<std::size_t>(indices_[i])].position;
        const SDL_FPoint& q = vertices_[static_cast<std::size_t>(indices_[i + 1])].position;
        const SDL_FPoint& r = vertices_[static_cast<std::size_t>(indices_[i + 2])].position;
        // Half the cross product of two sides is the triangle's area, whichever way round its
        // corners run. Overlapping triangles are counted separately.
        area += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
        for (const SDL_FPoint* v : {&p, &q, &r}) {
            minX = std::min(minX, v->x);
            maxX = std::max(maxX, v->x);
            minY = std::min(minY, v->y);
            maxY = std::max(maxY, v->y);
        }
    }
    // Whatever reaches past the clip is counted by the share of its box that lies inside.
    if (clip.w > 0 && clip.h > 0 && maxX > minX && maxY > minY) {
        float w = std::min(maxX, static_cast<float>(clip.x + clip.w)) -
                  std::max(minX, static_cast<float>(clip.x));
        float h = std::min(maxY, static_cast<float>(clip.y + clip.h)) -
                  std::max(minY, static_cast<float>(clip.y));
        // A box of 100 x 100 pixels with half its width inside the clip counts as 5000. The test
        // above keeps the divisor from being zero.
        area *= std::max(w, 0.0f) * std::max(h, 0.0f) / ((maxX - minX) * (maxY - minY));
    }
    stats_.pixels += area;
}

// Draws the filling as a fan of triangles around the centre and the stroke as a ring inside the
// outline, each in its own geometry call.
void Renderer::drawShape(const engine::Shape& shape, const Context& ctx) {
    engine::Bounds b = shape.localBounds();
    float w = b.xMax - b.xMin, h = b.yMax - b.yMin;
    if (w <= 0 || h <= 0) {
        return;
    }
    // At most half the shorter side, so that corners do not overlap: a box of 100 x 40 with radius
    // 30 gets 20.
    float radius = shape.kind() == engine::NodeKind::roundedRect
                       ? std::clamp(shape.cornerRadius, 0.0f, std::min(w, h) / 2)
                       : 0.0f;

    // The outline of the (rounded) rectangle inset by `inset`, clockwise from the top left.
    auto outline = [&](float inset) {
        std::vector<engine::Point> pts;
        // The radius shrinks with the inset, which keeps both arcs of a corner around the same
        // centre. When the inset exceeds the radius, the nine points of the corner fall together
        // but are still all there.
        float r = std::max(radius - inset, 0.0f);
        float x0 = b.xMin + inset, y0 = b.yMin + inset, x1 = b.xMax - inset, y1 = b.yMax - inset;
        // Tests the shape's radius and not the inset one, so the outer and inner outlines have the
        // same number of points, which the ring relies on.
        if (radius <= 0) {
            pts = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
            return pts;
        }
        struct Corner {
            float cx, cy, start;
        };
        const float pi = std::numbers::pi_v<float>;
        // With y growing downwards, the angle pi points left and 1.5 pi points up, so a quarter
        // turn from each start goes round its corner clockwise.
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
        // The fraction runs from 0 at the top of the box to 1 at its bottom; h was found above
        // zero at the start.
        return mix(shape.color, *shape.gradientBottom, (y - b.yMin) / h, ctx.alpha);
    };
    auto vertex = [&](engine::Point p, SDL_Color c) {
        engine::Point q = ctx.transform.apply(p);
        vertices_.push_back(SDL_Vertex{{q.x, q.y}, c, {0, 0}});
    };

    std::vector<engine::Point> outer = outline(0);
    const int n = static_cast<int>(outer.size());
    // A gradient from a clear top to a visible bottom still has to be filled.
    bool filled = shape.color.a > 0 || (shape.gradientBottom && shape.gradientBottom->a > 0);
    if (filled) {
        vertices_.clear();
        indices_.clear();
        // A fan from the centre fills the outline because it is convex. The centre takes the
        // colour of its own height, so the gradient stays even across the triangles.
        engine::Point centre{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
        vertex(centre, colorAt(centre.y));
        for (const auto& p : outer) {
            vertex(p, colorAt(p.y));
        }
        for (int i = 0; i < n; ++i) {
            // The last triangle closes the fan: with four points and i at 3 it is 0, 4, 1.
            indices_.insert(indices_.end(), {0, 1 + i, 1 + (i + 1) % n});
        }
        geometry(nullptr, shape.blendMode);
    }
    // The stroke lies inside the box and stops at its middle: a width of 10 on a box of 12 x 40 is
    // cut to 6. Beyond that the inner outline would cross over itself.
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
            // Outer points have even indices and inner ones odd. Two triangles fill the gap to the
            // next pair: for i at 0 they are 0, 2, 1 and 1, 2, 3.
            indices_.insert(indices_.end(), {2 * i, 2 * j, 2 * i + 1, 2 * i + 1, 2 * j, 2 * j + 1});
        }
        geometry(nullptr, shape.blendMode);
    }
}

// Makes a rectangle for each segment in the line's own units and transforms its corners, so the
// width scales with the node. All segments go out in one call.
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
        // Two equal points in a row have no direction, and the division below would be by zero.
        if (len <= 0) {
            continue;
        }
        // Each segment runs half the width on past its ends, which closes the joints.
        float ux = dx / len * half, uy = dy / len * half;
        // The same half width turned by a quarter. A segment from (0, 0) to (10, 0) with width 4
        // becomes the box from (-2, -2) to (12, 2).
        float nx = -uy, ny = ux;
        int base = static_cast<int>(vertices_.size());
        for (engine::Point v : {engine::Point{p.x - ux + nx, p.y - uy + ny},
                                engine::Point{q.x + ux + nx, q.y + uy + ny},
                                engine::Point{q.x + ux - nx, q.y + uy - ny},
                                engine::Point{p.x - ux - nx, p.y - uy - ny}}) {
            engine::Point t = ctx.transform.apply(v);
            vertices_.push_back(SDL_Vertex{{t.x, t.y}, c, {0, 0}});
        }
        // The indices start at the number of vertices already listed, since the segments share the
        // list.
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    geometry(nullptr, line.blendMode);
}

// Narrows two rectangles together, the box on the node and the part of the picture that fills it.
// First the frame is picked and its trimmed margins are left out, then the clear borders are cut
// off, and at last the picture's place within its texture is added. Whatever shrinks one rectangle
// must shrink the other in proportion, or the picture would stretch.
void Renderer::drawPicture(const engine::Node& node, const Context& ctx) {
    const auto [sheet, frame, path] = pictureOf(node);
    if (path.empty()) {
        return;
    }
    Texture* tex = picture(path, sheet != nullptr);
    if (!tex) {
        return;
    }
    engine::Bounds box = node.localBounds();
    // The part of the picture drawn, in its pixels, and how far inside its edges the smoothing
    // samples.
    float x0 = 0, y0 = 0, x1 = static_cast<float>(tex->width), y1 = static_cast<float>(tex->height);
    float insetX = 0, insetY = 0;
    if (sheet) {
        if (frame < 1 || frame > static_cast<int>(sheet->frames.size())) {
            return;
        }
        const auto& f = sheet->frames[static_cast<std::size_t>(frame - 1)];
        // A source size of zero means that the frame was not trimmed, so its stored size is the
        // full one.
        float fullW = f.sourceWidth > 0 ? f.sourceWidth : f.width;
        float fullH = f.sourceHeight > 0 ? f.sourceHeight : f.height;
        if (fullW <= 0 || fullH <= 0 || f.width <= 0 || f.height <= 0) {
            return;
        }
        // A trimmed frame fills only its stored part of the full frame's box.
        float sx = (box.xMax - box.xMin) / fullW, sy = (box.yMax - box.yMin) / fullH;
        // A full frame 100 wide in a box 50 units wide gives sx 0.5. A stored part at sourceX 20
        // with width 40 then fills units 10 to 30 of the box.
        box = {box.xMin + f.sourceX * sx, box.yMin + f.sourceY * sy,
               box.xMin + (f.sourceX + f.width) * sx, box.yMin + (f.sourceY + f.height) * sy};
        // The file loaded may be the "@2x" one: frames are given in units of the 1x file.
        float kx =
            sheet->contentWidth > 0 ? static_cast<float>(tex->width) / sheet->contentWidth : 1.0f;
        float ky = sheet->contentHeight > 0 ? static_cast<float>(tex->height) / sheet->contentHeight
                                            : 1.0f;
        // With a file twice as wide as the sheet's contentWidth, kx is 2, and a frame at x 10 with
        // width 30 spans pixels 20 to 80.
        x0 = f.x * kx, y0 = f.y * ky, x1 = (f.x + f.width) * kx, y1 = (f.y + f.height) * ky;
        // Half a pixel in from the frame's edge, so that smoothing never reaches a neighbour.
        insetX = x1 - x0 > 1 ? 0.5f : 0.0f, insetY = y1 - y0 > 1 ? 0.5f : 0.0f;
    }
    if (box.xMax <= box.xMin || box.yMax <= box.yMin) {
        return;
    }
    // The range of the picture's pixels that the corners sample. The inset narrows this range but
    // not the box on the screen.
    float s0 = x0 + insetX, s1 = x1 - insetX, t0 = y0 + insetY, t1 = y1 - insetY;
    // Where nothing shows, blending over or adding onto the screen leaves it as it is: the box
    // shrinks to the pixels that show and the one beyond them that smoothing still reads.
    // Multiplying darkens even there.
    if (shortcuts_.trim && !tex->shows.empty() && node.blendMode != engine::BlendMode::multiply &&
        s1 > s0 && t1 > t0) {
        const SDL_Rect shown =
            shownPart(*tex, {static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
                             static_cast<int>(std::ceil(x1)), static_cast<int>(std::ceil(y1))});
        // The frame is wholly clear.
        if (shown.w <= 0 || shown.h <= 0) {
            return;
        }
        // One pixel further out on each side, but not past the sampled range, so that the cut does
        // not reach into a neighbouring frame.
        const float a0 = std::max(s0, static_cast<float>(shown.x - 1));
        const float a1 = std::min(s1, static_cast<float>(shown.x + shown.w + 1));
        const float b0 = std::max(t0, static_cast<float>(shown.y - 1));
        const float b1 = std::min(t1, static_cast<float>(shown.y + shown.h + 1));
        if (a1 <= a0 || b1 <= b0) {
            return;
        }
        const float bw = box.xMax - box.xMin, bh = box.yMax - box.yMin;
        // The box is cut by the same fractions as the sampled range. If 20 to 60 remain of a range
        // from 0 to 100, a box from 0 to 50 becomes 10 to 30. All four values are computed from
        // the old box before it is replaced.
        box = {box.xMin + (a0 - s0) / (s1 - s0) * bw, box.yMin + (b0 - t0) / (t1 - t0) * bh,
               box.xMin + (a1 - s0) / (s1 - s0) * bw, box.yMin + (b1 - t0) / (t1 - t0) * bh};
        s0 = a0, s1 = a1, t0 = b0, t1 = b1;
    }
    const float tw = static_cast<float>(tex->textureWidth);
    const float th = static_cast<float>(tex->textureHeight);
    // Texture coordinates are fractions of the whole texture, so in a page the picture's place is
    // added first. Pixel 20 of a picture placed at 512 is 532 / 2048, about 0.26.
    const float u0 = (static_cast<float>(tex->x) + s0) / tw,
                u1 = (static_cast<float>(tex->x) + s1) / tw;
    const float v0 = (static_cast<float>(tex->y) + t0) / th,
                v1 = (static_cast<float>(tex->y) + t1) / th;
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
    // Without a line height of its own, the text divides its box evenly among the lines.
    float lineHeight = text.lineHeight() > 0
                           ? text.lineHeight()
                           : (box.yMax - box.yMin) / static_cast<float>(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        float top = box.yMin + static_cast<float>(i) * lineHeight;
        if (text.embossed) {
            // The highlight lies one unit below the text and the shadow one above. They are drawn
            // first, so that the text covers them except at its rims.
            drawTextLine(text, ctx, lines[i], top, text.highlight, 1);
            drawTextLine(text, ctx, lines[i], top, text.shadow, -1);
        }
        drawTextLine(text, ctx, lines[i], top, text.color, 0);
    }
}

// Draws one line from its cached white picture and colours it through the vertices. One texture
// therefore serves the highlight, the shadow and the text, and a change of colour needs no new
// one.
void Renderer::drawTextLine(const engine::Text& text, const Context& ctx, const std::string& line,
                            float top, engine::Color color, float dy) {
    if (line.empty() || color.a == 0) {
        return;
    }
    // The size follows the view's scale and not the node's own. A node that grows in an animation
    // stretches one texture and does not ask for a new one at each step.
    int pixelSize = std::max(1, static_cast<int>(std::lround(text.fontSize() * view_.scale)));
    const Texture* tex = textLine(text.font(), pixelSize, line);
    if (!tex) {
        return;
    }
    engine::Bounds box = text.localBounds();
    // Turns the texture's pixels back into content units. Font size 18 at scale 1.25 is 22.5,
    // rounded to 23, so a texture 46 pixels wide measures 36 units. The rounding of the font size
    // thus does not change the nominal size of the text.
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
    // Centres the line in its height; dy moves the copies that make the embossing.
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

// Finds a picture in the cache or loads it, and returns null when that failed. The entry is made
// before loading, so a failed file stays in the cache without a texture and is not tried again at
// each drawing.
Renderer::Texture* Renderer::picture(const std::string& path, bool sheet) {
    bool doubled = view_.scale >= 1.5f;
    // pictureFile chooses the file by the view's scale, so pictures loaded on either side of 1.5
    // are kept under separate keys.
    std::string key = (doubled ? "2:" : "1:") + path;
    if (auto it = pictures_.find(key); it != pictures_.end()) {
        if (!it->second.waiting || pages_.empty()) {
            return it->second.texture ? &it->second : nullptr;
        }
        // Pages came since: the picture is loaded again into one.
        SDL_DestroyTexture(it->second.texture);
        pictures_.erase(it);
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
    // Done before the upload. It leaves alpha as it was, so the scan below sees the file's own
    // transparency.
    bleedEdges(rgba);
    t.width = rgba->w;
    t.height = rgba->h;
    t.opaque = true;
    std::vector<bool> shows(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h));
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const Uint8 a = row[x * 4 + 3];
            t.opaque = t.opaque && a == 255;
            // A pixel shows as soon as its alpha is above zero, while a single one below 255 makes
            // the whole picture not opaque.
            shows[static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->w) +
                  static_cast<std::size_t>(x)] = a != 0;
        }
    }
    // An opaque picture keeps this list empty, which is how drawPicture knows that it has nothing
    // to trim.
    if (!t.opaque) {
        t.shows = std::move(shows);
    }
    t.texture = place(rgba, t, sheet);
    SDL_FreeSurface(rgba);
    // Pages got their smoothing when they were made.
    if (t.texture && !t.shared) {
        SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
    }
    return t.texture ? &t : nullptr;
}

// Copies the picture into a shared page, or gives it a texture of its own when it is too large,
// sharing is off or no page exists yet. It records in t where the picture lies and how large the
// texture is, as drawPicture needs both. The surface stays the caller's to free.
SDL_Texture* Renderer::place(SDL_Surface* rgba, Texture& t, bool sheet) {
    // A sheet is drawn by its frames alone, which never smooth beyond themselves, so it needs no
    // border of its own.
    const int border = sheet ? 0 : gutter;
    const int w = rgba->w + 2 * border, h = rgba->h + 2 * border;
    const int largest = sheet ? largestShared : largestSharedWhole;
    // Pages begin with the first sheet: screens of whole pictures alone gain nothing by them. A
    // small picture met before waits apart until it is drawn with pages about.
    t.waiting = !sheet && pages_.empty();
    // With sharing off no page is ever made, so a waiting picture is not loaded again.
    if (!shortcuts_.share || rgba->w > largest || rgba->h > largest || maxTextureSize_ < pageSize ||
        t.waiting) {
        t.textureWidth = rgba->w;
        t.textureHeight = rgba->h;
        return SDL_CreateTextureFromSurface(renderer_, rgba);
    }
    // The highest place along a page's skyline, the leftmost of equals.
    auto highest = [&](const Page& page, int& bestX, int& bestY, std::size_t& bestStep) {
        // The skyline lists, from left to right, steps that span the page's width, each with the
        // first free row below what is already placed. The page's height stands for no place
        // found.
        bestY = page.height;
        for (std::size_t i = 0; i < page.skyline.size(); ++i) {
            const int x = page.skyline[i].x;
            // Later steps start further right, so none of them has room either.
            if (x + w > pageSize) {
                break;
            }
            int top = 0;
            for (std::size_t j = i; j < page.skyline.size() && page.skyline[j].x < x + w; ++j) {
                // The picture has to clear the lowest reaching step beneath its width. Over steps
                // with tops 0 and 50, a picture that spans both starts at row 50.
                top = std::max(top, page.skyline[j].top);
            }
            // The strict comparison keeps the first, leftmost, of equal places.
            if (top + h <= page.height && top < bestY) {
                bestX = x, bestY = top, bestStep = i;
            }
        }
        return bestY < page.height;
    };
    int x = 0, y = 0;
    std::size_t step = 0;
    Page* page = nullptr;
    // The first page with room is taken, even if a later one would fit better.
    for (Page& p : pages_) {
        if (highest(p, x, y, step)) {
            page = &p;
            break;
        }
    }
    if (!page) {
        const int height = pageSize;
        SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                                 SDL_TEXTUREACCESS_STATIC, pageSize, height);
        if (!texture) {
            t.textureWidth = rgba->w;
            t.textureHeight = rgba->h;
            return SDL_CreateTextureFromSurface(renderer_, rgba);
        }
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        // A new page is one step: the full width, free from row 0.
        pages_.push_back({texture, height, {{0, pageSize, 0}}});
        page = &pages_.back();
        // This finds (0, 0), since the size limits tested above are well below a page's, border
        // included.
        highest(*page, x, y, step);
    }
    // The skyline rises over the picture's width.
    auto& sky = page->skyline;
    std::vector<Page::Step> next(sky.begin(), sky.begin() + static_cast<std::ptrdiff_t>(step));
    // Free rows between the picture and lower steps under it are given up, since a step holds just
    // one top.
    next.push_back({x, w, y + h});
    for (std::size_t j = step; j < sky.size(); ++j) {
        const int end = sky[j].x + sky[j].width;
        // Steps wholly beneath the picture vanish and one that sticks out keeps its right part. A
        // first picture of 100 x 60 turns the single step into one 100 wide with top 60 and one
        // 1948 wide with top 0.
        if (end > x + w) {
            const int from = std::max(sky[j].x, x + w);
            next.push_back({from, end - from, sky[j].top});
        }
    }
    sky = std::move(next);

    // The picture with copies of its edge pixels around it, when it has a border.
    SDL_Surface* framed = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!framed) {
        return nullptr;
    }
    auto* out = static_cast<Uint8*>(framed->pixels);
    const auto* in = static_cast<const Uint8*>(rgba->pixels);
    for (int row = 0; row < h; ++row) {
        // Clamping repeats the edge: with a border of 2, rows 0, 1 and 2 all read the picture's
        // row 0. Without a border this is a plain copy.
        const int from = std::clamp(row - border, 0, rgba->h - 1);
        for (int col = 0; col < w; ++col) {
            const int fromCol = std::clamp(col - border, 0, rgba->w - 1);
            std::memcpy(out + row * framed->pitch + col * 4, in + from * rgba->pitch + fromCol * 4,
                        4);
        }
    }
    const SDL_Rect where{x, y, w, h};
    const bool ok = SDL_UpdateTexture(page->texture, &where, framed->pixels, framed->pitch) == 0;
    SDL_FreeSurface(framed);
    if (!ok) {
        return nullptr;
    }
    // Points past the border at the picture itself, so drawing does not need to know about the
    // border.
    t.x = x + border;
    t.y = y + border;
    t.textureWidth = pageSize;
    t.textureHeight = page->height;
    // Tells the destructor that the page owns this texture.
    t.shared = true;
    return page->texture;
}

// Finds the smallest rectangle around the pixels that show within rect, given as left, top, right
// and bottom. The scan visits each pixel, so the answer is kept with the picture and a frame is
// scanned once. The picture must have its list of showing pixels, which drawPicture checks.
SDL_Rect Renderer::shownPart(Texture& t, const std::array<int, 4>& rect) {
    if (auto it = t.shown.find(rect); it != t.shown.end()) {
        return it->second;
    }
    // Kept within the picture, because the list is indexed without further checks.
    const int x0 = std::max(rect[0], 0), y0 = std::max(rect[1], 0);
    const int x1 = std::min(rect[2], t.width), y1 = std::min(rect[3], t.height);
    // Starts inside out, so the first pixel found sets all four sides. The right and bottom are
    // one past the last pixel: if only (5, 7) shows, the result is 1 x 1 at (5, 7).
    int left = x1, top = y1, right = x0, bottom = y0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (t.shows[static_cast<std::size_t>(y) * static_cast<std::size_t>(t.width) +
                        static_cast<std::size_t>(x)]) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
                top = std::min(top, y);
                bottom = std::max(bottom, y + 1);
            }
        }
    }
    SDL_Rect shown = right > left ? SDL_Rect{left, top, right - left, bottom - top} : SDL_Rect{};
    // An empty result is remembered too, so a clear frame is not scanned again.
    t.shown.emplace(rect, shown);
    return shown;
}

// Mask pictures have a cache of their own because their pixels are rewritten. They are not put
// into pages, so the corners in drawMasked can use 0 to 1 for the whole picture. A failed load is
// remembered as in the picture cache.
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
            // The weights add up to 1000, so white keeps 255. A colour of (200, 100, 50) gives
            // 124, and with an alpha of 128 the result is 62. Clear parts of the mask therefore
            // hide as black ones do.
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

// Renders a line of text in white at a size in pixels, or returns the cached one. A line that
// cannot be rendered is kept without a texture, so it is not tried again while its entry lasts.
const Renderer::Texture* Renderer::textLine(const std::string& font, int pixelSize,
                                            const std::string& line) {
    // The separator keeps the parts from running together: size 1 with the text "23" would
    // otherwise look like size 12 with the text "3".
    std::string key = font + '\x1f' + std::to_string(pixelSize) + '\x1f' + line;
    if (auto it = texts_.find(key); it != texts_.end()) {
        // Marks the line as in use, which keeps evictText from dropping it.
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
        // The age is counted in real drawings, so lines do not grow old while the screen stays
        // unchanged. A line used in the current drawing has age 0.
        if (drawCount_ - it->second.lastUsed > 90) {
            if (it->second.texture) {
                // Text lines are not put into pages, so the entry is the sole owner of its
                // texture.
                SDL_DestroyTexture(it->second.texture);
            }
            // Erasing makes the iterator invalid, so the loop goes on from the one that erase
            // returns.
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace platform
