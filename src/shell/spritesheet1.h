#pragma once

#include <span>
#include <string_view>

// The battle's one texture atlas, "images/spritesheet1.png": where each named frame lies in the
// image. The artwork tool paints the atlas from this same table, so the two cannot drift apart.
namespace quenbrill::spritesheet1 {

struct Frame {
    std::string_view name;
    int x, y, width, height;                         // stored rectangle in the image
    int sourceX, sourceY, sourceWidth, sourceHeight; // full frame; untrimmed: 0,0,width,height
};

inline constexpr int sheetContentWidth = 1024, sheetContentHeight = 1024;

// The 36 frames, in the table's order.
std::span<const Frame> frames();

// The frame's number, 1 to 36, or 0 when no frame has that name.
int getFrameIndex(std::string_view name);

// The frame of that name, or nullptr when there is none.
const Frame* frame(std::string_view name);

} // namespace quenbrill::spritesheet1
