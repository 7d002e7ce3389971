/*
 * Implements the store client interface entirely in memory, with all state in one process-wide
 * Store reached through the_store(). Interface calls change the configured stats, achievements and
 * boards at once, then queue their asynchronous results as byte copies of payload structs.
 * run_callbacks() later hands each queued result to the handlers registered for its callback id or
 * call handle. Interface getters give null until init() opens the connection. The memory namespace
 * lets tests reset and configure the store, inject faults, read counters and post raw payloads
 * themselves.
 */
#include <algorithm>
#include <cstring>
#include <deque>
#include <utility>

#include "bridge/store/memory_store.h"

namespace store {
namespace {

// One pending result: is_call picks whether it is matched against call-result registrations by
// call, or against callback registrations by id.
struct Queued {
  bool is_call = false;
  int id = 0;
  CallHandle call = 0;
  bool io_failure = false;
  std::vector<unsigned char> bytes;
};

struct CallbackReg {
  CallbackHandler* handler;
  int id;
};

struct CallReg {
  CallResultHandler* handler;
  CallHandle call;
};

struct Entries {
  std::vector<LeaderboardEntry> list;
};

// Everything the fake keeps; memory::reset replaces the whole object, so counters, faults, queue,
// registrations and handle counters all start over together.
struct Store {
  memory::Config config;
  memory::Faults faults;
  memory::Counters counters;
  bool connected = false;
  std::deque<Queued> queue;
  std::vector<CallbackReg> callbacks;
  std::vector<CallReg> calls;
  // Starts at 1 so that 0 keeps meaning the store made no call.
  CallHandle next_call = 1;
  std::map<EntriesHandle, Entries> entries;
  EntriesHandle next_entries = 1;
  std::vector<std::string> unlocked;  // set since the last store_stats
  memory::LastDownload last_download;
  LeaderboardSort last_sort = sort_none;
  LeaderboardDisplay last_display = display_none;
  LeaderboardUpload last_upload = upload_none;
};

// Never destroyed: a plug-in that is still connected at exit unregisters
// its handlers from its own static destructors, after ours would have run.
Store& the_store() {
  static Store* s = new Store;
  return *s;
}

// Handlers later receive exactly sizeof(T) bytes copied from payload.
template <class T>
void queue_callback(int id, const T& payload) {
  Queued q;
  q.id = id;
  q.bytes.resize(sizeof(T));
  std::memcpy(q.bytes.data(), &payload, sizeof(T));
  the_store().queue.push_back(std::move(q));
}

template <class T>
CallHandle queue_call(int id, const T& payload) {
  Store& s = the_store();
  Queued q;
  q.is_call = true;
  q.id = id;
  q.call = s.next_call++;
  // The io_failure fault is sampled when the call is made, so changing it afterwards does not
  // alter results already queued.
  q.io_failure = s.faults.io_failure;
  q.bytes.resize(sizeof(T));
  std::memcpy(q.bytes.data(), &payload, sizeof(T));
  CallHandle call = q.call;
  s.queue.push_back(std::move(q));
  return call;
}

std::uint64_t callback_game_id() {
  Store& s = the_store();
  // Keeps the low 24 bits of the app id; with the default 731000 that is 731000 itself, and 731001
  // under the foreign_game_id fault.
  std::uint64_t id = s.config.app_id & 0xFFFFFFu;
  return s.faults.foreign_game_id ? id + 1 : id;
}

memory::Achievement* find_achievement(const char* key) {
  if (!key) return nullptr;
  for (auto& a : the_store().config.achievements)
    if (a.key == key) return &a;
  return nullptr;
}

// Leaderboard handles are 1-based indexes into config.boards: handle 1 is boards[0]; 0 or a handle
// past the end gives null.
memory::Board* board_of(LeaderboardHandle h) {
  auto& boards = the_store().config.boards;
  if (h == 0 || h > boards.size()) return nullptr;
  return &boards[h - 1];
}

// Ascending boards rank lower scores first; every other sort, sort_none included, ranks higher
// scores first.
bool better(const memory::Board& b, std::int32_t a, std::int32_t than) {
  return b.sort == sort_ascending ? a < than : a > than;
}

// Scores in rank order (rank = position + 1).
std::vector<memory::Score> ranked(const memory::Board& b) {
  // stable_sort keeps ties in stored order, so on a descending board holding A:5, B:9, C:5 the
  // ranks are B 1, A 2, C 3.
  std::vector<memory::Score> r = b.scores;
  std::stable_sort(r.begin(), r.end(),
                   [&](const memory::Score& x, const memory::Score& y) { return better(b, x.score, y.score); });
  return r;
}

// 0 when the user has no score on the board.
int rank_of(const memory::Board& b, UserId user) {
  auto r = ranked(b);
  for (std::size_t i = 0; i < r.size(); ++i)
    if (r[i].user == user) return static_cast<int>(i) + 1;
  return 0;
}

class MemoryUser final : public User {
 public:
  bool logged_on() override { return !the_store().faults.not_logged_on; }
  UserId id() override { return the_store().config.user; }
};

class MemoryUserStats final : public UserStats {
 public:
  bool request_current_stats() override {
    Store& s = the_store();
    ++s.counters.request_stats;
    if (!s.connected || s.faults.request_stats_fails) return false;
    // The callback is queued whatever result code the fault sets, so handlers see failures only
    // through that code.
    queue_callback(user_stats_received_id,
                   UserStatsReceived{callback_game_id(), s.faults.stats_received_result, s.config.user});
    return true;
  }

