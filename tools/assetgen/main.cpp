// assetgen <build folder> <manifest.tsv> <uses.tsv> [file...]
// Paints and synthesises every file of the manifest into <build folder>/cg and
// /dat, and a contact sheet of the small pictures beside them. Naming files
// (as in the manifest, "cg/chip.bmp") makes only those, without the sheet.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "platform/bitmap.h"
#include "platform/image_io.h"
#include "tools/assetgen/assetgen.h"

namespace fs = std::filesystem;

namespace ag {

// Reads the manifest and uses tables into entries and, when files are named on the command line,
// keeps only those. It then renders every entry on a small pool of threads, each writing a
// picture, sound, music or data file by the entry's format. Workers claim entries through an
// atomic counter over an index list sorted by cost, so the slowest ones start first, and count
// failures in a shared atomic. Small pictures from groups C to J are collected into a
// mutex-guarded list, which is laid out as a contact sheet only after every thread has joined and
// only on a full run. The exit status is 1 when any file failed.
std::string Entry::stem() const {
  auto slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  auto dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

// Splits the first ';'-separated item of a use string into a number, a name and an optional pic
// index: " 30 SMALL HOUSE pic[4]" skips one space, reads kind 30, takes the name "SMALL HOUSE" and
// pic 4. An item with no digits after its leading spaces returns the default UseRef.
UseRef first_use(const std::string& use) {
  UseRef r;
  std::string first = use.substr(0, use.find(';'));
  size_t i = 0;
  while (i < first.size() && first[i] == ' ') ++i;
  size_t digits = i;
  while (digits < first.size() && std::isdigit(static_cast<unsigned char>(first[digits]))) ++digits;
  if (digits == i) return r;
  r.kind = std::stoi(first.substr(i, digits - i));
  auto p = first.find(" pic[");
  // The name starts one character past the number, so exactly one separator is assumed, and it
  // runs up to " pic[" or to the end of the item.
  r.name = first.substr(digits + 1, p == std::string::npos ? std::string::npos : p - digits - 1);
  if (p != std::string::npos) r.pic = std::atoi(first.c_str() + p + 5);
  return r;
}

// Gives the colour that stands for see-through in a painted picture, where the contact sheet puts
// its checkerboard: WHITE for "white" keys, KEY for "bottomleft" and "perchip", and ink for every
// other key.
Color background_of(const Entry& e) {
  if (e.key == "white") return WHITE;
  if (e.key == "bottomleft" || e.key == "perchip") return KEY;
  return pal::ink;
}

}  // namespace ag

using namespace ag;

namespace {

// std::getline drops an empty last field, so a line ending in a tab gets it added back: "a\tb\t"
// gives three cells, the last one empty. Interior empty cells, as in "a\t\tb", are kept by getline
// itself.
std::vector<std::string> split_tab(const std::string& line) {
  std::vector<std::string> out;
  std::string cell;
  std::istringstream in(line);
  while (std::getline(in, cell, '\t')) out.push_back(cell);
  if (!line.empty() && line.back() == '\t') out.emplace_back();
  return out;
}

int to_int(const std::string& s) { return s.empty() ? 0 : std::atoi(s.c_str()); }

// The uses file maps each path to everything after its first tab, and a later line for the same
// path replaces an earlier one. The manifest's first line is a header, rows with fewer than seven
// cells are skipped, and a path missing from the uses file gets an empty use. An unreadable file
// yields no entries, which main reports as an empty manifest.
std::vector<Entry> read_manifest(const std::string& manifest, const std::string& uses) {
  std::map<std::string, std::string> use_of;
  std::ifstream u(uses);
  for (std::string line; std::getline(u, line);) {
    auto tab = line.find('\t');
    if (tab != std::string::npos) use_of[line.substr(0, tab)] = line.substr(tab + 1);
  }
  std::vector<Entry> out;
  std::ifstream in(manifest);
  bool header = true;
  for (std::string line; std::getline(in, line);) {
    if (header) { header = false; continue; }
    // Stripping the carriage return of CRLF lines lets the last cell, the key, compare equal to
    // names like "white".
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto c = split_tab(line);
    if (c.size() < 7) continue;
    Entry e;
    e.path = c[0];
    e.group = c[1];
    e.format = c[2];
    e.w = to_int(c[3]);
    e.h = to_int(c[4]);
    e.frames = to_int(c[5]);
    e.key = c[6];
    e.use = use_of[e.path];
    out.push_back(e);
  }
  return out;
}

// Bitmap rows hold three bytes per pixel in blue, green, red order.
Bitmap to_bitmap(const Img& img) {
  Bitmap b(img.w, img.h);
  for (int y = 0; y < img.h; ++y) {
    uint8_t* row = b.row(y);
    for (int x = 0; x < img.w; ++x) {
      Color c = img.px[static_cast<size_t>(y) * img.w + x];
      row[x * 3 + 0] = static_cast<uint8_t>(blue_of(c));
      row[x * 3 + 1] = static_cast<uint8_t>(green_of(c));
      row[x * 3 + 2] = static_cast<uint8_t>(red_of(c));
    }
  }
  return b;
}

bool save_picture(const fs::path& file, const Img& img, bool jpeg) {
  std::string err;
  Bitmap b = to_bitmap(img);
  bool ok = jpeg ? save_jpeg(file, b, 90, &err) : save_bmp(file, b, &err);
  if (!ok) std::fprintf(stderr, "assetgen: %s: %s\n", file.c_str(), err.c_str());
  return ok;
}

// Group A pictures at least 400 wide are full screens. Groups outside A to H paint as sprites when
// keyed on white and as icons otherwise.
Img paint(const Entry& e) {
  const std::string& g = e.group;
  if (g == "A") {
    if (e.w >= 400) return paint_screen(e);
    return paint_icon(e);
  }
  if (g == "B" || g == "C") return paint_terrain(e);
  if (g == "D" || g == "E") return paint_building(e);
  if (g == "F") return e.key == "white" ? paint_sprite(e) : paint_item(e);
  if (g == "G") return paint_ruin(e);
  if (g == "H") return paint_sprite(e);
  if (e.key == "white") return paint_sprite(e);
  return paint_icon(e);  // I, J
}

// Work done per entry; heavy entries first so the threads finish together.
int cost_of(const Entry& e) {
  if (e.format == "mp3") return 100;
  if (e.w * e.h > 100000) return 50;
  if (e.format == "wav") return 5;
  return 1;
}

struct SheetCell {
  std::string path;
  Img img;
  Color key;
};

// One picture with every small picture at twice its size, on a checkerboard where
// the see-through colour was.
void write_contact_sheet(std::vector<SheetCell> cells, const fs::path& file) {
  // Sorting by path fixes the layout whatever order the worker threads finished in.
  std::sort(cells.begin(), cells.end(), [](const SheetCell& a, const SheetCell& b) { return a.path < b.path; });
  const int width = 1600, gap = 4;
  // Cells are packed left to right and wrapped when the next one would pass the right edge. A
  // 32x32 picture takes 64 + 4 pixels, so the first starts at x 4 and the second at x 72.
  int x = gap, y = gap, row_h = 0;
  std::vector<std::pair<int, int>> pos;
  for (auto& c : cells) {
    int cw = c.img.w * 2, ch = c.img.h * 2;
    if (x + cw + gap > width) { x = gap; y += row_h + gap; row_h = 0; }
    pos.push_back({x, y});
    x += cw + gap;
    row_h = std::max(row_h, ch);
  }
  int height = y + row_h + gap;
  Img sheet(width, height, rgb(60, 64, 72));
  for (size_t i = 0; i < cells.size(); ++i) {
    const auto& c = cells[i];
    auto [px, py] = pos[i];
    for (int j = 0; j < c.img.h * 2; ++j)
      for (int k = 0; k < c.img.w * 2; ++k) {
        Color v = c.img.get(k / 2, j / 2);
        // The checkerboard squares are four sheet pixels, that is two picture pixels, wide.
        if (v == c.key) v = (((k / 4) + (j / 4)) % 2) ? rgb(200, 200, 208) : rgb(168, 168, 178);
        sheet.raw(px + k, py + j, v);
      }
  }
  save_picture(file, sheet, false);
}

}  // namespace

int main(int argc, char** argv) {
  // Too few arguments exits with 2. Every other error exits with 1.
  if (argc < 4) {
    std::fprintf(stderr, "usage: assetgen <build folder> <manifest.tsv> <uses.tsv> [file...]\n");
    return 2;
  }
  auto t0 = std::chrono::steady_clock::now();
  fs::path out = argv[1];
  std::vector<Entry> entries = read_manifest(argv[2], argv[3]);
  if (entries.empty()) {
    std::fprintf(stderr, "assetgen: empty manifest %s\n", argv[2]);
    return 1;
  }
  if (argc > 4) {
    // Duplicate names collapse in the set. A name not in the manifest, or a manifest path listed
    // twice, makes the counts differ and stops the run.
    std::set<std::string> wanted(argv + 4, argv + argc);
    std::erase_if(entries, [&](const Entry& e) { return !wanted.count(e.path); });
    if (entries.size() != wanted.size()) {
      std::fprintf(stderr, "assetgen: some named files are not in the manifest\n");
      return 1;
    }
  }
  const bool whole_set = argc <= 4;
  // Errors from creating the folders land in ec and are not checked.
  std::error_code ec;
  // The game writes into dat2/, island/ and picture/ but never creates them.
  for (const char* dir : {"cg", "dat", "dat2", "island", "picture"}) fs::create_directories(out / dir, ec);

  std::vector<size_t> order(entries.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // The stable sort keeps manifest order among entries of equal cost.
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return cost_of(entries[a]) > cost_of(entries[b]); });

