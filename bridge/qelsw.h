// The plug-in interface of libqelsw.so: the script host's information
// structure and the 23 exports.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {

using qelsw_fetch_int = std::int32_t (*)(std::int32_t default_value);
using qelsw_fetch_string = const char* (*)();
using qelsw_fetch_double = double (*)(double default_value);
// Returns the variable's handle and writes the element index to *index.
using qelsw_fetch_var = void* (*)(std::int32_t* index);
using qelsw_store_var = void (*)(void* var, std::int32_t index, std::int32_t type, const void* value);

// Type codes of qelsw_store_var.
enum : std::int32_t { qelsw_type_text = 2, qelsw_type_double = 3, qelsw_type_int = 4 };

// The host's structure, as far as the bridge uses it. The host built it for a
// 32-bit process with 4-byte entries; here every entry is pointer-sized and
// keeps its slot number (byte offset / 4 there).
struct host_info {
  void* slot_0;
  std::int32_t* error_word;  // slot 1: non-zero = a parameter error
  void* slots_2_11[10];
  qelsw_fetch_int fetch_int;        // slot 12
  qelsw_fetch_string fetch_string;  // slot 13
  void* slots_14_29[16];
  qelsw_fetch_double fetch_double;  // slot 30
  void* slots_31_32[2];
  qelsw_fetch_var fetch_var;  // slot 33
  qelsw_store_var store_var;  // slot 34
};

static_assert(offsetof(host_info, error_word) == 1 * sizeof(void*));
static_assert(offsetof(host_info, fetch_int) == 12 * sizeof(void*));
static_assert(offsetof(host_info, fetch_string) == 13 * sizeof(void*));
static_assert(offsetof(host_info, fetch_double) == 30 * sizeof(void*));
static_assert(offsetof(host_info, fetch_var) == 33 * sizeof(void*));
static_assert(offsetof(host_info, store_var) == 34 * sizeof(void*));
static_assert(sizeof(void*) != 4 ||
              (offsetof(host_info, error_word) == 0x04 && offsetof(host_info, fetch_int) == 0x30 &&
               offsetof(host_info, fetch_string) == 0x34 && offsetof(host_info, fetch_double) == 0x78 &&
               offsetof(host_info, fetch_var) == 0x84 && offsetof(host_info, store_var) == 0x88));
static_assert(sizeof(void*) != 8 ||
              (offsetof(host_info, error_word) == 0x08 && offsetof(host_info, fetch_int) == 0x60 &&
               offsetof(host_info, fetch_string) == 0x68 && offsetof(host_info, fetch_double) == 0xF0 &&
               offsetof(host_info, fetch_var) == 0x108 && offsetof(host_info, store_var) == 0x110));

// Every export takes four pointer-sized arguments and returns a 32-bit result.
// The first is the host's structure, except for steaminit and steamset_max,
// where it is a plain integer; the other three are unused.
using qelsw_host_export = std::int32_t (*)(host_info*, std::intptr_t, std::intptr_t, std::intptr_t);
using qelsw_int_export = std::int32_t (*)(std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t);

#define QELSW_API __attribute__((visibility("default")))

QELSW_API std::int32_t steaminit(std::intptr_t flags, std::intptr_t, std::intptr_t, std::intptr_t);
QELSW_API std::int32_t steambye(host_info*, std::intptr_t, std::intptr_t, std::intptr_t);
QELSW_API std::int32_t steamupdate(host_info*, std::intptr_t, std::intptr_t, std::intptr_t);
QELSW_API std::int32_t steamset_max(std::intptr_t n, std::intptr_t, std::intptr_t, std::intptr_t);
QELSW_API std::int32_t steamreg_achievement(host_info*, std::intptr_t, std::intptr_t, std::intptr_t);
QELSW_API std::int32_t steamset_achievement(host_info*, std::intptr_t, std::intptr_t, std::intptr_t);
QELSW_API std::int32_t steamreq_status(host_info*, std::intptr_t, std::intptr_t, std::intptr_t);
QELSW_API std::int32_t steamunlock_achievement(host_info*, std::intptr_t, std::intptr_t, std::intptr_t);
QELSW_API std::int32_t steamunlock_achievementkey(host_info*, std::intptr_t, std::intptr_t, std::intptr_t);
QELSW_API std::int32_t steamclear_achievement(host_info*, std::intptr_t, std::intptr_t, std::intptr_t);
QELSW_API std::int32_t steamclear_achievementkey(host_info*, std::intptr_t, std::intptr_t, std::intptr_t);
QELSW_API std::int32_t steamget_achievement(host_info*, std::intptr_t, std::intptr_t, std::intptr_t);
QELSW_API std::int32_t steamget_achievementstr(host_info*, std::intptr_t, std::intptr_t, std::intptr_t);
QELSW_API std::int32_t steamget_status(host_info*, std::intptr_t, std::intptr_t, std::intptr_t);
QELSW_API std::int32_t steamget_statusf(host_info*, std::intptr_t, std::intptr_t, std::intptr_t);
QELSW_API std::int32_t steamset_status(host_info*, std::intptr_t, std::intptr_t, std::intptr_t);
QELSW_API std::int32_t steamset_statusf(host_info*, std::intptr_t, std::intptr_t, std::intptr_t);
QELSW_API std::int32_t steamreq_leaderboard(host_info*, std::intptr_t, std::intptr_t, std::intptr_t);
QELSW_API std::int32_t steamreq_leaderboarddata(host_info*, std::intptr_t, std::intptr_t, std::intptr_t);
QELSW_API std::int32_t steamget_leaderboardmax(host_info*, std::intptr_t, std::intptr_t, std::intptr_t);
QELSW_API std::int32_t steamget_leaderboard(host_info*, std::intptr_t, std::intptr_t, std::intptr_t);
QELSW_API std::int32_t steamget_name(host_info*, std::intptr_t, std::intptr_t, std::intptr_t);
QELSW_API std::int32_t steamset_leaderboarddata(host_info*, std::intptr_t, std::intptr_t, std::intptr_t);

}  // extern "C"