  bool get_stat(const char* name, std::int32_t* value) override {
    auto& m = the_store().config.int_stats;
    auto it = name ? m.find(name) : m.end();
    if (it == m.end()) return false;
    *value = it->second;
    return true;
  }

  bool get_stat(const char* name, float* value) override {
    auto& m = the_store().config.float_stats;
    auto it = name ? m.find(name) : m.end();
    if (it == m.end()) return false;
    *value = it->second;
    return true;
  }

  bool set_stat(const char* name, std::int32_t value) override {
    ++the_store().counters.set_stat;
    auto& m = the_store().config.int_stats;
    auto it = name ? m.find(name) : m.end();
    if (it == m.end()) return false;
    it->second = value;
    return true;
  }

  bool set_stat(const char* name, float value) override {
    ++the_store().counters.set_stat;
    auto& m = the_store().config.float_stats;
    auto it = name ? m.find(name) : m.end();
    if (it == m.end()) return false;
    it->second = value;
    return true;
  }

  bool get_achievement(const char* key, bool* achieved) override {
    auto* a = find_achievement(key);
    if (!a) return false;
    *achieved = a->achieved;
    return true;
  }

  bool set_achievement(const char* key) override {
    ++the_store().counters.set_achievement;
    auto* a = find_achievement(key);
    if (!a) return false;
    // Only the first unlock since the last store_stats is recorded, so setting one key twice
    // yields a single achievement-stored callback; clearing does not remove it from the list.
    if (!a->achieved) the_store().unlocked.push_back(a->key);
    a->achieved = true;
    return true;
  }

  bool clear_achievement(const char* key) override {
    ++the_store().counters.clear_achievement;
    auto* a = find_achievement(key);
    if (!a) return false;
    a->achieved = false;
    return true;
  }

  bool store_stats() override {
    Store& s = the_store();
    ++s.counters.store_stats;
    if (!s.connected || s.faults.store_stats_fails) return false;
    // The stats-stored callback is queued ahead of the per-achievement ones, and run_callbacks
    // delivers them in that order.
    queue_callback(user_stats_stored_id, UserStatsStored{callback_game_id(), s.faults.stats_stored_result});
    for (const auto& key : s.unlocked) {
      UserAchievementStored p{};
      p.game_id = callback_game_id();
      // p was zero-filled and the copy leaves the last byte alone, so the name stays terminated;
      // keys longer than 127 bytes are cut.
      std::strncpy(p.name, key.c_str(), sizeof p.name - 1);
      queue_callback(user_achievement_stored_id, p);
    }
    s.unlocked.clear();
    return true;
  }

