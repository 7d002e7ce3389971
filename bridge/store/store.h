// The store client library as the bridge sees it: connection, callback pump,
// callback and call-result registration, and the user, user-stats, friends and
// utils interfaces. Asynchronous results reach their handlers only inside
// run_callbacks().
#pragma once

#include <cstddef>
#include <cstdint>

namespace store {

using CallHandle = std::uint64_t;         // 0 = the store made no call
using LeaderboardHandle = std::uint64_t;  // 0 = none
using EntriesHandle = std::uint64_t;
using UserId = std::uint64_t;

// Result codes carried by callbacks.
enum : std::int32_t {
  result_ok = 1,
  result_fail = 2,
  result_no_connection = 3,
  result_invalid_param = 8,  // some values failed validation
  result_timeout = 16,
};

// Callback and call-result ids.
enum : int {
  user_stats_received_id = 1101,
  user_stats_stored_id = 1102,
  user_achievement_stored_id = 1103,
  leaderboard_find_result_id = 1104,
  leaderboard_scores_downloaded_id = 1105,
  leaderboard_score_uploaded_id = 1106,
};

struct UserStatsReceived {
  std::uint64_t game_id;
  std::int32_t result;
  UserId user;
};

struct UserStatsStored {
  std::uint64_t game_id;
  std::int32_t result;
};

struct UserAchievementStored {
  std::uint64_t game_id;
  std::uint8_t group_achievement;
  char name[128];
  std::uint32_t cur_progress;
  std::uint32_t max_progress;  // 0 = an unlock, not a progress report
};

struct LeaderboardFindResult {
  LeaderboardHandle board;
  std::uint8_t found;
};

struct LeaderboardScoresDownloaded {
  LeaderboardHandle board;
  EntriesHandle entries;
  std::int32_t count;
};

struct LeaderboardScoreUploaded {
  std::uint8_t success;
  LeaderboardHandle board;
  std::int32_t score;
  std::uint8_t changed;
  std::int32_t new_rank;
  std::int32_t previous_rank;
};

struct LeaderboardEntry {
  UserId user;
  std::int32_t global_rank;
  std::int32_t score;
  std::int32_t details;
  std::uint64_t content;
};

enum LeaderboardSort : int { sort_none = 0, sort_ascending = 1, sort_descending = 2 };
enum LeaderboardDisplay : int { display_none = 0, display_numeric = 1, display_seconds = 2, display_milliseconds = 3 };
enum LeaderboardRequest : int { request_global = 0, request_around_user = 1, request_friends = 2 };
enum LeaderboardUpload : int { upload_none = 0, upload_keep_best = 1, upload_force_update = 2 };

// Receives the payloads of one callback id.
class CallbackHandler {
 public:
  virtual void on_callback(const void* data, std::size_t size) = 0;

 protected:
  ~CallbackHandler() = default;
};

// Receives the result of one asynchronous call.
class CallResultHandler {
 public:
  virtual void on_call_result(const void* data, std::size_t size, bool io_failure, CallHandle call) = 0;

 protected:
  ~CallResultHandler() = default;
};

class User {
 public:
  virtual bool logged_on() = 0;
  virtual UserId id() = 0;

 protected:
  ~User() = default;
};

class UserStats {
 public:
  virtual bool request_current_stats() = 0;
  virtual bool get_stat(const char* name, std::int32_t* value) = 0;
  virtual bool get_stat(const char* name, float* value) = 0;
  virtual bool set_stat(const char* name, std::int32_t value) = 0;
  virtual bool set_stat(const char* name, float value) = 0;
  virtual bool get_achievement(const char* key, bool* achieved) = 0;
  virtual bool set_achievement(const char* key) = 0;
  virtual bool clear_achievement(const char* key) = 0;
  virtual bool store_stats() = 0;
  virtual std::uint32_t num_achievements() = 0;
  // Null when i is out of range.
  virtual const char* achievement_name(std::uint32_t i) = 0;
  // attribute is "name" or "desc"; "" when unknown.
  virtual const char* achievement_display_attribute(const char* key, const char* attribute) = 0;
  virtual CallHandle find_or_create_leaderboard(const char* name, LeaderboardSort sort, LeaderboardDisplay display) = 0;
  virtual CallHandle download_leaderboard_entries(LeaderboardHandle board, LeaderboardRequest request, int start,
                                                  int end) = 0;
  virtual CallHandle upload_leaderboard_score(LeaderboardHandle board, LeaderboardUpload method, std::int32_t score,
                                              const std::int32_t* details, int detail_count) = 0;
  virtual bool downloaded_leaderboard_entry(EntriesHandle entries, int index, LeaderboardEntry* entry,
                                            std::int32_t* details, int detail_max) = 0;

 protected:
  ~UserStats() = default;
};

class Friends {
 public:
  // Null when the store has no name to give.
  virtual const char* persona_name() = 0;
  virtual const char* friend_persona_name(UserId user) = 0;

 protected:
  ~Friends() = default;
};

class Utils {
 public:
  virtual std::uint32_t app_id() = 0;

 protected:
  ~Utils() = default;
};

bool init();
void shutdown();
void run_callbacks();

// Null while the connection is closed (or when the store withholds one).
User* user();
UserStats* user_stats();
Friends* friends();
Utils* utils();

void register_callback(CallbackHandler* handler, int id);
void unregister_callback(CallbackHandler* handler);
// A call result is delivered once; its registration ends with the delivery.
void register_call_result(CallResultHandler* handler, CallHandle call);
void unregister_call_result(CallResultHandler* handler, CallHandle call);

}  // namespace store
