// A test host for libqelsw.so: loads the library with dlopen, resolves the 23
// exports, hands each call a host_info whose fetch functions take their values
// from a scripted queue, and records every variable store.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bridge/qelsw.h"

namespace qelsw_host {

inline constexpr std::array<const char*, 23> export_names = {
    "steaminit",
    "steambye",
    "steamupdate",
    "steamset_max",
    "steamreg_achievement",
    "steamset_achievement",
    "steamreq_status",
    "steamunlock_achievement",
    "steamunlock_achievementkey",
    "steamclear_achievement",
    "steamclear_achievementkey",
    "steamget_achievement",
    "steamget_achievementstr",
    "steamget_status",
    "steamget_statusf",
    "steamset_status",
    "steamset_statusf",
    "steamreq_leaderboard",
    "steamreq_leaderboarddata",
    "steamget_leaderboardmax",
    "steamget_leaderboard",
    "steamget_name",
    "steamset_leaderboarddata",
};

// steaminit and steamset_max take a plain integer instead of the host's structure.
bool takes_integer(const std::string& name);
int export_index(const std::string& name);  // -1 when unknown

// Codes the host puts into its error word.
inline constexpr std::int32_t error_missing = 2;
inline constexpr std::int32_t error_mistyped = 3;

struct Param {
  enum Kind { integer, real, text, variable, omitted, missing, null_text } kind = omitted;
  std::int32_t i = 0;
  double d = 0;
  std::string s;           // text, or the variable's name
  std::int32_t index = 0;  // element of a variable
  std::int32_t error = error_missing;

  static Param of(std::int32_t v);
  static Param of(double v);
  static Param of(std::string v);
  static Param of(const char* v) { return of(std::string(v)); }
  static Param var(std::string name, std::int32_t index = 0);
  static Param none();                                   // omitted: the fetch gives its default
  static Param bad(std::int32_t error = error_missing);  // missing or mistyped: sets the error word
  static Param null();                                   // a string fetch that gives null without an error
};

struct Stored {
  std::string var;  // "?" when the handle was not one the host gave out
  std::int32_t index = 0;
  std::int32_t type = 0;
  std::int32_t i = 0;
  double d = 0;
  std::string s;
};

class Library {
 public:
  explicit Library(const std::string& path);
  ~Library();
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  bool ok() const { return handle_ != nullptr && unresolved_.empty(); }
  const std::string& error() const { return error_; }
  const std::vector<std::string>& unresolved() const { return unresolved_; }
  void* symbol(int index) const { return symbols_[static_cast<std::size_t>(index)]; }
  void* lookup(const char* name) const;  // any symbol, for checking what is hidden

 private:
  void* handle_ = nullptr;
  std::string error_;
  std::array<void*, 23> symbols_{};
  std::vector<std::string> unresolved_;
};

class Host {
 public:
  explicit Host(const Library& lib);
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // Calls an export with the queued parameters. For steaminit and
  // steamset_max the first parameter (an integer) is the plain argument.
  std::int32_t call(const std::string& name, std::vector<Param> params = {});

  const std::vector<Stored>& stores() const { return stores_; }
  void clear_stores() { stores_.clear(); }
  // The last value stored into a variable, if any.
  const Stored* value(const std::string& var) const;
  std::size_t params_left() const { return queue_.size(); }
  std::int32_t error_word() const { return error_word_; }

  // Entry points of host_info.
  std::int32_t fetch_int(std::int32_t default_value);
  const char* fetch_string();
  double fetch_double(double default_value);
  void* fetch_var(std::int32_t* index);
  void store_var(void* var, std::int32_t index, std::int32_t type, const void* value);

 private:
  struct Variable {
    std::string name;
  };
  bool next(Param& p);
  void fail(std::int32_t code);

  const Library& lib_;
  host_info info_{};
  std::int32_t error_word_ = 0;
  std::deque<Param> queue_;
  std::deque<std::string> texts_;  // what fetch_string handed out during the call
  std::map<std::string, std::unique_ptr<Variable>> variables_;
  std::vector<Stored> stores_;
};

// Runs a scenario, one call per line: the export's name, then its parameters:
// 12 (integer), 1.5 (real), "text", @var or @var[2] (variable), - (omitted),
// ! (missing). Blank lines and lines starting with # are skipped. Returns a
// transcript: each call with its result and the stores it made.
std::string run_scenario(Host& host, const std::string& script);

// Redirects standard error (where the bridge's error sink writes) into a
// temporary file while it lives.
class ErrorCapture {
 public:
  ErrorCapture();
  ~ErrorCapture();
  ErrorCapture(const ErrorCapture&) = delete;
  ErrorCapture& operator=(const ErrorCapture&) = delete;
  std::string text() const;

 private:
  int saved_ = -1;
  int file_ = -1;
};

}  // namespace qelsw_host
