#pragma once
// Pictures written for a developer to look at.
#include <filesystem>

#include "platform/bitmap.h"

// Writes a picture as PNG (".png") or BMP (any other extension). A relative path
// lands in the build folder's test_pictures/. Returns the full path written, or
// an empty path when the file could not be written.
std::filesystem::path write_picture_file(const std::filesystem::path& path, const Bitmap& picture);

// Encodes a picture as a PNG file (24-bit, no transparency).
bool save_png(const std::filesystem::path& path, const Bitmap& picture);
