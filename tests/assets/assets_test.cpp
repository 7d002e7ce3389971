// The generated pictures, sounds, tunes and lists against the manifest and the
// rules the game relies on (see-through colours, recolouring keys, layouts).
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One manifest row. Empty width, height and frame cells become 0, and key holds the kind of
// see-through rule the picture checks branch on. stem() drops folder and extension, so
// "cg/star0.bmp" gives "star0".
struct Entry {
  std::string path, group, format, key;
  int w = 0, h = 0, frames = 0;
  std::string stem() const { return fs::path(path).stem().string(); }
};

// Asset paths resolve against the folder of the running test binary, found through the
// /proc/self/exe link. If that link cannot be read, the current working directory stands in.
fs::path build_dir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path() : exe.parent_path();
}

// Parses the manifest on the first call only; every test walks the same vector after that.
const std::vector<Entry>& manifest() {
  static const std::vector<Entry> entries = [] {
    std::vector<Entry> out;
    // If the manifest cannot be opened, no rows are read and the list stays empty, which the
    // row-count test reports.
    std::ifstream in(WRENDLE_ASSET_MANIFEST);
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
      std::vector<std::string> c;
      std::string cell;
      std::istringstream ls(line);
      while (std::getline(ls, cell, '\t')) c.push_back(cell);
      // Short rows are padded to eight cells so that c[6] is always in range; missing trailing
      // cells simply read as empty.
      c.resize(8);
      Entry e;
      e.path = c[0];
      e.group = c[1];
      e.format = c[2];
      // An empty cell means "not given" and becomes 0. A non-numeric cell makes std::stoi throw
      // instead.
      e.w = c[3].empty() ? 0 : std::stoi(c[3]);
      e.h = c[4].empty() ? 0 : std::stoi(c[4]);
      e.frames = c[5].empty() ? 0 : std::stoi(c[5]);
      e.key = c[6];
      out.push_back(e);
    }
    return out;
  }();
  return entries;
}

// Reads the whole file as bytes. A missing file gives an empty vector, which every decoder below
// rejects through its size check.
std::vector<uint8_t> read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Little-endian read at offset o; the bytes 36 00 00 00 give 54. The caller keeps o + 3 inside d.
uint32_t le32(const std::vector<uint8_t>& d, size_t o) {
  return d[o] | (d[o + 1] << 8) | (d[o + 2] << 16) | (static_cast<uint32_t>(d[o + 3]) << 24);
}
uint16_t le16(const std::vector<uint8_t>& d, size_t o) { return static_cast<uint16_t>(d[o] | (d[o + 1] << 8)); }

using Rgb = std::array<uint8_t, 3>;
// The colour every picture check counts as the see-through key.
constexpr Rgb KEY{255, 0, 255};
constexpr Rgb WHITE{255, 255, 255};