  std::uint32_t num_achievements() override {
    return static_cast<std::uint32_t>(the_store().config.achievements.size());
  }

  const char* achievement_name(std::uint32_t i) override {
    auto& list = the_store().config.achievements;
    return i < list.size() ? list[i].key.c_str() : nullptr;
  }

  const char* achievement_display_attribute(const char* key, const char* attribute) override {
    auto* a = find_achievement(key);
    if (!a || !attribute) return "";
    if (std::strcmp(attribute, "name") == 0) return a->name.c_str();
    if (std::strcmp(attribute, "desc") == 0) return a->desc.c_str();
    return "";
  }

  CallHandle find_or_create_leaderboard(const char* name, LeaderboardSort sort, LeaderboardDisplay display) override {
    Store& s = the_store();
    ++s.counters.find;
    // Sort and display are recorded before any check, so tests can read them even from a call that
    // returned 0.
    s.last_sort = sort;
    s.last_display = display;
    if (!s.connected || s.faults.no_call_find || !name) return 0;
    auto& boards = s.config.boards;
    LeaderboardHandle h = 0;
    for (std::size_t i = 0; i < boards.size(); ++i)
      if (boards[i].name == name) h = i + 1;
    // A new board takes the requested sort and display; an existing one keeps its own.
    if (h == 0 && s.config.create_missing_boards) {
      boards.push_back(memory::Board{name, sort, display, {}});
      h = boards.size();
    }
    return queue_call(leaderboard_find_result_id, LeaderboardFindResult{h, static_cast<std::uint8_t>(h != 0)});
  }

  CallHandle download_leaderboard_entries(LeaderboardHandle board, LeaderboardRequest request, int start,
                                          int end) override {
    Store& s = the_store();
    ++s.counters.download;
    // Recorded before validation, like the find parameters.
    s.last_download = {board, request, start, end};
    auto* b = board_of(board);
    if (!s.connected || s.faults.no_call_download || !b) return 0;
    auto r = ranked(*b);
    Entries e;
    auto add = [&](std::size_t i) {
      // global_rank is the position in the whole ranking, not in the downloaded list.
      e.list.push_back(LeaderboardEntry{r[i].user, static_cast<std::int32_t>(i + 1), r[i].score, 0, 0});
    };
    // lo and hi are inclusive ranks. For a global request they are start and end as given, for
    // example 1 to 10 gives the top ten.
    long lo = start, hi = end;
    if (request == request_around_user) {
      int mine = rank_of(*b, s.config.user);
      // A user with no score gets the empty range 1..0; otherwise start and end are offsets, so
      // rank 5 with -2 and 2 covers ranks 3 to 7.
      if (mine == 0)
        lo = 1, hi = 0;
      else
        lo += mine, hi += mine;
    }
    for (std::size_t i = 0; i < r.size(); ++i) {
      long rank = static_cast<long>(i) + 1;
      // Friends requests ignore start and end and take the user plus anyone listed in
      // friend_names.
      if (request == request_friends) {
        if (r[i].user == s.config.user || s.config.friend_names.count(r[i].user)) add(i);
      } else if (rank >= lo && rank <= hi) {
        add(i);
      }
    }
    // Each download gets a fresh entries handle whose list stays until reset.
    EntriesHandle eh = s.next_entries++;
    auto count = static_cast<std::int32_t>(e.list.size());
    s.entries[eh] = std::move(e);
    return queue_call(leaderboard_scores_downloaded_id, LeaderboardScoresDownloaded{board, eh, count});
  }

