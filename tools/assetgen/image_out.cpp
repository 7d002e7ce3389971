// Picture writers used until the platform's own image files are available.
#ifndef AG_PLATFORM_IMAGE_IO
#include <jpeglib.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/image_io.h"

namespace {
// Little-endian: low byte first, as the BMP format stores integers.
void put16(std::vector<uint8_t>& v, uint32_t x) {
  v.push_back(x & 255);
  v.push_back((x >> 8) & 255);
}
void put32(std::vector<uint8_t>& v, uint32_t x) {
  put16(v, x & 0xFFFF);
  put16(v, x >> 16);
}
}  // namespace

bool save_bmp(const std::filesystem::path& path, const Bitmap& bmp, std::string* error) {
  // Pads each row to a multiple of 4 bytes. Example: width 5 gives 15 bytes, padded to 16.
  const uint32_t stride = (static_cast<uint32_t>(bmp.width()) * 3 + 3) & ~3u;
  const uint32_t image = stride * static_cast<uint32_t>(bmp.height());
  std::vector<uint8_t> v;
  v.reserve(54 + image);
  v.push_back('B');
  v.push_back('M');
  // The 54 bytes are the 14-byte file header plus the 40-byte info header, and pixel data starts
  // right after them.
  put32(v, 54 + image);
  put32(v, 0);
  put32(v, 54);
  put32(v, 40);
  put32(v, static_cast<uint32_t>(bmp.width()));
  // A positive height means rows are stored bottom-up, which is why the loop below starts at the
  // last row.
  put32(v, static_cast<uint32_t>(bmp.height()));
  put16(v, 1);
  // 24 bits per pixel, with compression 0 (uncompressed) in the next field.
  put16(v, 24);
  put32(v, 0);
  put32(v, image);
  put32(v, 2835);
  put32(v, 2835);
  put32(v, 0);
  put32(v, 0);
  for (int y = bmp.height() - 1; y >= 0; --y) {
    const uint8_t* row = bmp.row(y);
    // Row bytes are copied unchanged, so the bitmap's three-byte pixels land in BMP's
    // blue-green-red order.
    v.insert(v.end(), row, row + bmp.width() * 3);
    for (uint32_t pad = static_cast<uint32_t>(bmp.width()) * 3; pad < stride; ++pad) v.push_back(0);
  }
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(v.data()), static_cast<std::streamsize>(v.size()));
  // error may be null. The return value alone reports the failure.
  if (!out && error) *error = "cannot write";
  return static_cast<bool>(out);
}

bool save_jpeg(const std::filesystem::path& path, const Bitmap& bmp, int quality, std::string* error) {
  // The deleter closes the file on every return path.
  std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!f) {
    if (error) *error = "cannot open";
    return false;
  }
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr jerr{};
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, f.get());
  cinfo.image_width = static_cast<JDIMENSION>(bmp.width());
  cinfo.image_height = static_cast<JDIMENSION>(bmp.height());
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<uint8_t> line(static_cast<size_t>(bmp.width()) * 3);
  while (cinfo.next_scanline < cinfo.image_height) {
    const uint8_t* row = bmp.row(static_cast<int>(cinfo.next_scanline));
    for (int x = 0; x < bmp.width(); ++x) {
      // Reverses each triple: rows are blue-first, while JCS_RGB tells libjpeg to expect red
      // first.
      line[x * 3 + 0] = row[x * 3 + 2];
      line[x * 3 + 1] = row[x * 3 + 1];
      line[x * 3 + 2] = row[x * 3 + 0];
    }
    JSAMPROW rows[1] = {line.data()};
    // Writes one scanline per call. next_scanline advances to end the loop.
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return true;
}
#endif
