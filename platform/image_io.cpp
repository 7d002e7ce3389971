/*
 * Reads and writes BMP and JPEG pictures for Bitmap, whose rows are filled here as three bytes per
 * pixel in blue, green, red order. A load reads the whole file, runs a decoder that builds a fresh
 * Bitmap, and hands its pixels to the caller's picture through adopt_pixels, so the picture's
 * transparency settings survive a reload; load_image chooses the decoder from the file extension.
 * JPEG work goes through libjpeg, whose fatal errors longjmp back into run_decode or run_encode,
 * where they become return codes. Saves go through write_file_atomic, and every failure returns
 * false with a message in *error when one is given.
 */
#include "platform/image_io.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

#include "platform/files.h"

namespace {

// Pictures larger than this are refused rather than allocated (a damaged header
// must not ask for gigabytes).
constexpr long long kMaxPixels = 64LL * 1024 * 1024;
// Each side is capped separately and the area by kMaxPixels: 32768 by 32768 passes the side test
// but has 1073741824 pixels, far above 67108864, and is refused.
constexpr int kMaxSide = 32768;

// error may be null; callers write return fail(...) in a single line.
bool fail(std::string* error, const std::string& msg) {
  if (error) *error = msg;
  return false;
}

bool read_bytes(const std::filesystem::path& path, std::vector<uint8_t>& bytes, std::string* error) {
  auto all = ::read_file(path);
  if (!all) return fail(error, "cannot read " + path.string());
  bytes.assign(all->begin(), all->end());
  return true;
}

// Little-endian readers for header fields: bytes 01 02 00 00 read as 0x0201, which is 513.
uint32_t le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
void put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 255));
}
void put16(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 255));
  s.push_back(static_cast<char>(v >> 8));
}

// The decoded pixels replace the picture's; its transparency settings stay.
void adopt_pixels(Bitmap& out, Bitmap&& decoded) {
  bool t = out.transparent, a = out.auto_key;
  Color k = out.key_color;
  // The move replaces every field, including the transparency ones, which is why they are saved
  // before it and restored after it.
  out = std::move(decoded);
  out.transparent = t;
  out.auto_key = a;
  out.key_color = k;
}

using Decoder = bool (*)(const uint8_t*, size_t, Bitmap&, std::string*);
// The decoder's reason is prefixed with the path, as in "a.bmp: BMP: bad dimensions".
bool load_with(Decoder decode, const std::filesystem::path& path, Bitmap& out, std::string* error) {
  std::vector<uint8_t> bytes;
  if (!read_bytes(path, bytes, error)) return false;
  std::string why;
  if (!decode(bytes.data(), bytes.size(), out, &why)) return fail(error, path.string() + ": " + why);
  return true;
}
}  // namespace

