#pragma once
// Text files and the data folders beside the executable.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

// The folder that holds cg/, dat/, dat2/, island/ and picture/. Defaults to the
// executable's folder; tests point it at a temporary folder.
const fs::path& base_dir();
void set_base_dir(const fs::path& dir);

// A game path ("dat\\click.wav", "\\cg\\title0.jpg", "island/x.dat") as a real path
// under base_dir(). Backslashes become '/'. Under cg/ and dat/ the file name is
// matched case-insensitively against what exists (names like "mark_Wood.bmp").
fs::path game_path(std::string_view relative);

// Creates dat2/, island/ and picture/ when missing. Returns false if one cannot be made.
bool ensure_data_dirs();

// What stands at a path, following symbolic links. unknown: it could not be
// looked at (no permission on the way, a loop of links, ...).
enum class file_kind { missing, regular, folder, fifo, device, socket, unknown };
// Looks at the path without opening it, so a FIFO cannot block.
file_kind kind_of_file(const fs::path& path);
// The kind for the log: "a folder", "a FIFO (named pipe)", ...
std::string_view file_kind_name(file_kind kind);

// Why a file could not be read.
enum class read_failure { none, missing, folder, special, unreadable, too_large };
struct ReadStatus {
  read_failure failure = read_failure::none;
  std::string why;                      // for the log: "not found", "a folder", "Permission denied", ...
  file_kind kind = file_kind::unknown;  // what was found, where it was looked at
};
// The most any reader takes unless it names its own bound.
constexpr size_t default_read_limit = size_t{64} << 20;

// The whole file; nullopt when it cannot be opened or read. Only regular files are
// read (a FIFO, a device or a folder is refused without blocking), and at most
// limit bytes: a larger file is refused. status says why.
std::optional<std::string> read_file(const fs::path& path, ReadStatus* status = nullptr,
                                     size_t limit = default_read_limit);

// Lines of a text file; CRLF, LF or CR alone; a trailing line break does not add an
// empty line. nullopt when the file cannot be read, as read_file.
std::optional<std::vector<std::string>> read_lines(const fs::path& path, ReadStatus* status = nullptr,
                                                   size_t limit = default_read_limit);

// The lines of a text as read_lines splits them.
std::vector<std::string> split_lines(std::string_view text);

// The temporary files of the atomic writes below are ".<name>.tmpXXXXXX": the name
// of the file such a temporary was to become, empty when file_name is not one.
std::string_view atomic_write_target(std::string_view file_name);
bool is_atomic_write_temporary(std::string_view file_name);
// Removes what a killed write left in dir: the regular files whose target is a
// file the caller writes there (written_here says which), nothing else. A player's
// own file that merely looks like one stays. Returns how many were removed.
int remove_stale_temporaries(const fs::path& dir, const std::function<bool(std::string_view)>& written_here);

// Writes lines, each ended by CRLF, to a temporary file in the same folder,
// flushes it and renames it over path. On any failure the old file is untouched
// and false is returned.
bool write_lines_atomic(const fs::path& path, const std::vector<std::string>& lines,
                        std::string* error = nullptr);
// Same for raw bytes.
bool write_file_atomic(const fs::path& path, std::string_view bytes, std::string* error = nullptr);

// Test hook: makes the next atomic writes fail after writing part of the temporary
// file (simulates a full disk). 0 turns it off.
void set_atomic_write_failure_for_tests(int failures);

// Locale-independent number text.
std::string format_double(double v);  // shortest text that reads back the same
bool parse_int(std::string_view s, int& out);       // whole line must be an integer (spaces trimmed)
bool parse_int64(std::string_view s, long long& out);
bool parse_double(std::string_view s, double& out);
