// Random bytes through the picture readers: a damaged BMP or JPEG must come back
// as an error or as a whole picture, never as a crash or an out-of-bounds read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/image_io.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  Bitmap picture;
  std::string why;
  // The first byte picks the reader, so one corpus grows inputs for both.
  const bool ok = (data[0] & 1) ? decode_jpeg(data + 1, size - 1, picture, &why)
                                : decode_bmp(data + 1, size - 1, picture, &why);
  if (ok && !picture.empty()) {
    // Every row of a decoded picture is there to read.
    volatile uint8_t last = picture.row(picture.height() - 1)[picture.stride() - 1];
    (void)last;
  }
  return 0;
}