// A 14-byte file header is followed by an info header whose own size, read at offset 14, selects
// the layout. The minimum of 26 bytes covers the file header plus the smallest, 12-byte, info
// header.
bool decode_bmp(const uint8_t* data, size_t size, Bitmap& out, std::string* error) {
  if (!data || size < 14 + 12) return fail(error, "not a BMP file (too short)");
  if (data[0] != 'B' || data[1] != 'M') return fail(error, "not a BMP file");
  uint32_t offset = le32(data + 10);
  uint32_t hsize = le32(data + 14);
  long long w = 0, h = 0;
  int bpp = 0;
  uint32_t compression = 0, colors_used = 0;
  size_t palette_at = 14 + static_cast<size_t>(hsize);
  int palette_entry = 4;
  if (hsize == 12) {  // the old OS/2 header
    w = le16(data + 18);
    h = static_cast<int16_t>(le16(data + 20));
    if (le16(data + 22) != 1) return fail(error, "BMP: bad plane count");
    bpp = le16(data + 24);
    palette_entry = 3;
  } else if (hsize >= 40 && hsize <= 256) {
    if (size < 14 + 40) return fail(error, "BMP: truncated header");
    w = static_cast<int32_t>(le32(data + 18));
    h = static_cast<int32_t>(le32(data + 22));
    if (le16(data + 26) != 1) return fail(error, "BMP: bad plane count");
    bpp = le16(data + 28);
    compression = le32(data + 30);
    colors_used = le32(data + 46);
  } else {
    return fail(error, "BMP: unknown header size");
  }
  if (compression != 0) return fail(error, "BMP: compressed files are not supported");
  if (bpp != 24 && bpp != 8 && bpp != 32) return fail(error, "BMP: unsupported bit depth " + std::to_string(bpp));
  // A negative height marks rows stored top to bottom; otherwise the bottom row comes first. w and
  // h are long long, so w * h cannot overflow once both sides are within kMaxSide.
  bool top_down = h < 0;
  if (top_down) h = -h;
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || w * h > kMaxPixels)
    return fail(error, "BMP: bad dimensions");

  std::vector<Color> palette;
  if (bpp == 8) {
    // colors_used of 0 means a full 256-entry palette. The palette is always sized to 256 with
    // black beyond n, so any index byte maps to a colour.
    size_t n = colors_used == 0 ? 256 : colors_used;
    if (n > 256) return fail(error, "BMP: bad palette size");
    // Dividing rather than multiplying keeps the space check free of overflow.
    if (palette_at > size || (size - palette_at) / palette_entry < n) return fail(error, "BMP: truncated palette");
    palette.resize(256, colors::black);
    for (size_t i = 0; i < n; ++i) {
      const uint8_t* p = data + palette_at + i * palette_entry;
      // Palette entries are stored blue, green, red, followed by an unused byte in the 4-byte
      // form.
      palette[i] = rgb(p[2], p[1], p[0]);
    }
  }
  // Rows are padded to a multiple of 4 bytes: width 10 at 24 bpp is 30 bytes, and (240 + 31) / 32
  // * 4 gives 32.
  size_t stride = ((static_cast<size_t>(w) * bpp + 31) / 32) * 4;
  size_t need = stride * static_cast<size_t>(h);
  // Checking offset > size first guarantees that size - offset cannot wrap below zero.
  if (offset < 14 + 12 || offset > size || size - offset < need) return fail(error, "BMP: truncated pixel data");

  Bitmap bmp(static_cast<int>(w), static_cast<int>(h));
  for (int y = 0; y < h; ++y) {
    // For a bottom-up file, output row 0 is read from the last stored row.
    int src_row = top_down ? y : static_cast<int>(h) - 1 - y;
    const uint8_t* s = data + offset + static_cast<size_t>(src_row) * stride;
    uint8_t* d = bmp.row(y);
    if (bpp == 24) {
      std::memcpy(d, s, static_cast<size_t>(w) * 3);
    } else if (bpp == 32) {
      for (int x = 0; x < w; ++x) {
        // In 32-bit pixels the fourth byte is dropped.
        d[x * 3] = s[x * 4];
        d[x * 3 + 1] = s[x * 4 + 1];
        d[x * 3 + 2] = s[x * 4 + 2];
      }
    } else {
      for (int x = 0; x < w; ++x) {
        Color c = palette[s[x]];
        d[x * 3] = static_cast<uint8_t>(blue_of(c));
        d[x * 3 + 1] = static_cast<uint8_t>(green_of(c));
        d[x * 3 + 2] = static_cast<uint8_t>(red_of(c));
      }
    }
  }
  adopt_pixels(out, std::move(bmp));
  return true;
}

bool load_bmp(const std::filesystem::path& path, Bitmap& out, std::string* error) {
  return load_with(decode_bmp, path, out, error);
}

// Writes an uncompressed 24-bit BMP with a 54-byte header (14 + 40) and a positive height, so rows
// go out bottom row first. The stride rounds up to 4 bytes: width 10 gives 30, and (30 + 3) & ~3
// gives 32.
bool save_bmp(const std::filesystem::path& path, const Bitmap& bmp, std::string* error) {
  if (bmp.empty()) return fail(error, "cannot save an empty picture");
  size_t stride = (static_cast<size_t>(bmp.width()) * 3 + 3) & ~size_t(3);
  size_t image = stride * bmp.height();
  std::string s;
  s.reserve(54 + image);
  s += "BM";
  put32(s, static_cast<uint32_t>(54 + image));
  put32(s, 0);
  put32(s, 54);
  put32(s, 40);
  put32(s, static_cast<uint32_t>(bmp.width()));
  put32(s, static_cast<uint32_t>(bmp.height()));
  put16(s, 1);
  put16(s, 24);
  put32(s, 0);
  put32(s, static_cast<uint32_t>(image));
  put32(s, 3780);  // 96 DPI
  put32(s, 3780);
  // Colours used and important are 0, which suits a file without a palette.
  put32(s, 0);
  put32(s, 0);
  std::string pad(stride - static_cast<size_t>(bmp.width()) * 3, '\0');
  for (int y = bmp.height() - 1; y >= 0; --y) {
    s.append(reinterpret_cast<const char*>(bmp.row(y)), bmp.stride());
    s += pad;
  }
  return write_file_atomic(path, s, error);
}