  CallHandle upload_leaderboard_score(LeaderboardHandle board, LeaderboardUpload method, std::int32_t score,
                                      const std::int32_t*, int) override {
    Store& s = the_store();
    ++s.counters.upload;
    s.last_upload = method;
    auto* b = board_of(board);
    if (!s.connected || s.faults.no_call_upload || !b) return 0;
    LeaderboardScoreUploaded p{};
    p.board = board;
    p.score = score;
    // 0 when the user had no score yet.
    p.previous_rank = rank_of(*b, s.config.user);
    // Under upload_fails nothing changes and success stays 0, so new_rank equals previous_rank.
    if (!s.faults.upload_fails) {
      p.success = 1;
      auto it = std::find_if(b->scores.begin(), b->scores.end(),
                             [&](const memory::Score& x) { return x.user == s.config.user; });
      if (it == b->scores.end()) {
        b->scores.push_back({s.config.user, score});
        p.changed = 1;
      } else if (method == upload_force_update || better(*b, score, it->score)) {
        p.changed = it->score != score;
        it->score = score;
      }
    }
    p.new_rank = rank_of(*b, s.config.user);
    return queue_call(leaderboard_score_uploaded_id, p);
  }

  bool downloaded_leaderboard_entry(EntriesHandle entries, int index, LeaderboardEntry* entry, std::int32_t*,
                                    int) override {
    auto& m = the_store().entries;
    auto it = m.find(entries);
    // The details out-parameters are never written.
    if (it == m.end() || index < 0 || static_cast<std::size_t>(index) >= it->second.list.size() || !entry) return false;
    *entry = it->second.list[static_cast<std::size_t>(index)];
    return true;
  }
};

class MemoryFriends final : public Friends {
 public:
  const char* persona_name() override {
    Store& s = the_store();
    return s.faults.no_persona_name ? nullptr : s.config.persona.c_str();
  }
  const char* friend_persona_name(UserId user) override {
    Store& s = the_store();
    // The user's own id yields the persona even under no_persona_name; unknown ids give an empty
    // text.
    if (user == s.config.user) return s.config.persona.c_str();
    auto it = s.config.friend_names.find(user);
    return it == s.config.friend_names.end() ? "" : it->second.c_str();
  }
};

class MemoryUtils final : public Utils {
 public:
  std::uint32_t app_id() override { return the_store().config.app_id; }
};

MemoryUser the_user;
MemoryUserStats the_user_stats;
MemoryFriends the_friends;
MemoryUtils the_utils;

}  // namespace

// Opening the connection leaves queued results and registrations as they were.
bool init() {
  Store& s = the_store();
  ++s.counters.init;
  if (s.faults.init_fails) return false;
  s.connected = true;
  return true;
}

// Queued results are dropped, but registrations stay.
void shutdown() {
  Store& s = the_store();
  ++s.counters.shutdown;
  s.connected = false;
  s.queue.clear();
}

void run_callbacks() {
  Store& s = the_store();
  ++s.counters.run_callbacks;
  if (!s.connected) return;
  // What the handlers queue now waits for the next pump.
  std::deque<Queued> now;
  now.swap(s.queue);
  for (auto& q : now) {
    if (q.is_call) {
      // A call result with no registered handler is skipped, and since now is discarded afterwards
      // it is lost for good.
      auto it = std::find_if(s.calls.begin(), s.calls.end(), [&](const CallReg& r) { return r.call == q.call; });
      if (it == s.calls.end()) continue;
      CallResultHandler* h = it->handler;
      // The registration is removed before the handler runs, so the handler may register again,
      // even for another call.
      s.calls.erase(it);
      h->on_call_result(q.bytes.data(), q.bytes.size(), q.io_failure, q.call);
    } else {
      // Targets are snapshotted, then each is rechecked, so a handler unregistered by an earlier
      // handler in this same delivery is not called.
      std::vector<CallbackReg> targets;
      for (auto& r : s.callbacks)
        if (r.id == q.id) targets.push_back(r);
      for (auto& t : targets) {
        bool still = std::any_of(s.callbacks.begin(), s.callbacks.end(),
                                 [&](const CallbackReg& r) { return r.handler == t.handler && r.id == t.id; });
        if (still) t.handler->on_callback(q.bytes.data(), q.bytes.size());
      }
    }
  }
}

// Unlike user_stats and utils, user and friends have no fault that withholds them.
User* user() { return the_store().connected ? &the_user : nullptr; }

UserStats* user_stats() {
  Store& s = the_store();
  return s.connected && !s.faults.no_user_stats ? &the_user_stats : nullptr;
}

Friends* friends() { return the_store().connected ? &the_friends : nullptr; }

Utils* utils() {
  Store& s = the_store();
  return s.connected && !s.faults.no_utils ? &the_utils : nullptr;
}

// Duplicates are kept; a handler registered twice for one id gets each payload twice.
void register_callback(CallbackHandler* handler, int id) { the_store().callbacks.push_back({handler, id}); }

// Removes the handler from every id it was registered for.
void unregister_callback(CallbackHandler* handler) {
  auto& v = the_store().callbacks;
  v.erase(std::remove_if(v.begin(), v.end(), [&](const CallbackReg& r) { return r.handler == handler; }), v.end());
}

void register_call_result(CallResultHandler* handler, CallHandle call) {
  // Handle 0 is ignored, so a caller can pass on the result of a failed call without checking it.
  if (call != 0) the_store().calls.push_back({handler, call});
}

void unregister_call_result(CallResultHandler* handler, CallHandle call) {
  auto& v = the_store().calls;
  v.erase(std::remove_if(v.begin(), v.end(), [&](const CallReg& r) { return r.handler == handler && r.call == call; }),
          v.end());
}

namespace memory {

void reset(Config config) {
  Store& s = the_store();
  // next_call and next_entries restart at 1, so handles kept from before a reset can match new
  // ones.
  s = Store{};
  s.config = std::move(config);
}

Config& config() { return the_store().config; }
Faults& faults() { return the_store().faults; }
const Counters& counters() { return the_store().counters; }
bool connected() { return the_store().connected; }
std::size_t queued_results() { return the_store().queue.size(); }
std::size_t registered_callbacks() { return the_store().callbacks.size(); }
std::size_t registered_call_results() { return the_store().calls.size(); }
// Computed without the foreign_game_id fault, which callback_game_id applies.
std::uint64_t game_id() { return the_store().config.app_id & 0xFFFFFFu; }

// The pointer is into config.boards, which find_or_create_leaderboard may grow, so it holds only
// until a board is appended.
const Board* board(const std::string& name) {
  for (auto& b : the_store().config.boards)
    if (b.name == name) return &b;
  return nullptr;
}

LastDownload last_download() { return the_store().last_download; }
LeaderboardSort last_find_sort() { return the_store().last_sort; }
LeaderboardDisplay last_find_display() { return the_store().last_display; }
LeaderboardUpload last_upload_method() { return the_store().last_upload; }

void post_callback(int id, const void* data, std::size_t size) {
  Queued q;
  q.id = id;
  q.bytes.assign(static_cast<const unsigned char*>(data), static_cast<const unsigned char*>(data) + size);
  the_store().queue.push_back(std::move(q));
}

// Delivered only if some handler has registered this exact call handle before the pump; the handle
// need not come from a store call.
void post_call_result(CallHandle call, const void* data, std::size_t size, bool io_failure) {
  Queued q;
  q.is_call = true;
  q.call = call;
  q.io_failure = io_failure;
  q.bytes.assign(static_cast<const unsigned char*>(data), static_cast<const unsigned char*>(data) + size);
  the_store().queue.push_back(std::move(q));
}

}  // namespace memory
}  // namespace store
