#pragma once
// A temporary game folder (cg/, dat/, dat2/, island/) made the base folder for
// its lifetime, and the files a test puts in it.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/color.h"

namespace fs = std::filesystem;

class GameFolder {
 public:
  // A fresh folder under the system's temporary folder; `label` goes into its name.
  explicit GameFolder(const std::string& label);
  // Removes the folder and points the base folder back where it was.
  ~GameFolder();
  GameFolder(const GameFolder&) = delete;
  GameFolder& operator=(const GameFolder&) = delete;

  const fs::path& dir() const { return dir_; }
  fs::path path(const std::string& relative) const { return dir_ / relative; }

  // The generated stand-in pictures, sounds and lists (the build's cg/ and dat/)
  // as links, in place of files of the same names. The game only ever replaces
  // files (write, then rename), so a file written over a link later leaves the
  // generated one alone. False when the build has not generated them.
  bool link_stand_ins();
  bool stand_ins_linked() const { return linked_; }

  // Writing into cg/ (pictures) or anywhere (text); false when it fails.
  bool write_bmp(const std::string& name, int w, int h, Color c);
  bool write_bmp(const std::string& name, const Bitmap& b);
  bool write_jpg(const std::string& name, int w, int h, Color c);
  bool write_text(const std::string& relative, const std::vector<std::string>& lines);

  // Plain pictures (single colours) for every file the window loads at start-up.
  bool write_start_pictures();

 private:
  fs::path dir_;
  fs::path previous_base_;
  bool linked_ = false;
};

// The build folder holding the generated cg/ and dat/.
fs::path stand_in_asset_dir();
// The repository's top folder: tests read files of the repository from here and
// of the build from stand_in_asset_dir(), nothing else.
fs::path repository_dir();

// For programs without gtest (the benchmarks): a game folder with the stand-ins
// linked, made on the first call and kept until the program ends. Ends the
// program with a message when the build has not generated them.
void use_stand_in_folder(const std::string& label);