// ---- JPEG ----------------------------------------------------------------------
// libjpeg reports fatal errors through error_exit, which must not return; we jump
// back to the caller. Only plain C state lives between setjmp and the jump.

namespace {

// mgr must stay the first member: libjpeg keeps a pointer to it, and jpeg_error_exit casts that
// pointer back to the whole JpegError.
struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// The message is formatted before jumping, so decode_jpeg and save_jpeg can quote it.
void jpeg_error_exit(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<JpegError*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->message);
  std::longjmp(err->jump, 1);
}

// Warnings are ignored except running out of data: a cut-off file is an error,
// not a picture with a grey bottom.
void jpeg_warning(j_common_ptr cinfo, int level) {
  // Negative levels are libjpeg warnings. Turning JWRN_JPEG_EOF into error_exit makes a truncated
  // file fail.
  if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF) cinfo->err->error_exit(cinfo);
}

struct DecodeJob {
  const uint8_t* data;
  size_t size;
  std::vector<uint8_t>* pixels;  // sized before any decoding step that can fail
  int w, h;
};

// Returns 0 on success, 1 on a libjpeg error, 2 for a picture we refuse.
int run_decode(DecodeJob& job, JpegError& err) {
  // Zeroed first, because the jump path calls jpeg_destroy_decompress even if the error comes
  // before jpeg_create_decompress has filled the struct.
  jpeg_decompress_struct cinfo;
  std::memset(&cinfo, 0, sizeof cinfo);
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = jpeg_error_exit;
  err.mgr.emit_message = jpeg_warning;
  // setjmp returns 0 on the first pass; a later longjmp from jpeg_error_exit comes back here with
  // 1.
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return 1;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, job.data, static_cast<unsigned long>(job.size));
  jpeg_read_header(&cinfo, TRUE);
  // Set between reading the header and starting decompression, so libjpeg writes pixels directly
  // in the Bitmap's blue, green, red order.
  cinfo.out_color_space = JCS_EXT_BGR;
  jpeg_start_decompress(&cinfo);
  long long w = cinfo.output_width, h = cinfo.output_height;
  // The row arithmetic below assumes exactly 3 bytes per pixel; anything else returns 2, which
  // decode_jpeg reports as an unsupported picture.
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || w * h > kMaxPixels || cinfo.output_components != 3) {
    jpeg_destroy_decompress(&cinfo);
    return 2;
  }
  job.w = static_cast<int>(w);
  job.h = static_cast<int>(h);
  job.pixels->resize(static_cast<size_t>(w) * h * 3);
  while (cinfo.output_scanline < cinfo.output_height) {
    // jpeg_read_scanlines advances output_scanline, so each row lands w * 3 bytes after the
    // previous one, packed without padding.
    JSAMPROW row = job.pixels->data() + static_cast<size_t>(cinfo.output_scanline) * w * 3;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return 0;
}

struct EncodeJob {
  const Bitmap* bmp;
  int quality;
  std::string* out;
};

// Collects the compressed bytes in a string owned by the caller.
struct StringDest {
  jpeg_destination_mgr pub;
  std::string* out;
  JOCTET buf[16384];
};

// The three callbacks share buf. init points libjpeg at it, empty is called when it is full and
// appends all of it, and term appends the filled part. For 40000 bytes that means two full flushes
// of 16384, then 7232 at the end.
void dest_init(j_compress_ptr cinfo) {
  auto* d = reinterpret_cast<StringDest*>(cinfo->dest);
  d->pub.next_output_byte = d->buf;
  d->pub.free_in_buffer = sizeof d->buf;
}

