/*
 * Tests reading and writing BMP and JPEG pictures in a per-process temporary folder. Helpers make
 * a patterned or a smooth bitmap, compare pixels, read a file's bytes, and build a small 8-bit
 * palette BMP by hand so single header fields can be set. The tests round-trip both formats and
 * decode palette BMPs stored either way up. They feed cut, altered and random bytes to decode_bmp
 * and decode_jpeg, which must report failure instead of crashing. They also check that saves
 * replace files whole and leave no temporary files when they fail.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/image_io.h"

namespace {

namespace fs = std::filesystem;

class ImageFiles : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("wrendle-img-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

Bitmap pattern(int w, int h) {
  Bitmap b(w, h);
  // Each channel mixes x and y differently, so a swapped or shifted row or column changes the
  // picture and the comparison catches it.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.set_pixel(x, y, rgb(x * 37 + y, y * 53 + 7, (x ^ y) * 29));
  return b;
}

// A smooth picture that JPEG keeps close.
Bitmap gradient(int w, int h) {
  Bitmap b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.set_pixel(x, y, rgb(x * 255 / w, y * 255 / h, 128));
  return b;
}

bool same_pixels(const Bitmap& a, const Bitmap& b) {
  if (a.width() != b.width() || a.height() != b.height()) return false;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) return false;
  return true;
}

std::vector<uint8_t> file_bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void put32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
  // Writes x low byte first into the four bytes from at onward; the caller must leave room for all
  // four.
  for (int i = 0; i < 4; ++i) v[at + i] = static_cast<uint8_t>(x >> (8 * i));
}

// An 8-bit palette BMP, 3 x 2, written by hand.
std::vector<uint8_t> palette_bmp(bool top_down) {
  // A 3-pixel row at one byte a pixel is padded to 4 bytes; the file is 14 + 40 + 3 * 4 + 4 * 2 =
  // 74 bytes.
  const int w = 3, h = 2, stride = 4, colours = 3;
  std::vector<uint8_t> v(14 + 40 + colours * 4 + stride * h, 0);
  v[0] = 'B', v[1] = 'M';
  put32(v, 2, static_cast<uint32_t>(v.size()));
  // Pixel data starts after the 14-byte file header, the 40-byte info header and three 4-byte
  // palette entries, at offset 66.
  put32(v, 10, 14 + 40 + colours * 4);
  put32(v, 14, 40);
  put32(v, 18, w);
  // A negative height marks rows stored top row first; a positive height means the bottom row
  // comes first.
  put32(v, 22, static_cast<uint32_t>(top_down ? -h : h));
  // Offset 26 holds one plane, 28 the 8 bits per pixel, and 46 the number of palette entries used.
  v[26] = 1;
  v[28] = 8;
  put32(v, 46, colours);
  const uint8_t pal[colours][4] = {{0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}};  // B,G,R: red, lime, blue
  for (int i = 0; i < colours; ++i)
    for (int k = 0; k < 4; ++k) v[54 + i * 4 + k] = pal[i][k];
  // Top row: red lime blue; bottom row: blue blue red.
  const uint8_t rows[2][3] = {{0, 1, 2}, {2, 2, 0}};
  size_t px = 54 + colours * 4;
  for (int r = 0; r < h; ++r) {
    // In a bottom-up file picture row 0 is the last stored row, so r = 0 goes to file row 1.
    int file_row = top_down ? r : h - 1 - r;
    for (int x = 0; x < w; ++x) v[px + file_row * stride + x] = rows[r][x];
  }
  return v;
}

TEST_F(ImageFiles, BmpRoundTripKeepsEveryPixel) {
  for (int w : {1, 2, 3, 4, 5, 17}) {
    Bitmap b = pattern(w, 3);
    fs::path p = dir_ / "rt.bmp";
    ASSERT_TRUE(save_bmp(p, b));
    // Rows are three bytes a pixel, padded to four; for w = 5 that is (15 + 3) / 4 * 4 = 16, so 54
    // + 16 * 3 = 102 bytes with no palette.
    EXPECT_EQ(fs::file_size(p), 54u + ((w * 3 + 3) / 4 * 4) * 3u);
    Bitmap back;
    std::string err;
    ASSERT_TRUE(load_bmp(p, back, &err)) << err;
    EXPECT_TRUE(same_pixels(b, back)) << "width " << w;
    Bitmap via_ext;
    // load_image must pick the BMP reader from the .bmp name and give the same pixels.
    ASSERT_TRUE(load_image(p, via_ext));
    EXPECT_TRUE(same_pixels(b, via_ext));
  }
}

TEST_F(ImageFiles, BmpPaletteBottomUpAndTopDown) {
  for (bool top_down : {false, true}) {
    auto bytes = palette_bmp(top_down);
    Bitmap b;
    std::string err;
    ASSERT_TRUE(decode_bmp(bytes.data(), bytes.size(), b, &err)) << err;
    ASSERT_EQ(b.width(), 3);
    ASSERT_EQ(b.height(), 2);
    // Both layouts must decode to the same picture, with palette entries 0, 1 and 2 giving red,
    // lime and blue.
    EXPECT_EQ(b.pixel(0, 0), colors::red);
    EXPECT_EQ(b.pixel(1, 0), colors::lime);
    EXPECT_EQ(b.pixel(2, 0), colors::blue);
    EXPECT_EQ(b.pixel(0, 1), colors::blue);
    EXPECT_EQ(b.pixel(2, 1), colors::red);
  }
}

TEST_F(ImageFiles, DamagedBmpIsAnErrorNotACrash) {
  fs::path p = dir_ / "ok.bmp";
  ASSERT_TRUE(save_bmp(p, pattern(5, 4)));
  const std::vector<uint8_t> good = file_bytes(p);
  struct Damage {
    const char* name;
    size_t at;
    uint32_t value;
  };
  const Damage damages[] = {
      {"magic", 0, 0x00004D42 ^ 0x1},  {"header size", 14, 7},      {"zero width", 18, 0},
      {"negative width", 18, 0xFFFFFFFB}, {"huge height", 22, 0x7FFFFFFF}, {"zero height", 22, 0},
      {"bit depth 16", 28, 16},        {"bit depth 1", 28, 1},       {"compressed", 30, 1},
      {"offset past the end", 10, 0x7FFFFFFF}, {"offset inside the header", 10, 2},
  };
  for (const auto& d : damages) {
    auto bad = good;
    // The bit depth field is two bytes wide; put32 would also overwrite the compression field at
    // offset 30, so only two bytes are written.
    if (std::string(d.name) == "bit depth 16" || std::string(d.name) == "bit depth 1")
      bad[d.at] = static_cast<uint8_t>(d.value), bad[d.at + 1] = 0;
    else
      put32(bad, d.at, d.value);
    Bitmap b;
    std::string err;
    EXPECT_FALSE(decode_bmp(bad.data(), bad.size(), b, &err)) << d.name;
    EXPECT_FALSE(err.empty()) << d.name;
  }
  // Every cut-off length fails.
  for (size_t n = 0; n < good.size(); ++n) {
    Bitmap b;
    EXPECT_FALSE(decode_bmp(good.data(), n, b)) << "length " << n;
  }
  auto pal = palette_bmp(false);
  put32(pal, 46, 300);  // more palette entries than 8 bits can index
  Bitmap b;
  EXPECT_FALSE(decode_bmp(pal.data(), pal.size(), b));
  // A null pointer with zero length must fail rather than be read.
  EXPECT_FALSE(decode_bmp(nullptr, 0, b));

  std::string err;
  EXPECT_FALSE(load_bmp(dir_ / "missing.bmp", b, &err));
  EXPECT_NE(err.find("missing.bmp"), std::string::npos);
  // A .gif name that does not exist must fail.
  EXPECT_FALSE(load_image(dir_ / "picture.gif", b));
  EXPECT_FALSE(load_bmp(dir_, b)) << "a folder is not a picture";
}

TEST_F(ImageFiles, JpegRoundTripAndQuality) {
  Bitmap g = gradient(64, 48);
  // lo uses a capital ".JPG", so load_image below must match the extension without regard to case.
  fs::path hi = dir_ / "hi.jpg", lo = dir_ / "lo.JPG";
  ASSERT_TRUE(save_jpeg(hi, g, 95));
  ASSERT_TRUE(save_jpeg(lo, pattern(64, 48), 10));
  ASSERT_TRUE(save_jpeg(dir_ / "lo95.jpg", pattern(64, 48), 95));
  // The same busy pattern must give a smaller file at quality 10 than at 95.
  EXPECT_LT(fs::file_size(lo), fs::file_size(dir_ / "lo95.jpg"));

  Bitmap back;
  std::string err;
  ASSERT_TRUE(load_jpeg(hi, back, &err)) << err;
  ASSERT_EQ(back.width(), 64);
  ASSERT_EQ(back.height(), 48);
  long long total = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) {
      Color a = g.pixel(x, y), b = back.pixel(x, y);
      total += std::abs(red_of(a) - red_of(b)) + std::abs(green_of(a) - green_of(b)) + std::abs(blue_of(a) - blue_of(b));
    }
  // total / (64 * 48 * 3) is the mean absolute error per channel, in integer division; at quality
  // 95 on the gradient it must be under 3.
  EXPECT_LT(total / (64 * 48 * 3), 3) << "mean error per channel";
  Bitmap by_ext;
  EXPECT_TRUE(load_image(lo, by_ext));
  EXPECT_EQ(by_ext.width(), 64);
}

TEST_F(ImageFiles, DamagedJpegIsAnErrorNotACrash) {
  fs::path p = dir_ / "ok.jpg";
  ASSERT_TRUE(save_jpeg(p, gradient(40, 40), 80));
  const auto good = file_bytes(p);
  Bitmap b;
  // Cut points run from empty and two bytes through a third, a half and all but the last ten
  // bytes; each must fail.
  for (size_t n : {size_t(0), size_t(2), size_t(20), good.size() / 3, good.size() / 2, good.size() - 10}) {
    std::string err;
    EXPECT_FALSE(decode_jpeg(good.data(), n, b, &err)) << "cut at " << n;
  }
  std::vector<uint8_t> garbage(500);
  // A fixed byte sequence, i * 7 + 3 kept to a byte, with no picture in it.
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<uint8_t>(i * 7 + 3);
  EXPECT_FALSE(decode_jpeg(garbage.data(), garbage.size(), b));
  auto flipped = good;
  // XORs every third byte from 2 to 199 with 0x5A.
  for (size_t i = 2; i < 200 && i < flipped.size(); i += 3) flipped[i] ^= 0x5A;
  decode_jpeg(flipped.data(), flipped.size(), b);  // may or may not decode; must not crash
  std::string err;
  EXPECT_FALSE(load_jpeg(dir_ / "missing.jpg", b, &err));
  EXPECT_FALSE(err.empty());
  // A BMP under a .jpg name is not a picture of that type.
  ASSERT_TRUE(save_bmp(dir_ / "x.bmp", gradient(4, 4)));
  auto bmp = file_bytes(dir_ / "x.bmp");
  EXPECT_FALSE(decode_jpeg(bmp.data(), bmp.size(), b));
}

// Deterministic byte damage over both readers; the sanitizers catch any stray access.
TEST_F(ImageFiles, RandomDamageNeverCrashes) {
  ASSERT_TRUE(save_bmp(dir_ / "a.bmp", pattern(7, 5)));
  ASSERT_TRUE(save_jpeg(dir_ / "a.jpg", gradient(24, 16), 70));
  const auto bmp = file_bytes(dir_ / "a.bmp"), jpg = file_bytes(dir_ / "a.jpg");
  const auto pal = palette_bmp(true);
  uint32_t seed = 12345;
  // A linear congruential generator with fixed constants and seed, so every run damages the same
  // bytes in the same way.
  auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  for (int round = 0; round < 400; ++round) {
    for (const auto* original : {&bmp, &jpg, &pal}) {
      auto bytes = *original;
      // Each round overwrites 1 to 4 bytes, and one round in four also cuts the data to a shorter
      // random length, possibly zero.
      int hits = 1 + static_cast<int>(next() % 4);
      for (int h = 0; h < hits; ++h) bytes[next() % bytes.size()] = static_cast<uint8_t>(next() >> 24);
      if (next() % 4 == 0) bytes.resize(next() % bytes.size());
      Bitmap b;
      bool ok = original == &jpg ? decode_jpeg(bytes.data(), bytes.size(), b)
                                 : decode_bmp(bytes.data(), bytes.size(), b);
      // Success and a non-empty bitmap must agree: the bitmap is fresh each time, so a failed
      // decode must leave it empty.
      EXPECT_EQ(ok, !b.empty());
    }
  }
}

TEST_F(ImageFiles, SavingReplacesAtomicallyAndFailsCleanly) {
  fs::path p = dir_ / "shot.bmp";
  ASSERT_TRUE(save_bmp(p, pattern(3, 3)));
  // Saving a different size over an existing file replaces it; loading back gives the new width of
  // 6.
  ASSERT_TRUE(save_bmp(p, pattern(6, 2)));
  Bitmap b;
  ASSERT_TRUE(load_bmp(p, b));
  EXPECT_EQ(b.width(), 6);
  std::string err;
  EXPECT_FALSE(save_bmp(dir_ / "no-such-folder" / "x.bmp", b, &err));
  EXPECT_FALSE(err.empty());
  EXPECT_FALSE(save_jpeg(dir_ / "no-such-folder" / "x.jpg", b, 80));
  // An empty bitmap cannot be saved.
  EXPECT_FALSE(save_bmp(p, Bitmap()));
  // Only shot.bmp may remain after the three failed saves.
  int files = 0;
  for (auto& e : fs::directory_iterator(dir_)) files += e.is_regular_file();
  EXPECT_EQ(files, 1) << "no temporary files left behind";
}

}  // namespace
