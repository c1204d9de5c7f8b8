/*
 * Queues pictures for later: each call only stores a size, a pixel scale and a painter.
 */
#include "picture.h"

namespace quenbrill::artwork {

// The path needs a dot; without one, substr throws std::out_of_range.
std::string doubleName(const std::string& path) {
    const auto dot = path.rfind('.');
    return path.substr(0, dot) + "@2x" + path.substr(dot);
}

void Catalogue::natural(std::string path, int width, int height, Painter draw) {
    list_.push_back({std::move(path), double(width), double(height), 1, std::move(draw)});
}

void Catalogue::fixed(std::string path, double width, double height, Painter draw) {
    // Goes first, because the next line moves path and draw away.
    list_.push_back({doubleName(path), width, height, 2, draw});
    list_.push_back({std::move(path), width, height, 1, std::move(draw)});
}

void Catalogue::scaled(std::string path, double width, double height, int scale, Painter draw) {
    list_.push_back({std::move(path), width, height, scale, std::move(draw)});
}

} // namespace quenbrill::artwork
