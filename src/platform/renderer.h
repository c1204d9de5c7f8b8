#pragma once

#include "engine/display.h"
#include "platform/fonts.h"
#include "platform/metrics.h"

#include <SDL.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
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

// Draws a display tree through an SDL_Renderer: the window's accelerated one and the software
// one of the headless screenshots share this code. Pictures are loaded on first use and kept;
// lines of text are rasterised at the real pixel size and kept while they are in use.
class Renderer {
public:
    Renderer(SDL_Renderer* renderer, std::filesystem::path assets, Fonts& fonts);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears the whole target to black and draws the tree into the view's rectangle.
    void draw(const engine::Node& root, const View& view);

private:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        long long lastUsed = 0;
    };
    struct Context {
        Affine transform;
        float alpha = 1;
        SDL_Rect clip{};
    };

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

    const Texture* picture(const std::string& path);
    const Texture* maskPicture(const std::string& path);
    const Texture* textLine(const std::string& font, int pixelSize, const std::string& line);
    void evictText();

    SDL_Renderer* renderer_;
    std::filesystem::path assets_;
    Fonts& fonts_;
    View view_{};
    long long drawCount_ = 0;
    std::map<std::string, Texture> pictures_;
    std::map<std::string, Texture> texts_;
    std::map<std::string, Texture> maskPictures_; // white, with the brightness as alpha
    std::vector<Texture> maskTargets_;            // one per depth of masks within masks
    std::size_t maskDepth_ = 0;
    std::optional<bool> maskBlend_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

} // namespace platform