// A small reader that accepts only what the game needs: uncompressed 24-bit.
struct Picture {
  int w = 0, h = 0;
  std::vector<Rgb> px;  // top row first
  // Row-major lookup (index y * w + x) with no bounds check, so callers stay inside w by h.
  Rgb at(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
};

// Reads the fixed BMP header fields: the pixel-data offset at 10, width and height at 18 and 22,
// bits per pixel at 28 and compression at 30. Anything other than uncompressed 24-bit is refused
// with a reason in why.
bool decode_bmp(const fs::path& p, Picture& out, std::string& why) {
  auto d = read_file(p);
  if (d.size() < 54 || d[0] != 'B' || d[1] != 'M') { why = "not a BMP"; return false; }
  uint32_t off = le32(d, 10);
  int32_t w = static_cast<int32_t>(le32(d, 18)), h = static_cast<int32_t>(le32(d, 22));
  if (le16(d, 28) != 24) { why = "not 24-bit"; return false; }
  if (le32(d, 30) != 0) { why = "compressed"; return false; }
  // A negative height means the rows are stored top first. Otherwise the stored rows run
  // bottom-up, and picture row y comes from stored row h - 1 - y.
  bool top_down = h < 0;
  h = std::abs(h);
  // Each stored row is padded to a multiple of four bytes: a width of 5 needs 15 bytes, stored as
  // 16.
  size_t stride = (static_cast<size_t>(w) * 3 + 3) & ~size_t{3};
  // Refuses a zero or negative width, and pixel data that would run past the end of the file.
  if (w <= 0 || off + stride * h > d.size()) { why = "truncated"; return false; }
  out.w = w;
  out.h = h;
  out.px.resize(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    size_t row = off + stride * static_cast<size_t>(top_down ? y : h - 1 - y);
    // BMP stores each pixel as blue, green, red; it is reordered here to RGB.
    for (int x = 0; x < w; ++x) out.px[static_cast<size_t>(y) * w + x] = {d[row + x * 3 + 2], d[row + x * 3 + 1], d[row + x * 3]};
  }
  return true;
}

// Several checks look at the same pictures; read each file once.
bool read_bmp(const fs::path& p, Picture& out, std::string& why) {
  // The cache is keyed by the path string, and only successful decodes are stored, so a broken
  // file is decoded and rejected again on each call.
  static std::map<std::string, Picture> cache;
  auto it = cache.find(p.string());
  if (it == cache.end()) {
    Picture pic;
    if (!decode_bmp(p, pic, why)) return false;
    it = cache.emplace(p.string(), std::move(pic)).first;
  }
  // Each caller gets its own copy of the cached picture.
  out = it->second;
  return true;
}

// Baseline JPEG: the start marker and a frame header with the size.
bool jpeg_size(const fs::path& p, int& w, int& h) {
  // Walks the segments after the FF D8 start marker. Each segment is FF, a marker byte and a
  // big-endian length that counts the two length bytes, so the next segment starts at i + 2 + len.
  auto d = read_file(p);
  if (d.size() < 4 || d[0] != 0xFF || d[1] != 0xD8) return false;
  size_t i = 2;
  while (i + 9 < d.size()) {
    // A byte other than FF where a segment should begin ends the walk as a failure.
    if (d[i] != 0xFF) return false;
    uint8_t marker = d[i + 1];
    size_t len = (d[i + 2] << 8) | d[i + 3];
    // The SOF0 and SOF1 frame headers hold the precision at i + 4, then the height and then the
    // width, both big-endian.
    if (marker == 0xC0 || marker == 0xC1) {
      h = (d[i + 5] << 8) | d[i + 6];
      w = (d[i + 7] << 8) | d[i + 8];
      // Success also requires the FF D9 end marker as the last two bytes, so a truncated file
      // fails even though w and h were already set.
      return d[d.size() - 2] == 0xFF && d[d.size() - 1] == 0xD9;
    }
    i += 2 + len;
  }
  return false;
}

// The format tag 1 is plain PCM. The samples are always read as 16-bit, whatever bits says.
struct Wav {
  int rate = 0, channels = 0, bits = 0, format = 0;
  std::vector<int16_t> samples;
};

// Walks the RIFF chunks that follow the 12-byte RIFF/WAVE header until the data chunk is reached.
bool read_wav(const fs::path& p, Wav& out, std::string& why) {
  auto d = read_file(p);
  if (d.size() < 12 || std::string(d.begin(), d.begin() + 4) != "RIFF" || std::string(d.begin() + 8, d.begin() + 12) != "WAVE") {
    why = "not RIFF/WAVE";
    return false;
  }
  size_t i = 12;
  bool fmt = false;
  while (i + 8 <= d.size()) {
    std::string id(d.begin() + static_cast<long>(i), d.begin() + static_cast<long>(i) + 4);
    uint32_t len = le32(d, i + 4);
    // A chunk whose stated length overruns the file is rejected rather than read short.
    if (i + 8 + len > d.size()) { why = "chunk runs past the end"; return false; }
    if (id == "fmt ") {
      // The fmt chunk body holds the format tag, channel count, sample rate, byte rate and block
      // align, then the bits per sample at body offset 14 (i + 22).
      out.format = le16(d, i + 8);
      out.channels = le16(d, i + 10);
      out.rate = static_cast<int>(le32(d, i + 12));
      out.bits = le16(d, i + 22);
      fmt = true;
    } else if (id == "data") {
      // The sample layout is only known once fmt has been seen, so a data chunk that comes first
      // fails.
      if (!fmt) { why = "data before fmt"; return false; }
      // len / 2 signed little-endian samples are read; an odd trailing byte is ignored.
      out.samples.resize(len / 2);
      for (size_t k = 0; k < out.samples.size(); ++k) out.samples[k] = static_cast<int16_t>(le16(d, i + 8 + k * 2));
      return true;
    }
    // RIFF pads odd-length chunks to an even size, so a 7-byte chunk moves the walk to i + 16.
    i += 8 + len + (len & 1);
  }
  why = "no data chunk";
  return false;
}

// MPEG-1/2 layer III frame length from its header, 0 when the header is invalid.
size_t mp3_frame_length(const std::vector<uint8_t>& d, size_t i) {
  // A frame header starts with eleven set bits: the byte FF, then the top three bits of the next
  // byte.
  if (i + 4 > d.size() || d[i] != 0xFF || (d[i + 1] & 0xE0) != 0xE0) return 0;
  int version = (d[i + 1] >> 3) & 3;  // 3 = MPEG-1, 2 = MPEG-2, 0 = MPEG-2.5
  int layer = (d[i + 1] >> 1) & 3;    // 1 = layer III
  int bitrate_index = d[i + 2] >> 4, rate_index = (d[i + 2] >> 2) & 3, padding = (d[i + 2] >> 1) & 1;
  // Refuses the reserved version, any layer other than III, the free and bad bitrate indices, and
  // the reserved sample-rate index.
  if (version == 1 || layer != 1 || bitrate_index == 0 || bitrate_index == 15 || rate_index == 3) return 0;
  static const int v1[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
  static const int v2[] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
  static const int rates[3][3] = {{11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}};
  int kbps = version == 3 ? v1[bitrate_index] : v2[bitrate_index];
  // MPEG-1 takes its own rate row. MPEG-2 and 2.5 index rates by version, and the reserved row 1
  // is never reached because version 1 was refused above.
  int rate = version == 3 ? std::array<int, 3>{44100, 48000, 32000}[rate_index] : rates[version][rate_index];
  int coef = version == 3 ? 144 : 72;
  // Layer III frame bytes are coef * bitrate / sample rate, plus the padding byte. MPEG-1 at 128
  // kbps and 44100 Hz gives 144 * 128000 / 44100 = 417, or 418 when padded.
  return static_cast<size_t>(coef * kbps * 1000 / rate + padding);
}

// A trailing carriage return is stripped, so CRLF and LF files give equal lines. A last line
// without a newline is still returned.
std::vector<std::string> read_lines(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
  }
  return out;
}

// Counts code points by lead byte: below 0x80 is one byte, 110xxxxx two, 1110xxxx three, 11110xxx
// four. "aé" (61 C3 A9) counts 2. A stray continuation byte or a sequence cut off by the end stops
// the count early with valid false. A bad continuation byte clears valid but counting goes on.
size_t utf8_length(const std::string& s, bool& valid) {
  size_t n = 0;
  valid = true;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) { valid = false; return n; }
    for (int k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) valid = false;
    i += len;
    ++n;
  }
  return n;
}

