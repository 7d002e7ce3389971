#pragma once
// Picture files. Failures come back as false with a reason; nothing here throws
// or crashes on a missing or corrupt file.
#include <filesystem>
#include <string>

#include "platform/bitmap.h"

// BMP: reads 24-bit and 8-bit palette files (bottom-up or top-down); writes 24-bit.
bool load_bmp(const std::filesystem::path& path, Bitmap& out, std::string* error = nullptr);
bool save_bmp(const std::filesystem::path& path, const Bitmap& bmp, std::string* error = nullptr);

// JPEG through libjpeg-turbo.
bool load_jpeg(const std::filesystem::path& path, Bitmap& out, std::string* error = nullptr);
bool save_jpeg(const std::filesystem::path& path, const Bitmap& bmp, int quality, std::string* error = nullptr);

// By extension (.bmp / .jpg / .jpeg, any case).
bool load_image(const std::filesystem::path& path, Bitmap& out, std::string* error = nullptr);

// Decoding from memory (fuzz targets and tests).
bool decode_bmp(const uint8_t* data, size_t size, Bitmap& out, std::string* error = nullptr);
bool decode_jpeg(const uint8_t* data, size_t size, Bitmap& out, std::string* error = nullptr);
