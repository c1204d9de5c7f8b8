/*
 * Fits the content to a screen and places the resulting visible area on a drawable. A 1280 x 640
 * screen gives 480 x 320 content the scale 2 and a visible width of 640, capped to 570.
 */
#include "platform/metrics.h"

#include <algorithm>

namespace platform {

engine::ScreenMetrics metricsFor(int pixelWidth, int pixelHeight) {
    engine::ScreenMetrics m;
    // A size of zero or less counts as one pixel, which keeps the scale above zero.
    float pw = static_cast<float>(std::max(pixelWidth, 1));
    float ph = static_cast<float>(std::max(pixelHeight, 1));
    float scale = std::min(pw / m.contentWidth, ph / m.contentHeight);
    m.contentScale = scale;
    m.actualWidth = std::min(pw / scale, maxVisibleWidth);
    m.actualHeight = std::min(ph / scale, maxVisibleHeight);
    m.originX = (m.contentWidth - m.actualWidth) / 2;
    m.originY = (m.contentHeight - m.actualHeight) / 2;
    return m;
}

View viewFor(const engine::ScreenMetrics& metrics, int pixelWidth, int pixelHeight) {
    View v;
    float pw = static_cast<float>(std::max(pixelWidth, 1));
    float ph = static_cast<float>(std::max(pixelHeight, 1));
    v.scale = std::min(pw / metrics.actualWidth, ph / metrics.actualHeight);
    v.width = metrics.actualWidth * v.scale;
    v.height = metrics.actualHeight * v.scale;
    // In that example the area is 1140 pixels wide, so the bar on the left is 70.
    v.left = (pw - v.width) / 2;
    v.top = (ph - v.height) / 2;
    v.originX = metrics.originX;
    v.originY = metrics.originY;
    return v;
}

} // namespace platform