fs::path file_of(const Entry& e) { return build_dir() / e.path; }

// A strip whose backdrop is white is marked by the "white" key in the manifest.
bool is_sprite_strip(const Entry& e) { return e.key == "white"; }

// True when some pure-white pixel of the frame cannot reach the frame's edge
// through white: it would punch a hole into the figure.
bool white_hole(const Picture& pic, int x0, int fw) {
  // Flood-fills pure white, four-connected, from every border pixel of the frame spanning x0 to x0
  // + fw - 1. Any white pixel left unreached is walled in; a black ring around a white centre
  // returns true. seen is indexed within the frame, as y * fw + x.
  std::vector<uint8_t> seen(static_cast<size_t>(fw) * pic.h, 0);
  std::vector<std::pair<int, int>> stack;
  auto white = [&](int x, int y) { return pic.at(x0 + x, y) == WHITE; };
  for (int x = 0; x < fw; ++x)
    for (int y : {0, pic.h - 1}) stack.push_back({x, y});
  for (int y = 0; y < pic.h; ++y)
    for (int x : {0, fw - 1}) stack.push_back({x, y});
  while (!stack.empty()) {
    auto [x, y] = stack.back();
    stack.pop_back();
    // Neighbours are pushed without checks; those outside the frame are dropped here when popped.
    if (x < 0 || y < 0 || x >= fw || y >= pic.h) continue;
    size_t k = static_cast<size_t>(y) * fw + x;
    if (seen[k] || !white(x, y)) continue;
    seen[k] = 1;
    stack.push_back({x + 1, y});
    stack.push_back({x - 1, y});
    stack.push_back({x, y + 1});
    stack.push_back({x, y - 1});
  }
  for (int y = 0; y < pic.h; ++y)
    for (int x = 0; x < fw; ++x)
      if (white(x, y) && !seen[static_cast<size_t>(y) * fw + x]) return true;
  return false;
}