  std::atomic<size_t> next{0};
  std::atomic<int> failures{0};
  std::mutex sheet_mutex;
  std::vector<SheetCell> sheet;
  auto worker = [&] {
    for (;;) {
      // fetch_add hands each index to exactly one thread, so no entry is made twice and the costly
      // ones are taken first.
      size_t n = next.fetch_add(1);
      if (n >= order.size()) return;
      const Entry& e = entries[order[n]];
      fs::path file = out / e.path;
      bool ok = true;
      if (e.format == "bmp" || e.format == "jpg") {
        Img img = paint(e);
        ok = save_picture(file, img, e.format == "jpg");
        static const std::string sheet_groups = "CDEFGHIJ";
        // Only pictures of at most 128*128 = 16384 pixels go on the sheet, so a 64x256 picture
        // qualifies as well as a 128x128 one.
        if (ok && sheet_groups.find(e.group) != std::string::npos && img.w * img.h <= 128 * 128) {
          std::lock_guard lock(sheet_mutex);
          // The picture is moved into the list after saving. The lock is needed because several
          // workers append at once.
          sheet.push_back({e.path, std::move(img), background_of(e)});
        }
      } else if (e.format == "wav") {
        ok = write_wav(file.string(), synth_sound(e));
      } else if (e.format == "mp3") {
        std::string stem = e.stem();
        bool big = stem.find("_big") != std::string::npos;
        // The music number is the stem's leading digits, and "_big" anywhere in the stem selects
        // the big variant: "3_big" gives 3 and true. A stem without leading digits gives 0.
        ok = write_music(file.string(), std::atoi(stem.c_str()), big);
      } else if (e.format == "dat") {
        ok = write_data_file(file.string(), e.stem());
      } else {
        std::fprintf(stderr, "assetgen: unknown format %s for %s\n", e.format.c_str(), e.path.c_str());
        ok = false;
      }
      if (!ok) failures.fetch_add(1);
    }
  };
  // hardware_concurrency may report 0, which the clamp turns into one thread. No more than four
  // are ever started.
  unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
  std::vector<std::thread> pool;
  for (unsigned i = 0; i < threads; ++i) pool.emplace_back(worker);
  for (auto& t : pool) t.join();

  // The sheet list is read only after every join, so no lock is taken here.
  if (whole_set) write_contact_sheet(std::move(sheet), out / "contact_sheet.bmp");
  double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  // The count covers all selected entries, failed ones included.
  std::printf("assetgen: %zu files in %.1f s%s\n", entries.size(), secs, failures ? " (with failures)" : "");
  return failures ? 1 : 0;
}