boolean dest_empty(j_compress_ptr cinfo) {
  auto* d = reinterpret_cast<StringDest*>(cinfo->dest);
  d->out->append(reinterpret_cast<const char*>(d->buf), sizeof d->buf);
  d->pub.next_output_byte = d->buf;
  d->pub.free_in_buffer = sizeof d->buf;
  return TRUE;
}

void dest_term(j_compress_ptr cinfo) {
  auto* d = reinterpret_cast<StringDest*>(cinfo->dest);
  d->out->append(reinterpret_cast<const char*>(d->buf), sizeof d->buf - d->pub.free_in_buffer);
}

// dest and its buffer belong to save_jpeg; this function only installs the callbacks and the
// target string.
int run_encode(EncodeJob& job, JpegError& err, StringDest* dest) {
  jpeg_compress_struct cinfo;
  std::memset(&cinfo, 0, sizeof cinfo);
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = jpeg_error_exit;
  err.mgr.emit_message = jpeg_warning;
  if (setjmp(err.jump)) {
    jpeg_destroy_compress(&cinfo);
    return 1;
  }
  jpeg_create_compress(&cinfo);
  dest->pub.init_destination = dest_init;
  dest->pub.empty_output_buffer = dest_empty;
  dest->pub.term_destination = dest_term;
  dest->out = job.out;
  cinfo.dest = &dest->pub;
  cinfo.image_width = static_cast<JDIMENSION>(job.bmp->width());
  cinfo.image_height = static_cast<JDIMENSION>(job.bmp->height());
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_EXT_BGR;
  jpeg_set_defaults(&cinfo);
  // save_jpeg has already clamped quality to 1..100; TRUE asks libjpeg for baseline-compatible
  // tables.
  jpeg_set_quality(&cinfo, job.quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    // libjpeg's row type is non-const, hence the const_cast.
    JSAMPROW row = const_cast<uint8_t*>(job.bmp->row(static_cast<int>(cinfo.next_scanline)));
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return 0;
}

}  // namespace

bool decode_jpeg(const uint8_t* data, size_t size, Bitmap& out, std::string* error) {
  // Only an obviously short input is refused here; libjpeg validates everything else.
  if (!data || size < 4) return fail(error, "not a JPEG file (too short)");
  std::vector<uint8_t> pixels;
  DecodeJob job{data, size, &pixels, 0, 0};
  JpegError err{};
  int r = run_decode(job, err);
  if (r == 1) return fail(error, std::string("JPEG: ") + err.message);
  if (r == 2) return fail(error, "JPEG: unsupported picture");
  Bitmap bmp(job.w, job.h);
  // The decoded rows are packed, so they are copied into the new Bitmap in one block.
  std::memcpy(bmp.data(), pixels.data(), pixels.size());
  adopt_pixels(out, std::move(bmp));
  return true;
}

bool load_jpeg(const std::filesystem::path& path, Bitmap& out, std::string* error) {
  return load_with(decode_jpeg, path, out, error);
}

bool save_jpeg(const std::filesystem::path& path, const Bitmap& bmp, int quality, std::string* error) {
  if (bmp.empty()) return fail(error, "cannot save an empty picture");
  std::string bytes;
  // Quality is clamped to 1..100: 0 becomes 1, and 150 becomes 100.
  EncodeJob job{&bmp, quality < 1 ? 1 : (quality > 100 ? 100 : quality), &bytes};
  JpegError err{};
  auto dest = std::make_unique<StringDest>();
  int r = run_encode(job, err, dest.get());
  if (r != 0) return fail(error, std::string("JPEG: ") + err.message);
  return write_file_atomic(path, bytes, error);
}

// The extension is lowered so ".JPG" and ".Bmp" are matched. The content itself is not examined,
// so a JPEG file named .bmp fails in decode_bmp with "not a BMP file".
bool load_image(const std::filesystem::path& path, Bitmap& out, std::string* error) {
  std::string ext = path.extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ext == ".bmp") return load_bmp(path, out, error);
  if (ext == ".jpg" || ext == ".jpeg") return load_jpeg(path, out, error);
  return fail(error, "unknown picture type: " + path.string());
}