TEST(Manifest, ListsEveryGroupOnce) {
  const auto& m = manifest();
  // ASSERT rather than EXPECT, so a wrong row count stops this test before the per-format tallies.
  ASSERT_EQ(m.size(), 1520u);
  std::set<std::string> paths;
  // insert returns false in second when the path is already in the set.
  for (const auto& e : m) EXPECT_TRUE(paths.insert(e.path).second) << "listed twice: " << e.path;
  std::map<std::string, int> per_format;
  for (const auto& e : m) ++per_format[e.format];
  EXPECT_EQ(per_format["bmp"] + per_format["jpg"], 1247);
  EXPECT_EQ(per_format["wav"], 232);
  EXPECT_EQ(per_format["mp3"], 36);
  EXPECT_EQ(per_format["dat"], 5);
}

TEST(Pictures, ExistWithTheirFormatAndSize) {
  for (const auto& e : manifest()) {
    if (e.format == "jpg") {
      int w = 0, h = 0;
      // The first unreadable JPEG ends the whole test.
      ASSERT_TRUE(jpeg_size(file_of(e), w, h)) << e.path;
      EXPECT_EQ(w, e.w) << e.path;
      EXPECT_EQ(h, e.h) << e.path;
    } else if (e.format == "bmp") {
      Picture pic;
      std::string why;
      ASSERT_TRUE(read_bmp(file_of(e), pic, why)) << e.path << ": " << why;
      EXPECT_EQ(pic.w, e.w) << e.path;
      EXPECT_EQ(pic.h, e.h) << e.path;
      if (e.frames > 0) {
        // Frames are cut at pic.w / frames, so the width must divide evenly.
        EXPECT_EQ(pic.w % e.frames, 0) << e.path << ": frames of unequal width";
      }
    }
  }
}

TEST(Pictures, StillPicturesKeyAtTheBottomLeftOnly) {
  for (const auto& e : manifest()) {
    if (e.format != "bmp") continue;
    Picture pic;
    std::string why;
    ASSERT_TRUE(read_bmp(file_of(e), pic, why)) << e.path;
    // The bottom-left pixel is the corner colour that the checks below compare.
    Rgb bl = pic.at(0, pic.h - 1);
    // Road sheets use their corner differently and are checked in their own test.
    bool road_sheet = e.stem().starts_with("auto_road");
    size_t key_pixels = 0, art_pixels = 0;
    for (const auto& c : pic.px) (c == KEY ? key_pixels : art_pixels)++;
    if (e.key == "bottomleft" && !road_sheet) {
      // The star pictures are expected to carry white, not the key, in that corner.
      Rgb want = (e.stem() == "star" || e.stem() == "star0") ? WHITE : KEY;
      EXPECT_EQ(bl, want) << e.path;
      EXPECT_GT(art_pixels, 0u) << e.path << " is empty";
    } else if (e.key == "groundtile") {
      // Copied opaque onto the map: no key anywhere, and the corner colour that
      // menus treat as see-through appears only in the corner.
      EXPECT_EQ(key_pixels, 0u) << e.path;
      // Exactly one pixel of the corner colour means it appears in the corner itself and nowhere
      // else.
      EXPECT_EQ(std::count(pic.px.begin(), pic.px.end(), bl), 1) << e.path;
    } else if (e.key == "opaque" || e.key == "-") {
      EXPECT_EQ(key_pixels, 0u) << e.path;
    }
  }
}

