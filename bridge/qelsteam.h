// The state of an open store connection: callbacks and call results, the
// achievement table with its key pool, and one leaderboard with its entries.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "bridge/mem_buf.h"
#include "bridge/store/store.h"

namespace qelsw {

// More achievements than this are refused (the store's own lists are far smaller).
constexpr std::int64_t achievement_cap = 10000;

struct achievement_entry {
  const char* key = nullptr;  // in the key pool; null until registered
  char name[128] = {};
  char desc[256] = {};
  std::uint8_t achieved = 0;
};

class qelsteam;

// A standing registration for one callback id, bound to a handler of qelsteam.
template <class Payload>
class callback final : public store::CallbackHandler {
 public:
  using Handler = void (qelsteam::*)(const Payload&);
  callback(qelsteam* owner, Handler handler, int id) : owner_(owner), handler_(handler) {
    store::register_callback(this, id);
  }
  ~callback() { store::unregister_callback(this); }
  callback(const callback&) = delete;
  callback& operator=(const callback&) = delete;

  void on_callback(const void* data, std::size_t size) override {
    if (!data || size != sizeof(Payload)) return;
    Payload p;
    std::memcpy(&p, data, sizeof p);
    (owner_->*handler_)(p);
  }

 private:
  qelsteam* owner_;
  Handler handler_;
};

// Awaits the result of one asynchronous call at a time.
template <class Payload>
class call_result final : public store::CallResultHandler {
 public:
  using Handler = void (qelsteam::*)(const Payload&, bool io_failure);
  call_result(qelsteam* owner, Handler handler) : owner_(owner), handler_(handler) {}
  ~call_result() { cancel(); }
  call_result(const call_result&) = delete;
  call_result& operator=(const call_result&) = delete;

  // Drops an earlier awaited call and awaits this one (0 = none).
  void await(store::CallHandle call) {
    cancel();
    awaited_ = call;
    if (call != 0) store::register_call_result(this, call);
  }
  void cancel() {
    if (awaited_ != 0) store::unregister_call_result(this, awaited_);
    awaited_ = 0;
  }
  bool awaiting() const { return awaited_ != 0; }

  void on_call_result(const void* data, std::size_t size, bool io_failure, store::CallHandle call) override {
    if (awaited_ == 0 || call != awaited_) return;
    awaited_ = 0;
    Payload p{};
    if (data && size == sizeof p)
      std::memcpy(&p, data, sizeof p);
    else
      io_failure = true;
    (owner_->*handler_)(p, io_failure);
  }

 private:
  qelsteam* owner_;
  Handler handler_;
  store::CallHandle awaited_ = 0;
};

enum : std::int32_t { status_error = 1, status_ready = 2, status_busy = 3 };

class qelsteam {
 public:
  // Null when the store gives no utils interface or memory runs out.
  static std::unique_ptr<qelsteam> create();
  ~qelsteam();
  qelsteam(const qelsteam&) = delete;
  qelsteam& operator=(const qelsteam&) = delete;

  // 0 done (or nothing for n <= 0), -1 refused: too large or out of memory.
  std::int32_t set_achievement_max(std::int64_t n);
  void reg_achievement_key(std::int32_t i, const char* key);
  std::int32_t fill_achievement_keys();
  void copy_steam_text(char* dst, std::size_t dst_size, const char* src) const;

  void find_leaderboard(const char* name, std::int32_t flags);
  std::int32_t download_leaderboard(std::int32_t request, std::int32_t start, std::int32_t end);
  std::int32_t upload_leaderboard_score(std::int32_t score, std::int32_t flags);
  std::int32_t get_leaderboard_value(std::int32_t mode, std::int32_t i) const;
  std::int32_t get_leaderboard_user(char* dst, std::size_t dst_size, std::int32_t mode, std::int32_t i) const;
  void get_persona_name(char* dst, std::size_t dst_size) const;

  void on_user_stats_received(const store::UserStatsReceived& data);
  void on_user_stats_stored(const store::UserStatsStored& data);
  void on_achievement_stored(const store::UserAchievementStored& data);
  void on_leaderboard_found(const store::LeaderboardFindResult& data, bool io_failure);
  void on_leaderboard_downloaded(const store::LeaderboardScoresDownloaded& data, bool io_failure);
  void on_score_uploaded(const store::LeaderboardScoreUploaded& data, bool io_failure);

  std::int32_t status = status_ready;
  callback<store::UserStatsReceived> stats_received_callback;
  callback<store::UserStatsStored> stats_stored_callback;
  callback<store::UserAchievementStored> achievement_stored_callback;
  std::int32_t raw_texts = 0;
  store::User* user = nullptr;
  store::UserStats* user_stats = nullptr;
  store::LeaderboardHandle leaderboard = 0;
  std::uint64_t game_id = 0;
  std::unique_ptr<achievement_entry[]> achievements;
  std::int32_t achievement_count = 0;
  std::vector<store::LeaderboardEntry> entries;
  std::int32_t entry_count = 0;
  call_result<store::LeaderboardFindResult> find_result;
  call_result<store::LeaderboardScoresDownloaded> download_result;
  call_result<store::LeaderboardScoreUploaded> upload_result;
  std::uint8_t stats_received = 0;
  std::uint8_t store_pending = 0;
  std::uint8_t leaderboard_busy = 0;
  std::unique_ptr<CMemBuf> key_pool;

 private:
  explicit qelsteam(std::uint64_t game_id);
  void read_achievements();
  void release_entries();
};

}  // namespace qelsw
