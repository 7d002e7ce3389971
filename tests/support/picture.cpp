/*
 * Encodes a Bitmap into a minimal PNG by hand with zlib: one IHDR, one IDAT with every row
 * deflated together, and an empty IEND, each framed by chunk. write_picture_file chooses PNG or
 * BMP by extension and puts relative paths under a test_pictures folder.
 */
#include "tests/support/picture.h"

#include <zlib.h>

#include <string>

#include "platform/files.h"
#include "platform/image_io.h"
#include "tests/support/folder.h"

namespace {

// Big-endian, most significant byte first: 258 becomes 00 00 01 02.
void put32(std::string& s, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 255);
}

void chunk(std::string& out, const char* type, const std::string& data) {
  put32(out, static_cast<uint32_t>(data.size()));
  const std::string body = std::string(type, 4) + data;
  out += body;
  // The CRC covers the type and the data but not the length.
  put32(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size())));
}

}  // namespace

bool save_png(const fs::path& path, const Bitmap& picture) {
  // An empty bitmap writes no file.
  if (picture.empty()) return false;
  const int w = picture.width(), h = picture.height();
  // Each row: filter byte 0, then R, G, B (the bitmap keeps B, G, R).
  std::string raw;
  raw.reserve(static_cast<size_t>(h) * (static_cast<size_t>(w) * 3 + 1));
  for (int y = 0; y < h; ++y) {
    raw += '\0';
    const uint8_t* p = picture.row(y);
    for (int x = 0; x < w; ++x, p += 3) {
      raw += static_cast<char>(p[2]);
      raw += static_cast<char>(p[1]);
      raw += static_cast<char>(p[0]);
    }
  }
  // compressBound gives the worst case; compress2 then sets packed_size to the real length, which
  // the resize trims to.
  uLongf packed_size = compressBound(raw.size());
  std::string packed(packed_size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packed_size, reinterpret_cast<const Bytef*>(raw.data()),
                raw.size(), 6) != Z_OK)
    return false;
  packed.resize(packed_size);

  std::string header;
  put32(header, static_cast<uint32_t>(w));
  put32(header, static_cast<uint32_t>(h));
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter choice, no interlace
  std::string png = "\x89PNG\r\n\x1a\n";
  chunk(png, "IHDR", header);
  chunk(png, "IDAT", packed);
  chunk(png, "IEND", "");
  return write_file_atomic(path, png);
}

fs::path write_picture_file(const fs::path& path, const Bitmap& picture) {
  fs::path out = path.is_absolute() ? path : stand_in_asset_dir() / "test_pictures" / path;
  std::error_code ec;
  // Directory errors are ignored here; a failed write still shows as an empty path.
  fs::create_directories(out.parent_path(), ec);
  const bool ok = out.extension() == ".png" ? save_png(out, picture) : save_bmp(out, picture);
  return ok ? out : fs::path();
}