TEST(Pictures, RoadSheetsHaveVergeAtEveryVariantCorner) {
  // Next to the sea a road variant turns its bottom-left colour see-through.
  // Variants are built from 8x8 blocks (and mirrored), so every block corner
  // must carry the verge colour, and the road surface must not.
  for (const char* name : {"cg/auto_road.bmp", "cg/auto_road2.bmp", "cg/auto_road3.bmp"}) {
    Picture pic;
    std::string why;
    ASSERT_TRUE(read_bmp(build_dir() / name, pic, why)) << name;
    // (0, 15) is the bottom-left corner of the second row of 8x8 blocks.
    Rgb verge = pic.at(0, 15);
    for (int y = 0; y < pic.h; ++y)
      for (int x = 0; x < pic.w; ++x) {
        // A block corner has x % 8 and y % 8 each equal to 0 or 7, so (7, 8) counts and (3, 8)
        // does not.
        bool corner = (x % 8 == 0 || x % 8 == 7) && (y % 8 == 0 || y % 8 == 7);
        if (corner) {
          EXPECT_EQ(pic.at(x, y), verge) << name << " at " << x << "," << y;
        }
      }
    // The full interior is mostly surface.
    int surface = 0;
    // A 14 by 14 window (x 9 to 22, y 25 to 38) must have more than 188 non-verge pixels; up to 8
    // verge pixels are tolerated.
    for (int y = 25; y < 39; ++y)
      for (int x = 9; x < 23; ++x) surface += pic.at(x, y) != verge;
    EXPECT_GT(surface, 14 * 14 - 8) << name;
    EXPECT_EQ(std::count(pic.px.begin(), pic.px.end(), KEY), 0) << name;
  }
}

TEST(Pictures, UpperChipsKeyEachSquare) {
  Picture pic;
  std::string why;
  ASSERT_TRUE(read_bmp(build_dir() / "cg/chip2.bmp", pic, why)) << why;
  // 1600 rows hold 100 squares of 16 by 16 stacked top to bottom.
  ASSERT_EQ(pic.h, 1600);
  // Chip k fills rows k*16 to k*16+15; its bottom-left pixel (0, k*16+15) must be the key.
  for (int k = 0; k < 100; ++k) EXPECT_EQ(pic.at(0, k * 16 + 15), KEY) << "upper chip " << k;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) ASSERT_EQ(pic.at(x, y), KEY) << "upper chip 0 must be empty";
  // The chips the island uses are drawn.
  for (int k : {2, 3, 7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 18, 21, 22, 29, 31}) {
    int art = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) art += pic.at(x, k * 16 + y) != KEY;
    EXPECT_GT(art, 10) << "upper chip " << k;
  }
  Picture ground;
  ASSERT_TRUE(read_bmp(build_dir() / "cg/chip.bmp", ground, why)) << why;
  EXPECT_EQ(std::count(ground.px.begin(), ground.px.end(), KEY), 0) << "ground chips are opaque";
}

TEST(Pictures, SpriteStripsAreWhiteAroundAndSolidInside) {
  for (const auto& e : manifest()) {
    if (!is_sprite_strip(e)) continue;
    Picture pic;
    std::string why;
    ASSERT_TRUE(read_bmp(file_of(e), pic, why)) << e.path;
    // The frame count comes from the manifest if given. Otherwise stems starting with "human" or
    // "style" get 6 and the rest 1.
    int frames = e.frames > 0 ? e.frames : (e.stem().starts_with("human") || e.stem().starts_with("style") ? 6 : 1);
    if (e.stem() == "seven" || e.stem() == "parpalas") frames = 6;
    // Frame width by integer division; frame f starts at x = f * fw.
    int fw = pic.w / frames;
    // Group E strips skip the corner and hole checks.
    if (e.group == "E") {
      // Building overlays are copied into the map image: fully painted, no white.
      EXPECT_EQ(std::count(pic.px.begin(), pic.px.end(), WHITE), 0) << e.path;
      continue;
    }
    // The four corners of the whole strip must be white.
    for (auto [x, y] : {std::pair{0, 0}, {pic.w - 1, 0}, {0, pic.h - 1}, {pic.w - 1, pic.h - 1}})
      EXPECT_EQ(pic.at(x, y), WHITE) << e.path << " corner " << x << "," << y;
    for (int f = 0; f < frames; ++f) {
      // Each frame gets its own flood fill, so white shared across a frame boundary cannot close a
      // hole.
      EXPECT_FALSE(white_hole(pic, f * fw, fw)) << e.path << " frame " << f << " has a white hole";
      int art = 0;
      for (int y = 0; y < pic.h; ++y)
        for (int x = 0; x < fw; ++x) art += pic.at(f * fw + x, y) != WHITE;
      EXPECT_GT(art, 8) << e.path << " frame " << f << " is empty";
    }
  }
}

