/*
 * Maps game-relative paths onto a base folder (by default the executable's folder), matching names
 * inside the cg and dat trees without regard to case through cached directory listings. Reads are
 * checked for file kind and a size limit, with the outcome reported through ReadStatus. Writes go
 * to a temporary file beside the target, which is flushed and then renamed over it; helpers
 * recognise and remove such temporaries when they are left behind. One mutex guards the base
 * folder, the listing cache and the test failure counter, and the file ends with number parsing
 * and formatting built on from_chars and to_chars.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <system_error>
#include <unordered_map>

namespace {

std::mutex g_mu;
fs::path g_base;
bool g_base_set = false;
int g_fail_writes = 0;

fs::path exe_dir() {
  std::error_code ec;
  // This uses the Linux link to the running executable; if that fails it falls back to the working
  // directory, and then to ".".
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && exe.has_parent_path()) return exe.parent_path();
  fs::path cwd = fs::current_path(ec);
  return ec ? fs::path(".") : cwd;
}

std::string lower(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return r;
}

// Directory listings for case-insensitive lookups under cg/ and dat/, refreshed when
// the folder's modification time changes (a file was added or renamed).
struct Listing {
  fs::file_time_type stamp{};
  std::unordered_map<std::string, std::string> by_lower;  // lower-case name -> real name
};
std::map<fs::path, Listing> g_listings;

// The real name of `name` inside `dir`, matched without regard to case; empty when
// nothing matches.
std::string find_in_dir(const fs::path& dir, const std::string& name) {
  // The caller must hold g_mu, because g_listings is shared. The listing is rebuilt only when the
  // folder's modification time differs from the cached stamp.
  std::error_code ec;
  auto stamp = fs::last_write_time(dir, ec);
  if (ec) return {};
  auto it = g_listings.find(dir);
  if (it == g_listings.end() || it->second.stamp != stamp) {
    Listing l;
    l.stamp = stamp;
    for (fs::directory_iterator d(dir, ec), end; !ec && d != end; d.increment(ec)) {
      std::string n = d->path().filename().string();
      // Two names that differ only by case: keep the first one seen in sorted order
      // so the choice does not depend on the directory's internal order.
      auto [pos, inserted] = l.by_lower.emplace(lower(n), n);
      if (!inserted && n < pos->second) pos->second = n;
    }
    it = g_listings.insert_or_assign(dir, std::move(l)).first;
  }
  auto f = it->second.by_lower.find(lower(name));
  return f == it->second.by_lower.end() ? std::string() : f->second;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

void set_error(std::string* error, const std::string& msg) {
  if (error) *error = msg;
}

bool write_all(int fd, const char* p, size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

}  // namespace

// Resolved lazily on first use unless set_base_dir ran first.
const fs::path& base_dir() {
  std::lock_guard lock(g_mu);
  if (!g_base_set) {
    g_base = exe_dir();
    g_base_set = true;
  }
  return g_base;
}

void set_base_dir(const fs::path& dir) {
  std::lock_guard lock(g_mu);
  g_base = dir;
  g_base_set = true;
  // Drops every cached listing, so lookups under the new base start from fresh listings.
  g_listings.clear();
}

fs::path game_path(std::string_view relative) {
  // Accepts either slash and drops empty segments. For example, "CG\\\\Title.BMP" becomes the
  // parts "CG" and "Title.BMP", and "a//b" becomes "a" and "b".
  std::string rel(relative);
  for (char& c : rel)
    if (c == '\\') c = '/';
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= rel.size()) {
    size_t slash = rel.find('/', start);
    if (slash == std::string::npos) slash = rel.size();
    if (slash > start) parts.push_back(rel.substr(start, slash - start));
    start = slash + 1;
  }
  fs::path out = base_dir();
  if (parts.empty()) return out;

  std::string top = lower(parts[0]);
  // Outside cg and dat the parts are joined exactly as written.
  if (top != "cg" && top != "dat") {
    for (const auto& p : parts) out /= p;
    return out;
  }
  out /= top;
  // Locked only here, after base_dir() has returned, because base_dir takes g_mu itself and
  // std::mutex is not recursive.
  std::lock_guard lock(g_mu);
  for (size_t i = 1; i < parts.size(); ++i) {
    fs::path exact = out / parts[i];
    std::error_code ec;
    // An exact match skips the listing. When nothing matches, the name is kept as given, so a file
    // about to be created gets the caller's spelling.
    if (fs::exists(exact, ec)) {
      out = exact;
      continue;
    }
    std::string real = find_in_dir(out, parts[i]);
    out /= real.empty() ? parts[i] : real;
  }
  return out;
}

bool ensure_data_dirs() {
  bool ok = true;
  for (const char* d : {"dat2", "island", "picture"}) {
    std::error_code ec;
    fs::path p = base_dir() / d;
    fs::create_directories(p, ec);
    // Fails if the name exists as something other than a folder, even when create_directories
    // reported nothing.
    if (!fs::is_directory(p, ec)) ok = false;
  }
  return ok;
}

namespace {
file_kind kind_of_mode(mode_t mode) {
  if (S_ISREG(mode)) return file_kind::regular;
  if (S_ISDIR(mode)) return file_kind::folder;
  if (S_ISFIFO(mode)) return file_kind::fifo;
  if (S_ISCHR(mode) || S_ISBLK(mode)) return file_kind::device;
  if (S_ISSOCK(mode)) return file_kind::socket;
  return file_kind::unknown;
}

// Fills in status when given, and returns nullopt so callers can return its result directly.
std::optional<std::string> refuse(ReadStatus* status, read_failure failure, std::string why) {
  if (status) {
    status->failure = failure;
    status->why = std::move(why);
  }
  return std::nullopt;
}
}  // namespace

std::string_view file_kind_name(file_kind kind) {
  switch (kind) {
    case file_kind::missing:
      return "nothing";
    case file_kind::regular:
      return "a file";
    case file_kind::folder:
      return "a folder";
    case file_kind::fifo:
      return "a FIFO (named pipe)";
    case file_kind::device:
      return "a device";
    case file_kind::socket:
      return "a socket";
    case file_kind::unknown:
      break;
  }
  return "a special file";
}

file_kind kind_of_file(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) return kind_of_mode(st.st_mode);
  // A path whose parent is missing or is not a folder counts as missing; any other stat failure is
  // reported as unknown.
  return errno == ENOENT || errno == ENOTDIR ? file_kind::missing : file_kind::unknown;
}

std::optional<std::string> read_file(const fs::path& path, ReadStatus* status, size_t limit) {
  // Reset first, so a status reused across calls never keeps an old kind or reason.
  if (status) *status = ReadStatus{};
  // Non-blocking, so that a FIFO in a file's place cannot hold the open; the type
  // is checked on what was opened, not on the name.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    const int e = errno;
    if (e == ENOENT || e == ENOTDIR) {
      if (status) status->kind = file_kind::missing;
      return refuse(status, read_failure::missing, "not found");
    }
    return refuse(status, read_failure::unreadable, std::strerror(e));
  }
  // Closes the descriptor on every return path below.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) return refuse(status, read_failure::unreadable, std::strerror(errno));
  const file_kind kind = kind_of_mode(st.st_mode);
  if (status) status->kind = kind;
  if (kind == file_kind::folder) return refuse(status, read_failure::folder, "a folder, not a file");
  if (kind != file_kind::regular)
    return refuse(status, read_failure::special, std::string(file_kind_name(kind)) + ", not a regular file");
  const std::string too_large = "larger than " + std::to_string(limit) + " bytes";
  // For example, with limit 100 a 150-byte file is refused before any read, with the text "larger
  // than 100 bytes".
  if (static_cast<unsigned long long>(st.st_size) > limit) return refuse(status, read_failure::too_large, too_large);
  std::string all;
  all.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    // EAGAIN is retried because the descriptor was opened non-blocking.
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n < 0) return refuse(status, read_failure::unreadable, std::strerror(errno));
    if (n == 0) break;
    // The file may grow while it is read.
    if (all.size() + static_cast<size_t>(n) > limit) return refuse(status, read_failure::too_large, too_large);
    all.append(buf, static_cast<size_t>(n));
  }
  return all;
}

std::optional<std::vector<std::string>> read_lines(const fs::path& path, ReadStatus* status, size_t limit) {
  auto all = read_file(path, status, limit);
  if (!all) return std::nullopt;
  return split_lines(*all);
}

std::vector<std::string> split_lines(std::string_view s) {
  // A leading UTF-8 byte order mark is dropped.
  if (s.substr(0, 3) == "\xEF\xBB\xBF") s.remove_prefix(3);
  std::vector<std::string> lines;
  size_t i = 0;
  while (i < s.size()) {
    size_t j = i;
    while (j < s.size() && s[j] != '\n' && s[j] != '\r') ++j;
    lines.emplace_back(s.substr(i, j - i));
    // CRLF, a lone LF and a lone CR each end one line, and a final terminator adds no empty line.
    // So "a\\r\\nb\\n" gives "a" and "b", "a\\n\\nb" gives "a", "" and "b", and empty input gives
    // no lines.
    if (j < s.size() && s[j] == '\r' && j + 1 < s.size() && s[j + 1] == '\n') ++j;
    i = j + 1;
  }
  return lines;
}

std::string_view atomic_write_target(std::string_view name) {
  // "." + the target + ".tmp" + the six letters or digits mkstemp puts in.
  constexpr std::string_view tag = ".tmp";
  constexpr size_t suffix = 6;
  // The minimum length leaves at least one character of target name. For example,
  // ".save.dat.tmpAb12Cd" yields "save.dat". The result is a view into name, so name must outlive
  // it.
  if (name.size() < 1 + 1 + tag.size() + suffix || name.front() != '.') return {};
  const std::string_view tail = name.substr(name.size() - suffix);
  for (char c : tail) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return {};
  }
  if (name.substr(name.size() - suffix - tag.size(), tag.size()) != tag) return {};
  return name.substr(1, name.size() - 1 - tag.size() - suffix);
}

bool is_atomic_write_temporary(std::string_view name) { return !atomic_write_target(name).empty(); }

int remove_stale_temporaries(const fs::path& dir, const std::function<bool(std::string_view)>& written_here) {
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code ec2;
    // is_regular_file follows links, so the is_symlink test is what skips a link that points at a
    // regular file.
    if (!it->is_regular_file(ec2) || it->is_symlink(ec2)) continue;
    const std::string name = it->path().filename().string();
    const std::string_view target = atomic_write_target(name);
    // written_here decides for each target name whether its temporaries belong to this caller.
    if (target.empty() || !written_here(target)) continue;
    if (fs::remove(it->path(), ec2)) ++removed;
  }
  return removed;
}

bool write_file_atomic(const fs::path& path, std::string_view bytes, std::string* error) {
  fs::path dir = path.parent_path();
  if (dir.empty()) dir = ".";
  // The temporary is created in the target's own folder so that rename replaces within one file
  // system. Its name follows the pattern that atomic_write_target recognises.
  std::string tmpl = (dir / ("." + path.filename().string() + ".tmpXXXXXX")).string();
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  int fd = ::mkstemp(name.data());
  if (fd < 0) {
    set_error(error, "cannot create a temporary file beside " + path.string() + ": " + std::strerror(errno));
    return false;
  }
  auto fail = [&](const std::string& what) {
    // errno is saved first, because close and unlink may change it. fd is -1 once closed, so the
    // descriptor is never closed twice.
    int e = errno;
    if (fd >= 0) ::close(fd);
    ::unlink(name.data());
    set_error(error, what + " " + path.string() + (e ? std::string(": ") + std::strerror(e) : std::string()));
    return false;
  };
  // Keep the old file's permissions; a new file gets the usual ones.
  struct stat st {};
  // Only permission bits are kept. mkstemp creates its file with mode 0600, so the mode is set
  // explicitly.
  mode_t mode = (::stat(path.c_str(), &st) == 0) ? (st.st_mode & 07777) : 0644;
  ::fchmod(fd, mode);

  bool simulate_full = false;
  {
    std::lock_guard lock(g_mu);
    // Each armed failure is used up by exactly one call. The call writes half the data and then
    // fails as a full disk would, leaving the target untouched and the temporary removed.
    if (g_fail_writes > 0) {
      --g_fail_writes;
      simulate_full = true;
    }
  }
  if (simulate_full) {
    write_all(fd, bytes.data(), bytes.size() / 2);
    errno = ENOSPC;
    return fail("cannot write");
  }
  if (!write_all(fd, bytes.data(), bytes.size())) return fail("cannot write");
  // Flushed before the rename, so the target name never points at contents that are not yet on
  // disk.
  if (::fsync(fd) != 0) return fail("cannot flush");
  int c = ::close(fd);
  fd = -1;
  if (c != 0) return fail("cannot close");
  if (::rename(name.data(), path.c_str()) != 0) return fail("cannot replace");
  // Flushing the folder makes the rename itself durable; a failure here is ignored because the new
  // contents are already in place.
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

bool write_lines_atomic(const fs::path& path, const std::vector<std::string>& lines, std::string* error) {
  std::string text;
  size_t n = 0;
  // Every line, including the last, gets CRLF, so the reserve counts two extra bytes per line.
  for (const auto& l : lines) n += l.size() + 2;
  text.reserve(n);
  for (const auto& l : lines) {
    text += l;
    text += "\r\n";
  }
  return write_file_atomic(path, text, error);
}

void set_atomic_write_failure_for_tests(int failures) {
  std::lock_guard lock(g_mu);
  // Negative counts are treated as zero.
  g_fail_writes = failures > 0 ? failures : 0;
}

std::string format_double(double v) {
  char buf[64];
  // to_chars with no format gives the shortest text that reads back to the same double, so 0.1
  // becomes "0.1".
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

namespace {
template <typename T>
bool parse_integer(std::string_view s, T& out) {
  s = trim(s);
  // from_chars rejects a leading '+', so it is removed here. Surrounding whitespace is allowed,
  // but the rest must parse completely. For example, " +42 " gives 42, while "42x" and a value out
  // of range for T both return false with out unchanged.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  T v{};
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
  out = v;
  return true;
}
}  // namespace

bool parse_int(std::string_view s, int& out) { return parse_integer(s, out); }
bool parse_int64(std::string_view s, long long& out) { return parse_integer(s, out); }

bool parse_double(std::string_view s, double& out) {
  s = trim(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return false;
  double v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  // from_chars accepts "inf" and "nan", so isfinite rejects them here. Out-of-range values fail
  // through ec.
  if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}
