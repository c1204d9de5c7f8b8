#pragma once

#include "engine/display.h"
#include "platform/fonts.h"
#include "platform/metrics.h"

#include <SDL.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace platform {

// Gives the fully transparent pixels next to visible ones the colour of their neighbours, so that
// smooth filtering blends an edge with its own colour instead of with black. The surface must be
// SDL_PIXELFORMAT_RGBA32.
void bleedEdges(SDL_Surface* surface);

// A 2-D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    engine::Point apply(engine::Point p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    // The node's own frame in its parent's: move to its place, turn clockwise, then scale.
    static Affine of(const engine::Node& node);
};

// What one drawing handed the rasteriser: geometry calls, the draws they make once SDL merges
// consecutive calls that share a texture, a blend mode and a clip, and the pixels filled (the
// clear included; a triangle counts its area within the clip's box).
struct DrawStats {
    int calls = 0;
    int draws = 0;
    double pixels = 0;
};

// What the drawing may spare the rasteriser without changing a pixel: the transparent margins of
// pictures, the sharing of one texture by many small pictures so that SDL merges their draws,
// and whatever lies wholly under an opaque picture drawn later. All on by default; a drawing
// with them off is the reference that the others must match.
struct DrawingShortcuts {
    bool trim = true;
    bool share = true;
    bool hide = true;
};

// Whether a drawing happens whatever the tree shows, or only when it differs from the last one.
enum class Redraw { always, whenChanged };

// Draws a display tree through an SDL_Renderer: the window's accelerated one and the software
// one of the headless screenshots share this code. Pictures are loaded on first use and kept;
// lines of text are rasterised at the real pixel size and kept while they are in use.
class Renderer {
public:
    Renderer(SDL_Renderer* renderer, std::filesystem::path assets, Fonts& fonts,
             DrawingShortcuts shortcuts = {});
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears the whole target to black and draws the tree into the view's rectangle. With
    // Redraw::whenChanged nothing is done when the tree and the view would show exactly what the
    // last drawing showed. True when it drew.
    bool draw(const engine::Node& root, const View& view, Redraw redraw = Redraw::always);
    const DrawStats& stats() const { return stats_; }

private:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int x = 0, y = 0;          // the picture's place in the texture, which it may share
        int width = 0, height = 0; // the picture's size in pixels
        int textureWidth = 0, textureHeight = 0;
        bool shared = false;     // the texture is a page of many pictures
        bool waiting = false;    // kept apart only because there was no page yet
        bool opaque = false;     // every pixel is fully opaque
        std::vector<bool> shows; // per pixel, row by row: its alpha is above 0
        // The pixels that show inside a rectangle of the picture, as found.
        std::map<std::array<int, 4>, SDL_Rect> shown;
        long long lastUsed = 0;
    };
    // A texture shared by many pictures, filled from the top down along a skyline.
    struct Page {
        SDL_Texture* texture = nullptr;
        int height = 0;
        struct Step {
            int x, width, top;
        };
        std::vector<Step> skyline;
    };
    struct Context {
        Affine transform;
        float alpha = 1;
        SDL_Rect clip{};
    };
    // What a walk of the tree learns before drawing: a digest of everything that shows, and the
    // leaves that lie wholly under an opaque picture drawn after them.
    struct Survey {
        std::uint64_t digest = 0;
        struct Box {
            const engine::Node* node;
            SDL_Rect pixels;
        };
        std::vector<Box> leaves;
        std::vector<std::pair<std::size_t, SDL_Rect>> covers; // from leaf index on, what is hidden
    };

    void survey(const engine::Node& node, const Context& parent, bool masked);
    void drawNode(const engine::Node& node, const Context& parent);
    void drawContent(const engine::Node& node, const Context& ctx);
    // A clip with a picture: false when this renderer cannot blend by a picture, and the
    // caller clips to the rectangle alone.
    bool drawMasked(const engine::Node& node, const Context& ctx, const SDL_Rect& outer);
    bool maskBlendWorks();
    void drawShape(const engine::Shape& shape, const Context& ctx);
    void drawLine(const engine::Line& line, const Context& ctx);
    void drawPicture(const engine::Node& node, const Context& ctx);
    void drawText(const engine::Text& text, const Context& ctx);
    void drawTextLine(const engine::Text& text, const Context& ctx, const std::string& line,
                      float top, engine::Color color, float dy);
    void geometry(SDL_Texture* texture, engine::BlendMode blend);
    void count(SDL_Texture* texture, SDL_BlendMode mode);

    // A picture, loaded on first use; `sheet` tells whether it is first drawn as a sheet.
    Texture* picture(const std::string& path, bool sheet);
    SDL_Texture* place(SDL_Surface* rgba, Texture& t, bool sheet);
    SDL_Rect shownPart(Texture& t, const std::array<int, 4>& rect);
    const Texture* maskPicture(const std::string& path);
    const Texture* textLine(const std::string& font, int pixelSize, const std::string& line);
    void evictText();

    SDL_Renderer* renderer_;
    std::filesystem::path assets_;
    Fonts& fonts_;
    DrawingShortcuts shortcuts_;
    View view_{};
    long long drawCount_ = 0;
    DrawStats stats_;
    // The state of the draw SDL is merging calls into.
    SDL_Texture* batchTexture_ = nullptr;
    SDL_BlendMode batchBlend_ = SDL_BLENDMODE_INVALID;
    SDL_Rect batchClip_{};
    Survey survey_;
    std::optional<std::uint64_t> shown_; // the digest of what the target holds
    std::unordered_set<const engine::Node*> hidden_;
    std::map<std::string, Texture> pictures_;
    std::map<std::string, Texture> texts_;
    std::map<std::string, Texture> maskPictures_; // white, with the brightness as alpha
    std::vector<Texture> maskTargets_;            // one per depth of masks within masks
    std::size_t maskDepth_ = 0;
    std::optional<bool> maskBlend_;
    std::vector<Page> pages_;
    int maxTextureSize_ = 0;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

} // namespace platform