TEST(Pictures, IslanderSheetsCarryTheRecolourKeys) {
  const std::vector<Rgb> skin = {{190, 117, 87}, {220, 144, 87}, {253, 209, 184}, {253, 233, 210}};
  const std::vector<Rgb> adult = {{51, 51, 51}, {89, 89, 89}};
  const std::vector<Rgb> girl = {{88, 46, 46}, {139, 77, 77}};
  const std::vector<Rgb> boy = {{88, 59, 46}, {139, 96, 77}};
  int sheets = 0;
  for (const auto& e : manifest()) {
    std::string s = e.stem();
    if (!s.starts_with("human_anime")) continue;
    ++sheets;
    Picture pic;
    std::string why;
    ASSERT_TRUE(read_bmp(file_of(e), pic, why)) << e.path;
    // Every colour used on the sheet, looked up below by presence alone.
    std::set<Rgb> colours(pic.px.begin(), pic.px.end());
    bool child = s.find("child") != std::string::npos;
    // A sheet counts as female when its file name contains "_f.".
    bool female = fs::path(e.path).filename().string().find("_f.") != std::string::npos;
    std::vector<Rgb> want = skin;
    // One more colour every sheet must contain, besides the skin colours and its hair pair.
    want.push_back({31, 31, 31});
    // Children get the girl or boy pair by file name; every adult sheet gets the adult pair.
    const auto& hair = child ? (female ? girl : boy) : adult;
    want.insert(want.end(), hair.begin(), hair.end());
    for (const auto& c : want)
      EXPECT_TRUE(colours.count(c)) << e.path << " lacks " << int(c[0]) << "," << int(c[1]) << "," << int(c[2]);
    // The other families' hair colours would be recoloured wrongly.
    for (const auto* other : {&adult, &girl, &boy}) {
      // The sheet's own hair pair is skipped; each other pair must be absent.
      if (other == &hair) continue;
      for (const auto& c : *other) EXPECT_FALSE(colours.count(c)) << e.path << " uses a foreign hair colour";
    }
  }
  // The manifest must list exactly 24 sheets starting with "human_anime".
  EXPECT_EQ(sheets, 24);
}

TEST(Sounds, EveryWavParsesAndLoopsStartAndEndQuietly) {
  for (const auto& e : manifest()) {
    if (e.format != "wav") continue;
    Wav w;
    std::string why;
    ASSERT_TRUE(read_wav(file_of(e), w, why)) << e.path << ": " << why;
    EXPECT_EQ(w.format, 1) << e.path;
    EXPECT_EQ(w.channels, 1) << e.path;
    EXPECT_EQ(w.bits, 16) << e.path;
    EXPECT_TRUE(w.rate == 22050 || w.rate == 44100) << e.path;
    // More than a fiftieth of a second of samples, for example more than 441 at 22050 Hz.
    ASSERT_GT(w.samples.size(), static_cast<size_t>(w.rate / 50)) << e.path;
    int peak = 0;
    for (int16_t s : w.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 3000) << e.path << " is silent";
    // Group L sounds must start and end near zero and last at least two seconds, which is 88200
    // samples at 44100 Hz.
    if (e.group == "L") {
      EXPECT_LT(std::abs(w.samples.front()), 300) << e.path;
      EXPECT_LT(std::abs(w.samples.back()), 300) << e.path;
      EXPECT_GE(w.samples.size(), static_cast<size_t>(w.rate * 2)) << e.path << " loops too often";
    }
  }
}

TEST(Sounds, PitchedSoundsUseTheirAuthoringRate) {
  struct Case { const char* name; int rate; };
  const Case cases[] = {{"fire", 44100}, {"bom_build", 44100}, {"niwa", 44100}, {"piyo1", 44100},
                        {"yagi", 44100}, {"misail", 22050},    {"misail_fly", 22050}};
  for (const auto& c : cases) {
    Wav w;
    std::string why;
    // The named sounds are looked up directly in the dat folder, not through the manifest.
    ASSERT_TRUE(read_wav(build_dir() / "dat" / (std::string(c.name) + ".wav"), w, why)) << c.name;
    EXPECT_EQ(w.rate, c.rate) << c.name;
  }
}

