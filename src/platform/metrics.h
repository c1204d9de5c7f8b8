#pragma once

#include "engine/core.h"
#include "engine/stage.h"

namespace platform {

// The largest visible area, in content units, that a very wide or tall screen may show around
// the 480 x 320 content.
inline constexpr float maxVisibleWidth = 570;
inline constexpr float maxVisibleHeight = 360;

// The screen's shape for a drawable of pixelWidth x pixelHeight device pixels: the content fills
// it as far as it can, and the visible area grows on the long side up to the largest one.
engine::ScreenMetrics metricsFor(int pixelWidth, int pixelHeight);

// Where the visible area lands on a drawable: `scale` device pixels per content unit, and the
// pixel rectangle it fills, centred, with black bars beyond it.
struct View {
    float scale = 1;
    float left = 0, top = 0;        // pixel position of the visible area's top-left corner
    float width = 0, height = 0;    // its size in pixels
    float originX = 0, originY = 0; // the content point drawn at (left, top)

    engine::Point toPixels(engine::Point content) const {
        return {left + (content.x - originX) * scale, top + (content.y - originY) * scale};
    }
    engine::Point toContent(engine::Point pixel) const {
        return {originX + (pixel.x - left) / scale, originY + (pixel.y - top) / scale};
    }
};

// The view of a fixed visible area on a drawable of any size (the window may be resized after
// the visible area was chosen).
View viewFor(const engine::ScreenMetrics& metrics, int pixelWidth, int pixelHeight);

} // namespace platform
