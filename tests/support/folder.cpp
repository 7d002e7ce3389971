#include "tests/support/folder.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/background_write.h"
#include "platform/files.h"
#include "platform/image_io.h"

#ifndef WRENDLE_STAND_IN_DIR
// Fallback used when the build defines no folder.
#define WRENDLE_STAND_IN_DIR "."
#endif
#ifndef WRENDLE_SOURCE_DIR
#define WRENDLE_SOURCE_DIR ".."
#endif

fs::path stand_in_asset_dir() { return fs::path(WRENDLE_STAND_IN_DIR); }

fs::path repository_dir() { return fs::path(WRENDLE_SOURCE_DIR); }

void use_stand_in_folder(const std::string& label) {
  // Static, so it is built on the first call and lives until exit; later calls return at once
  // because linked_ is already set.
  static GameFolder folder(label);
  if (folder.link_stand_ins()) return;
  std::fprintf(stderr, "no generated pictures in %s: build the assets target\n", stand_in_asset_dir().c_str());
  std::exit(1);
}

GameFolder::GameFolder(const std::string& label) : previous_base_(base_dir()) {
  // The counter and the process id together keep names distinct for several folders in one process
  // and across test processes running at once.
  static int serial = 0;
  std::string name = label;
  // Every character other than a letter, a digit, '_' or '-' becomes '_', so "Suite/Case 1"
  // becomes "Suite_Case_1".
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') c = '_';
  dir_ = fs::temp_directory_path() /
         ("wrendle_" + name + "_" + std::to_string(getpid()) + "_" + std::to_string(++serial));
  std::error_code ec;
  // Clears any leftover folder of the same name; errors are ignored.
  fs::remove_all(dir_, ec);
  for (const char* sub : {"cg", "dat", "dat2", "island"}) fs::create_directories(dir_ / sub);
  set_base_dir(dir_);
}

GameFolder::~GameFolder() {
  // A file still being written in the background lands before the folder goes.
  wait_for_background_writes();
  // The base folder is restored before the folder it pointed to is deleted.
  set_base_dir(previous_base_);
  std::error_code ec;
  fs::remove_all(dir_, ec);
}

bool GameFolder::link_stand_ins() {
  if (linked_) return true;
  const fs::path from = stand_in_asset_dir();
  std::error_code ec;
  if (!fs::is_regular_file(from / "cg" / "chip.bmp", ec)) return false;
  for (const char* sub : {"cg", "dat"}) {
    for (const auto& e : fs::directory_iterator(from / sub, ec)) {
      const fs::path to = dir_ / sub / e.path().filename();
      // Removes any file of that name first, because create_symlink fails when the target exists.
      fs::remove(to, ec);
      fs::create_symlink(e.path(), to, ec);
    }
  }
  // The listings of cg/ and dat/ were cached before the links existed.
  set_base_dir(dir_);
  linked_ = true;
  return true;
}

bool GameFolder::write_bmp(const std::string& name, int w, int h, Color c) {
  return save_bmp(dir_ / "cg" / name, Bitmap(w, h, c));
}

bool GameFolder::write_bmp(const std::string& name, const Bitmap& b) { return save_bmp(dir_ / "cg" / name, b); }

bool GameFolder::write_jpg(const std::string& name, int w, int h, Color c) {
  return save_jpeg(dir_ / "cg" / name, Bitmap(w, h, c), 95);
}

bool GameFolder::write_text(const std::string& relative, const std::vector<std::string>& lines) {
  std::error_code ec;
  // Creates parent folders for nested paths such as "dat2/a/b.txt". Errors are ignored here and
  // surface as a failed write.
  fs::create_directories((dir_ / relative).parent_path(), ec);
  return write_lines_atomic(dir_ / relative, lines);
}

bool GameFolder::write_start_pictures() {
  // && stops at the first failed write, so later files are not written and false is returned.
  bool ok = write_bmp("title.bmp", 32, 32, rgb(10, 20, 30)) && write_bmp("0.bmp", 32, 32, colors::black) &&
            write_bmp("title_2nd.bmp", 80, 48, rgb(0, 90, 160)) && write_bmp("chip.bmp", 16, 1600, rgb(40, 160, 40)) &&
            write_bmp("chip2.bmp", 16, 1600, rgb(255, 0, 255)) && write_bmp("empty.bmp", 64, 64, colors::black);
  for (const char* f : {"bar.bmp", "bar2.bmp", "cat01.bmp", "verup.bmp", "menu100.bmp", "menu100a.bmp"})
    ok = ok && write_bmp(f, 16, 16, colors::gray);
  for (const char* f :
       {"auto_road.bmp", "auto_hill.bmp", "auto_sea.bmp", "auto_road2.bmp", "auto_road3.bmp", "auto_rail.bmp"})
    ok = ok && write_bmp(f, 32, 48, colors::teal);
  return ok;
}