TEST(Music, EveryTrackIsAChainOfMp3Frames) {
  for (const auto& e : manifest()) {
    if (e.format != "mp3") continue;
    auto d = read_file(file_of(e));
    size_t i = 0;
    // An ID3v2 tag is skipped: its size is four 7-bit bytes, plus the 10-byte tag header. The size
    // bytes 00 00 02 01 make i = 257 + 10 = 267.
    if (d.size() > 10 && d[0] == 'I' && d[1] == 'D' && d[2] == '3')
      i = 10 + ((d[6] & 0x7F) << 21 | (d[7] & 0x7F) << 14 | (d[8] & 0x7F) << 7 | (d[9] & 0x7F));
    int frames = 0;
    while (i < d.size()) {
      size_t len = mp3_frame_length(d, i);
      // The chain stops at the first invalid header.
      if (len == 0) break;
      i += len;
      ++frames;
    }
    EXPECT_GT(frames, 100) << e.path << " (a few seconds of frames expected)";
    // At most four bytes may follow the last valid frame.
    EXPECT_GE(i, d.size() - 4) << e.path << " has junk after frame " << frames;
  }
}

TEST(Lists, NameListsHoldAThousandUniquePairs) {
  for (const char* name : {"dat/name.dat", "dat/name2.dat"}) {
    auto lines = read_lines(build_dir() / name);
    ASSERT_EQ(lines.size(), 1000u) << name;
    std::set<std::string> pairs, romanized;
    for (const auto& l : lines) {
      // Exactly one comma splits the romanized name from the Japanese one.
      ASSERT_EQ(std::count(l.begin(), l.end(), ','), 1) << name << ": " << l;
      auto comma = l.find(',');
      std::string roman = l.substr(0, comma), japanese = l.substr(comma + 1);
      EXPECT_FALSE(roman.empty()) << name << ": " << l;
      EXPECT_FALSE(japanese.empty()) << name << ": " << l;
      // The romanized part starts with a capital letter, and every character in it must be a
      // letter.
      EXPECT_TRUE(std::isupper(static_cast<unsigned char>(roman[0]))) << l;
      for (char c : roman) EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(c))) << l;
      bool valid = false;
      utf8_length(japanese, valid);
      EXPECT_TRUE(valid) << l;
      pairs.insert(l);
      romanized.insert(roman);
    }
    // Pairs and romanized names are counted separately, so two lines sharing a romanized name with
    // different Japanese still fail the second check.
    EXPECT_EQ(pairs.size(), 1000u) << name;
    EXPECT_EQ(romanized.size(), 1000u) << name << ": a romanized name repeats";
  }
  // The two lists name different people.
  auto male = read_lines(build_dir() / "dat/name.dat"), female = read_lines(build_dir() / "dat/name2.dat");
  EXPECT_NE(male, female);
}

TEST(Lists, ProfilesAreAThousandShortLinesSideBySide) {
  auto ja = read_lines(build_dir() / "dat/profile.dat");
  auto en = read_lines(build_dir() / "dat/profile_e.dat");
  ASSERT_EQ(ja.size(), 1000u);
  ASSERT_EQ(en.size(), 1000u);
  for (size_t i = 0; i < 1000; ++i) {
    bool valid = false;
    EXPECT_FALSE(ja[i].empty()) << i;
    EXPECT_FALSE(en[i].empty()) << i;
    // The Japanese line is limited in code points (30), the English one in bytes (40).
    EXPECT_LE(utf8_length(ja[i], valid), 30u) << ja[i];
    EXPECT_TRUE(valid) << i;
    EXPECT_LE(en[i].size(), 40u) << en[i];
    EXPECT_EQ(ja[i].find(','), std::string::npos) << ja[i];
    EXPECT_EQ(en[i].find(','), std::string::npos) << en[i];
  }
  // Same English text, same Japanese text: lines are translations of each other.
  std::map<std::string, std::string> translation;
  for (size_t i = 0; i < 1000; ++i) {
    // emplace keeps the first Japanese line seen for each English line. A later repeat of that
    // English line must carry the same Japanese text.
    auto [it, fresh] = translation.emplace(en[i], ja[i]);
    EXPECT_EQ(it->second, ja[i]) << en[i];
  }
}

