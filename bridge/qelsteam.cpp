/*
 * Drives one store connection for the bridge. The constructor registers three standing callbacks
 * and binds three call results. Achievement keys are copied into the key pool and read back into
 * the table when stats arrive. Leaderboard requests go out asynchronously, and their handlers fill
 * leaderboard and entries. Every handler reports through the shared status word: busy while a
 * request is out, ready on success, error on failure.
 */
#include "bridge/qelsteam.h"

#include <new>

#include "bridge/text.h"

namespace qelsw {

std::unique_ptr<qelsteam> qelsteam::create() {
  store::Utils* utils = store::utils();
  if (!utils) return nullptr;
  // Only the low 24 bits of the app id are kept; the stats handlers drop any payload whose game_id
  // differs from this value.
  std::uint64_t game_id = utils->app_id() & 0xFFFFFFu;
  return std::unique_ptr<qelsteam>(new (std::nothrow) qelsteam(game_id));
}

qelsteam::qelsteam(std::uint64_t id)
    : stats_received_callback(this, &qelsteam::on_user_stats_received, store::user_stats_received_id),
      stats_stored_callback(this, &qelsteam::on_user_stats_stored, store::user_stats_stored_id),
      achievement_stored_callback(this, &qelsteam::on_achievement_stored, store::user_achievement_stored_id),
      user(store::user()),
      user_stats(store::user_stats()),
      game_id(id),
      find_result(this, &qelsteam::on_leaderboard_found),
      download_result(this, &qelsteam::on_leaderboard_downloaded),
      upload_result(this, &qelsteam::on_score_uploaded) {}

qelsteam::~qelsteam() {
  // The entries and the table go before the key pool, whose texts the table's keys point into.
  release_entries();
  achievements.reset();
  achievement_count = 0;
  key_pool.reset();
  status = 0;
  // The call results and callbacks unregister themselves as members go:
  // upload, download, find, then 1103, 1102, 1101.
}

std::int32_t qelsteam::set_achievement_max(std::int64_t n) {
  if (n <= 0) return 0;
  // n = 10000 is still accepted; 10001 returns -1 with the old table untouched.
  if (n > achievement_cap) return -1;
  // Build the new table before letting go of the old one, so a failure leaves it as it was.
  std::unique_ptr<achievement_entry[]> table(new (std::nothrow) achievement_entry[static_cast<std::size_t>(n)]);
  if (!table) return -1;
  auto pool = std::make_unique<CMemBuf>();
  // The old keys go with the old table. If the new pool cannot start, 0 is still returned, and
  // reg_achievement_key then ignores every key.
  achievements = std::move(table);
  achievement_count = static_cast<std::int32_t>(n);
  key_pool.reset();
  if (pool->create()) key_pool = std::move(pool);
  return 0;
}

void qelsteam::reg_achievement_key(std::int32_t i, const char* key) {
  // Indices outside the table and null keys are ignored; the key is copied, so the caller's text
  // need not live on.
  if (i < 0 || i >= achievement_count || !achievements || !key_pool || !key) return;
  if (const char* copy = key_pool->add_text(key)) achievements[static_cast<std::size_t>(i)].key = copy;
}

std::int32_t qelsteam::fill_achievement_keys() {
  if (!user_stats) return 0;
  std::uint32_t n = user_stats->num_achievements();
  // Returns 0 when the store lists no achievements or the table is refused; with 3 listed, slots 0
  // to 2 get the store's names as keys and 3 is returned.
  if (n == 0 || set_achievement_max(n) != 0) return 0;
  for (std::uint32_t i = 0; i < n; ++i)
    reg_achievement_key(static_cast<std::int32_t>(i), user_stats->achievement_name(i));
  return static_cast<std::int32_t>(n);
}

void qelsteam::copy_steam_text(char* dst, std::size_t dst_size, const char* src) const {
  // A non-zero raw_texts copies the store's text as it is; zero passes it through utf8_to_ansi.
  if (raw_texts)
    copy_bounded(dst, dst_size, src);
  else
    utf8_to_ansi(dst, dst_size, src);
}

void qelsteam::find_leaderboard(const char* name, std::int32_t flags) {
  auto sort = (flags & 1) ? store::sort_ascending : store::sort_descending;
  // Bit 4 is tested before bit 2: flags 5 gives ascending with milliseconds, 6 descending with
  // milliseconds, 3 ascending with seconds.
  auto display = (flags & 4)   ? store::display_milliseconds
                 : (flags & 2) ? store::display_seconds
                               : store::display_numeric;
  store::CallHandle call = user_stats ? user_stats->find_or_create_leaderboard(name, sort, display) : 0;
  if (call == 0) {
    status = status_error;
    return;
  }
  // await drops any find still awaited, so only the latest request reaches on_leaderboard_found.
  find_result.await(call);
  leaderboard_busy = 1;
  status = status_busy;
}

std::int32_t qelsteam::download_leaderboard(std::int32_t request, std::int32_t start, std::int32_t end) {
  // Returns -1 until a board has been found and -2 when the store refuses the request.
  if (leaderboard == 0) return -1;
  store::CallHandle call = user_stats ? user_stats->download_leaderboard_entries(
                                            leaderboard, static_cast<store::LeaderboardRequest>(request), start, end)
                                      : 0;
  if (call == 0) return -2;
  download_result.await(call);
  leaderboard_busy = 1;
  status = status_busy;
  return 0;
}

std::int32_t qelsteam::upload_leaderboard_score(std::int32_t score, std::int32_t flags) {
  if (leaderboard == 0) return -1;
  auto method = (flags & 1) ? store::upload_force_update : store::upload_keep_best;
  store::CallHandle call =
      user_stats ? user_stats->upload_leaderboard_score(leaderboard, method, score, nullptr, 0) : 0;
  upload_result.await(call);
  if (call == 0) {
    status = status_error;
    return -2;
  }
  status = status_busy;
  return 0;
}

std::int32_t qelsteam::get_leaderboard_value(std::int32_t mode, std::int32_t i) const {
  // Mode 0 gives the global rank and mode 1 the score; any other mode, or an index outside the
  // downloaded entries, gives -1.
  if (leaderboard == 0 || entries.empty() || i < 0 || i >= entry_count) return -1;
  const auto& e = entries[static_cast<std::size_t>(i)];
  if (mode == 0) return e.global_rank;
  if (mode == 1) return e.score;
  return -1;
}

std::int32_t qelsteam::get_leaderboard_user(char* dst, std::size_t dst_size, std::int32_t mode, std::int32_t i) const {
  store::Friends* friends = store::friends();
  // Only mode 0 is served; the name comes from the entry's user through the friends interface.
  if (mode != 0 || i < 0 || i >= entry_count || !friends) return -1;
  copy_steam_text(dst, dst_size, friends->friend_persona_name(entries[static_cast<std::size_t>(i)].user));
  return 0;
}

void qelsteam::get_persona_name(char* dst, std::size_t dst_size) const {
  store::Friends* friends = store::friends();
  const char* name = friends ? friends->persona_name() : nullptr;
  if (name) copy_steam_text(dst, dst_size, name);
}

void qelsteam::read_achievements() {
  // Called only where user_stats is set; an entry's achieved flag changes only when the store
  // answers for its key.
  stats_received = 1;
  for (std::int32_t i = 0; i < achievement_count; ++i) {
    auto& e = achievements[static_cast<std::size_t>(i)];
    if (!e.key) continue;  // never registered: nothing to ask the store about
    bool achieved = false;
    if (user_stats->get_achievement(e.key, &achieved)) e.achieved = achieved ? 1 : 0;
    copy_bounded(e.name, sizeof e.name, user_stats->achievement_display_attribute(e.key, "name"));
    copy_bounded(e.desc, sizeof e.desc, user_stats->achievement_display_attribute(e.key, "desc"));
  }
  status = status_ready;
}

void qelsteam::release_entries() {
  entries.clear();
  entries.shrink_to_fit();
  entry_count = 0;
}

void qelsteam::on_user_stats_received(const store::UserStatsReceived& data) {
  if (!user_stats || data.game_id != game_id) return;
  if (data.result != store::result_ok) {
    show_error_box("RequestStats - failed, %d\n", data.result);
    status = status_error;
    return;
  }
  read_achievements();
}

void qelsteam::on_user_stats_stored(const store::UserStatsStored& data) {
  if (data.game_id != game_id) return;
  if (data.result == store::result_ok) {
    status = status_ready;
  } else if (data.result == store::result_invalid_param) {
    show_error_box("StoreStats - some failed to validate\n");
    if (user_stats) read_achievements();
  } else {
    show_error_box("StoreStats - failed, %d\n", data.result);
    // The changes did not reach the store: keep them pending for the next update.
    status = status_error;
    store_pending = 1;
  }
}

void qelsteam::on_achievement_stored(const store::UserAchievementStored& data) {
  // Notifications with a non-zero max_progress are skipped; otherwise new stats are requested,
  // giving busy, or error when the request fails.
  if (data.game_id != game_id || data.max_progress != 0) return;
  status = user_stats && user_stats->request_current_stats() ? status_busy : status_error;
}

void qelsteam::on_leaderboard_found(const store::LeaderboardFindResult& data, bool io_failure) {
  leaderboard_busy = 0;
  // A board handle of 0 counts as not found; on failure the old entries go too.
  if (data.found && data.board != 0 && !io_failure) {
    leaderboard = data.board;
    status = status_ready;
  } else {
    leaderboard = 0;
    release_entries();
    status = status_error;
  }
}

void qelsteam::on_leaderboard_downloaded(const store::LeaderboardScoresDownloaded& data, bool io_failure) {
  leaderboard_busy = 0;
  // Entries are cleared first, so a failed download leaves none rather than the previous list.
  release_entries();
  if (io_failure || !user_stats) {
    status = status_error;
    return;
  }
  status = status_ready;
  for (std::int32_t i = 0; i < data.count; ++i) {
    store::LeaderboardEntry e{};
    // Reading stops at the first entry the store cannot give; entry_count is then the number
    // actually read.
    if (!user_stats->downloaded_leaderboard_entry(data.entries, i, &e, nullptr, 0)) break;
    entries.push_back(e);
  }
  entry_count = static_cast<std::int32_t>(entries.size());
}

void qelsteam::on_score_uploaded(const store::LeaderboardScoreUploaded& data, bool io_failure) {
  status = data.success && !io_failure ? status_ready : status_error;
}

}  // namespace qelsw
