#pragma once

#include "picture.h"

#include <filesystem>

namespace quenbrill::artwork {

// Renders the picture and writes it below `root`, as PNG or, for a ".jpg" name, as JPEG.
// Throws std::runtime_error with a one-line reason on failure.
void render(const Picture& picture, const std::filesystem::path& root);

// Writes an ARGB32 surface as PNG; throws on failure.
void writePng(cairo_surface_t* surface, const std::filesystem::path& file);

} // namespace quenbrill::artwork
