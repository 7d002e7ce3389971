// The in-memory store behind the store client library: tests and the test host
// script its contents, inject faults and watch what the bridge asked of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "bridge/store/store.h"

namespace store::memory {

struct Achievement {
  std::string key;
  std::string name;
  std::string desc;
  bool achieved = false;
};

struct Score {
  UserId user = 0;
  std::int32_t score = 0;
};

struct Board {
  std::string name;
  LeaderboardSort sort = sort_descending;
  LeaderboardDisplay display = display_numeric;
  std::vector<Score> scores;
};

struct Config {
  std::uint32_t app_id = 731000;
  UserId user = 76561190000000001ULL;
  std::string persona = "Wren";
  std::map<UserId, std::string> friend_names;  // also the friends list
  std::vector<Achievement> achievements;
  std::map<std::string, std::int32_t> int_stats;
  std::map<std::string, float> float_stats;
  std::vector<Board> boards;
  bool create_missing_boards = true;
};

struct Faults {
  bool init_fails = false;
  bool not_logged_on = false;
  bool no_user_stats = false;    // the user-stats interface is withheld
  bool no_utils = false;         // the utils interface is withheld
  bool no_persona_name = false;  // persona_name() gives null
  bool request_stats_fails = false;
  bool store_stats_fails = false;  // store_stats() returns false
  bool no_call_find = false;       // call handle 0
  bool no_call_download = false;
  bool no_call_upload = false;
  bool io_failure = false;       // call results arrive with an input/output failure
  bool upload_fails = false;     // upload result with its success flag clear
  bool foreign_game_id = false;  // callbacks carry another application's id
  std::int32_t stats_received_result = result_ok;
  std::int32_t stats_stored_result = result_ok;
};

struct Counters {
  int init = 0;
  int shutdown = 0;
  int request_stats = 0;
  int store_stats = 0;
  int set_achievement = 0;
  int clear_achievement = 0;
  int set_stat = 0;
  int find = 0;
  int download = 0;
  int upload = 0;
  int run_callbacks = 0;
};

// A fresh store: closed connection, nothing queued or registered, no faults.
void reset(Config config = {});
Config& config();
Faults& faults();
const Counters& counters();

bool connected();
std::size_t queued_results();
std::size_t registered_callbacks();
std::size_t registered_call_results();
std::uint64_t game_id();  // what callbacks of this application carry
const Board* board(const std::string& name);
// The last find, download or upload request.
struct LastDownload {
  LeaderboardHandle board = 0;
  int request = -1;
  int start = 0;
  int end = 0;
};
LastDownload last_download();
LeaderboardSort last_find_sort();
LeaderboardDisplay last_find_display();
LeaderboardUpload last_upload_method();

// Queue a raw payload as if the store had sent it.
void post_callback(int id, const void* data, std::size_t size);
void post_call_result(CallHandle call, const void* data, std::size_t size, bool io_failure);

}  // namespace store::memory
