#pragma once
// Island save files in island/: the map, islanders, things, buildings, ruins,
// treasures and the island part of `my`, one value per line.
#include <string>
#include <string_view>
#include <vector>

// 1 after a load that was refused or found no file: the world in memory is not
// that island, so it must not be saved over it. clear_world puts it back to 0.
extern int island_load_failed;

// What a save did. nothing_to_save: no island of its own is played (not in play,
// creative mode, after a failed start-up or load, or a name that cannot be a file
// name), so there is nothing to keep; leaving is not held up by it.
enum class island_save { saved, nothing_to_save, failed };
struct IslandSaveResult {
  island_save outcome = island_save::nothing_to_save;
  std::string why;  // failed: the write's error, the file named in it
  bool failed() const { return outcome == island_save::failed; }
};

// Writes the current island (backup 1: its yearly backup, labelled "Year N Spring").
// Only while an island is played, never in creative mode or after a failed
// start-up or load. A failed write keeps the old file, logs why and says so in
// the result. The backup is written off the frame: "saved" means it was started,
// and its failure shows later (report_island_writes).
IslandSaveResult save_island(int backup);
// The New Year backup is written off the frame: wait (or, without `wait`, only
// look) for it to finish and log its failure, if it failed. Every save and load
// waits first; so does closing the game.
void report_island_writes(bool wait);

// Reads island/<name> (backup 1: <name>_bak) into the world, then repairs it.
// A missing or unreadable file (a folder, a FIFO, no permission), a file cut
// inside a section, a line that is not a number, a value outside its range or an
// index that points outside its table leaves the world untouched, logs why and
// returns false; the world is then never saved over that file.
bool load_island(const std::string& name, int backup);

// When something other than a folder stands in place of island/ (a file, a FIFO,
// a device...), logs what it is and returns true. Nothing is opened.
bool report_island_folder_kind();

// True when load_island(name, backup) would take the file: it exists and reads
// whole. Neither the world nor the log is touched.
bool island_file_loads(const std::string& name, int backup);

// The file name, inside island/, of the current island (backup 1: its backup):
// <last_island>.dat or challenge<N>.dat_challenge, with "_bak" for the backup.
std::string island_file_name(int backup);

// A name the player may give an island: printable, no path separators, no leading
// dot, not "." or "..", 1..12 code points.
bool is_valid_island_name(std::string_view name);
// A name island_file_name gives: "<island>.dat", "challenge<n>.dat_challenge", each
// also with "_bak".
bool is_island_file_name(std::string_view name);
// A file name read from outside (a picture, an island file) that stays inside its
// folder: printable, no path separators, no leading dot, not "." or "..". Empty is
// allowed (no picture).
bool is_safe_file_name(std::string_view name);

// The whole file as it would be written, and reading one into the world (no
// repairs); for the benchmarks and tests. The reader returns false with a reason.
// A file that ends after a whole section loads, and ended_after names that section;
// one that ends inside a section is refused.
std::string island_file_text();
bool read_island_text(std::string_view text, std::string* why = nullptr, std::string* ended_after = nullptr);

// Every number of the island file with the range its reader takes (a real: every
// finite value), named by its section and its own name (empty: a number read
// with no name); for sweeping each field through its range.
struct IslandFileField {
  std::string section;
  std::string name;
  double lo = 0.0;
  double hi = 0.0;
};
std::vector<IslandFileField> island_file_fields();
// The file island_file_text writes, with `field` at `value` in every record in
// use: a named islander or building, a thing in use, and every cell, kind, ruin,
// treasure and island value.
std::string island_file_text_with(const IslandFileField& field, double value);

// The yearly backup's label.
std::string backup_label_for_year(int year);

// Writes a time stamp the way the island file keeps it: 23 characters, exponent form.
std::string format_home_time(double v);