TEST(Lists, ChipAttributesFollowThePassabilityTable) {
  auto lines = read_lines(build_dir() / "dat/chip.dat");
  // 600 attribute lines. Only the first 200 are covered by the table below.
  ASSERT_EQ(lines.size(), 600u);
  std::vector<int> v;
  for (const auto& l : lines) {
    ASSERT_FALSE(l.empty());
    v.push_back(std::stoi(l));
  }
  for (int i = 0; i < 200; ++i) EXPECT_TRUE(v[i] >= 0 && v[i] <= 2) << "line " << i + 1;
  for (int i = 200; i < 600; ++i) EXPECT_TRUE(v[i] == 0 || v[i] == 1) << "line " << i + 1;
  struct Case { bool upper; int chip; int pass; };
  const Case table[] = {
      {false, 0, 1},  {false, 1, 0},  {false, 3, 0},  {false, 28, 0}, {false, 29, 0}, {false, 4, 0},
      {false, 5, 0},  {false, 6, 1},  {false, 7, 0},  {false, 8, 0},  {false, 10, 0}, {false, 11, 0},
      {false, 12, 0}, {false, 19, 0}, {false, 27, 0}, {false, 31, 0}, {true, 0, 0},   {true, 2, 0},
      {true, 3, 0},   {true, 16, 0},  {true, 7, 1},   {true, 8, 1},   {true, 9, 1},   {true, 17, 1},
      {true, 18, 1},  {true, 10, 1},  {true, 11, 1},  {true, 12, 1},  {true, 13, 1},  {true, 14, 1},
      {true, 21, 1},  {true, 22, 1},  {true, 29, 1},  {true, 31, 1},
  };
  std::set<int> listed;
  for (const auto& c : table) {
    // Ground chip n sits at index n and upper chip n at 100 + n, so upper 7 is index 107.
    int line = (c.upper ? 100 : 0) + c.chip;
    listed.insert(line);
    EXPECT_EQ(v[line], c.pass) << (c.upper ? "upper " : "ground ") << c.chip;
  }
  // Any of the first 200 lines not named in the table must be 0.
  for (int i = 0; i < 200; ++i) {
    if (listed.count(i) == 0) {
      EXPECT_EQ(v[i], 0) << "unlisted chip line " << i + 1;
    }
  }
}

TEST(Generator, RemakesTheSameBytes) {
  // One file of each family, made again on its own into a scratch folder.
  const std::vector<std::string> sample = {
      "cg/chip.bmp",        "cg/chip2.bmp",      "cg/human_anime_child_f.bmp", "cg/chickenfarm2.bmp",
      "cg/mark_Wood.bmp",   "cg/title_3_4.jpg",  "dat/fire.wav",               "dat/loop_rain3.wav",
      "dat/16_big.mp3",     "dat/name2.dat",     "dat/profile_e.dat",          "dat/chip.dat",
  };
  // The process id in the folder name keeps concurrent runs apart.
  fs::path scratch = fs::temp_directory_path() / ("wrendle_assets_" + std::to_string(::getpid()));
  // Clears anything left behind by an earlier run with the same id.
  fs::remove_all(scratch);
  // The generator next to the test binary gets the scratch folder, the manifest, the uses file and
  // then the sample names. Each path is single-quoted for the shell.
  std::string cmd = (build_dir() / "assetgen").string() + " '" + scratch.string() + "' '" WRENDLE_ASSET_MANIFEST "' '" WRENDLE_ASSET_USES "'";
  for (const auto& f : sample) cmd += " " + f;
  cmd += " > /dev/null";
  // std::system returns 0 only when the command succeeded.
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  // Each remade file must match the built file byte for byte.
  for (const auto& f : sample) EXPECT_EQ(read_file(scratch / f), read_file(build_dir() / f)) << f << " differs between runs";
  // Remaking only named files must not also write the contact sheet.
  EXPECT_FALSE(fs::exists(scratch / "contact_sheet.bmp"));
  // A name outside the manifest is refused.
  std::string bad = (build_dir() / "assetgen").string() + " '" + scratch.string() + "' '" WRENDLE_ASSET_MANIFEST "' '" WRENDLE_ASSET_USES "' cg/no_such.bmp 2> /dev/null";
  // An unknown name must make the generator exit non-zero; its error output is discarded.
  EXPECT_NE(std::system(bad.c_str()), 0);
  fs::remove_all(scratch);
}

TEST(ContactSheet, IsWrittenBesideTheAssets) {
  Picture pic;
  std::string why;
  // The contact sheet is expected in the build folder alongside the assets.
  ASSERT_TRUE(read_bmp(build_dir() / "contact_sheet.bmp", pic, why)) << why;
  EXPECT_EQ(pic.w, 1600);
  EXPECT_GT(pic.h, 400);
}

}  // namespace
