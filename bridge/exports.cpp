// The 23 exports a script host calls.
#include <cfloat>
#include <cmath>
#include <exception>
#include <initializer_list>
#include <memory>
#include <optional>

#include "bridge/qelsteam.h"
#include "bridge/qelsw.h"
#include "bridge/text.h"

namespace {

using qelsw::qelsteam;

// The one store connection; empty while closed. Freed with the library, so no
// registration outlives the code it points into.
std::unique_ptr<qelsteam> state;

// Size of the stack buffers that receive a leaderboard user name or a persona name; the same value
// is passed along as each buffer's size.
constexpr std::size_t text_size = 256;

// The connection object is destroyed before the store is shut down, so it goes away while the
// store is still running; with nothing open, shutdown is not called at all.
void close_state() {
  if (!state) return;
  state.reset();
  store::shutdown();
}

// Fetches parameters in order and remembers whether the host reported an error.
class Params {
 public:
  // Parameters must be fetched in the order the export takes them, because each fetch consumes the
  // next one the host holds.
  explicit Params(host_info* info) : info_(info) {}

  // Without a fetch callback the default comes back unchanged, so a host that offers no parameters
  // still gets a defined value.
  std::int32_t integer(std::int32_t default_value) {
    return info_->fetch_int ? info_->fetch_int(default_value) : default_value;
  }
  double real(double default_value) { return info_->fetch_double ? info_->fetch_double(default_value) : default_value; }
  const char* text() { return info_->fetch_string ? info_->fetch_string() : nullptr; }
  // The index is reset before each fetch and the host then writes the variable's index into it;
  // store() sends the index of the most recently fetched variable.
  void* variable() {
    index_ = 0;
    return info_->fetch_var ? info_->fetch_var(&index_) : nullptr;
  }
  // Reads the host's error word at the moment of the call, so it is only meaningful after all
  // parameters have been fetched, which is why opening_checks runs after the fetches.
  std::int32_t error() const { return info_->error_word ? *info_->error_word : 0; }

  void store_int(void* var, std::int32_t value) const { store(var, qelsw_type_int, &value); }
  void store_double(void* var, double value) const { store(var, qelsw_type_double, &value); }
  void store_text(void* var, const char* value) const { store(var, qelsw_type_text, value); }

 private:
  // Without a store callback, results are silently dropped.
  void store(void* var, std::int32_t type, const void* value) const {
    if (info_->store_var) info_->store_var(var, index_, type, value);
  }

  host_info* info_;
  std::int32_t index_ = 0;
};

// Nothing may unwind into the host.
template <class F>
std::int32_t guarded(F&& body) noexcept {
  // Any exception becomes an error box and the answer -1, and noexcept stops anything from
  // crossing the C boundary into the host.
  try {
    return body();
  } catch (const std::exception& e) {
    qelsw::show_error_box("%s\n", e.what());
  } catch (...) {
    qelsw::show_error_box("unexpected failure\n");
  }
  return -1;
}

// A null info answers -1 without running the body; Params is built inside guarded, so an exception
// thrown while fetching is caught too.
template <class F>
std::int32_t with_host(host_info* info, F&& body) noexcept {
  if (!info) return -1;
  return guarded([&] {
    Params p(info);
    return body(p);
  });
}

// What an export answers while no store connection is open.
enum class WhileClosed {
  runs,     // it runs all the same
  ignored,  // 0: the call is quietly dropped
  fails,    // -1: the caller waited for a result
};

// The checks that open an export, in this order: an error the host reported while
// handing over the parameters (its code is the answer); a parameter the export
// cannot do without is missing (-1); no store connection is open (see
// WhileClosed); the user's stats are needed and absent (-1). Returns the answer
// that ends the export, or nothing when it goes on.
std::optional<std::int32_t> opening_checks(const Params& p, std::initializer_list<const void*> required,
                                           WhileClosed closed, bool needs_stats = false) {
  // A host error comes first: a failed fetch yields a null pointer or a zero, so reporting it as a
  // missing parameter would hide the host's own code.
  if (std::int32_t err = p.error()) return err;
  // Each required pointer must be non-null; for example, steamget_status with no name answers -1
  // before it looks at the connection.
  for (const void* v : required) {
    if (!v) return -1;
  }
  // With WhileClosed::runs the checks fall through with state empty, so those exports must test
  // state themselves.
  if (!state) {
    if (closed == WhileClosed::ignored) return 0;
    if (closed == WhileClosed::fails) return -1;
  }
  // state is tested again because this check does not rely on the WhileClosed value having already
  // ruled out a closed connection.
  if (needs_stats && (!state || !state->user_stats)) return -1;
  return std::nullopt;
}

// Marks a change that the next update hands to the store.
void changed() {
  // state must be open here; steamupdate clears store_pending only after store_stats succeeds, so
  // a failed store is retried on the next update.
  state->store_pending = 1;
  state->status = qelsw::status_busy;
}

// Converting a double outside the float range is undefined behaviour, so large values become
// signed infinities, e.g. 1e39 gives +INFINITY and -1e39 gives -INFINITY; NaN stays NaN and other
// values are rounded by the cast.
float narrow(double v) {
  if (std::isnan(v)) return NAN;
  if (v > FLT_MAX) return INFINITY;
  if (v < -FLT_MAX) return -INFINITY;
  return static_cast<float>(v);
}

// Gives null when the connection is closed, when the index is out of range, or when the entry has
// no key.
const char* entry_key(std::int32_t index) {
  if (!state || index < 0 || index >= state->achievement_count) return nullptr;
  return state->achievements[static_cast<std::size_t>(index)].key;
}

// Unlock or clear by index: out of range does nothing; an entry without a key refuses.
std::int32_t change_by_index(host_info* info, bool unlock) {
  // The index is fetched before the checks so that the host's error word reflects this fetch.
  return with_host(info, [&](Params& p) -> std::int32_t {
    std::int32_t index = p.integer(0);
    if (auto answer = opening_checks(p, {}, WhileClosed::ignored)) return *answer;
    // An out-of-range index is dropped quietly with 0, while an entry with no key, or missing user
    // stats, answers -1 below.
    if (index < 0 || index >= state->achievement_count) return 0;
    const char* key = entry_key(index);
    if (!key || !state->user_stats) return -1;
    if (unlock)
      state->user_stats->set_achievement(key);
    else
      state->user_stats->clear_achievement(key);
    changed();
    return 0;
  });
}

std::int32_t change_by_key(host_info* info, bool unlock) {
  return with_host(info, [&](Params& p) -> std::int32_t {
    const char* key = p.text();
    // needs_stats guarantees that user_stats is present for the calls below.
    if (auto answer = opening_checks(p, {key}, WhileClosed::ignored, true)) return *answer;
    if (unlock)
      state->user_stats->set_achievement(key);
    else
      state->user_stats->clear_achievement(key);
    changed();
    return 0;
  });
}

}  // namespace

extern "C" {

// This export takes a plain integer rather than host_info; any earlier connection is closed first,
// so calling it again starts a fresh one.
std::int32_t steaminit(std::intptr_t flags, std::intptr_t, std::intptr_t, std::intptr_t) {
  return guarded([&]() -> std::int32_t {
    close_state();
    if (!store::init()) {
      qelsw::show_error_box("SteamAPI_Init() failed\n");
      return -1;
    }
    store::User* user = store::user();
    // state does not exist yet, so close_state would skip the shutdown; it is done here directly.
    if (!user || !user->logged_on()) {
      qelsw::show_error_box("Steam user is not logged in\n");
      store::shutdown();
      return -1;
    }
    state = qelsteam::create();
    if (!state) {
      store::shutdown();
      return -1;
    }
    // Bit 0 of flags sets raw_texts; other bits are ignored.
    if (flags & 1) state->raw_texts = 1;
    return 0;
  });
}

// With no connection open it simply answers 0.
std::int32_t steambye(host_info*, std::intptr_t, std::intptr_t, std::intptr_t) {
  return guarded([] {
    close_state();
    return 0;
  });
}

// Runs the store's callbacks, then hands any pending change to the store; a failure sets the
// status to error and keeps the change pending. The status is written into the variable.
std::int32_t steamupdate(host_info* info, std::intptr_t, std::intptr_t, std::intptr_t) {
  return with_host(info, [](Params& p) -> std::int32_t {
    void* var = p.variable();
    p.integer(0);
    if (auto answer = opening_checks(p, {var}, WhileClosed::fails)) return *answer;
    store::run_callbacks();
    if (state->store_pending) {
      if (state->user_stats && state->user_stats->store_stats())
        state->store_pending = 0;
      else
        state->status = qelsw::status_error;
    }
    p.store_int(var, state->status);
    return 0;
  });
}

// Called with a plain integer; while closed it answers 0, otherwise it answers what
// set_achievement_max returns.
std::int32_t steamset_max(std::intptr_t n, std::intptr_t, std::intptr_t, std::intptr_t) {
  return guarded([&]() -> std::int32_t {
    if (!state) return 0;
    return state->set_achievement_max(n);
  });
}

// The index is not range-checked here; it goes straight to reg_achievement_key.
std::int32_t steamreg_achievement(host_info* info, std::intptr_t, std::intptr_t, std::intptr_t) {
  return with_host(info, [](Params& p) -> std::int32_t {
    std::int32_t index = p.integer(0);
    const char* key = p.text();
    if (auto answer = opening_checks(p, {key}, WhileClosed::ignored)) return *answer;
    state->reg_achievement_key(index, key);
    return 0;
  });
}

std::int32_t steamset_achievement(host_info* info, std::intptr_t, std::intptr_t, std::intptr_t) {
  return with_host(info, [](Params& p) -> std::int32_t {
    p.integer(0);
    if (auto answer = opening_checks(p, {}, WhileClosed::ignored)) return *answer;
    // The answer is the negated count, e.g. a return of 3 from fill_achievement_keys becomes -3.
    return -state->fill_achievement_keys();
  });
}

// Always answers 0 once open; the outcome appears only in the status, which steamupdate reports:
// busy when the request went out, error otherwise.
std::int32_t steamreq_status(host_info*, std::intptr_t, std::intptr_t, std::intptr_t) {
  return guarded([]() -> std::int32_t {
    if (!state) return 0;
    bool sent = state->user_stats && state->user_stats->request_current_stats();
    state->status = sent ? qelsw::status_busy : qelsw::status_error;
    return 0;
  });
}

std::int32_t steamunlock_achievement(host_info* info, std::intptr_t, std::intptr_t, std::intptr_t) {
  return change_by_index(info, true);
}

std::int32_t steamunlock_achievementkey(host_info* info, std::intptr_t, std::intptr_t, std::intptr_t) {
  return change_by_key(info, true);
}

std::int32_t steamclear_achievement(host_info* info, std::intptr_t, std::intptr_t, std::intptr_t) {
  return change_by_index(info, false);
}

std::int32_t steamclear_achievementkey(host_info* info, std::intptr_t, std::intptr_t, std::intptr_t) {
  return change_by_key(info, false);
}

std::int32_t steamget_achievement(host_info* info, std::intptr_t, std::intptr_t, std::intptr_t) {
  return with_host(info, [](Params& p) -> std::int32_t {
    void* var = p.variable();
    std::int32_t index = p.integer(0);
    if (auto answer = opening_checks(p, {var}, WhileClosed::fails)) return *answer;
    bool achieved =
        index >= 0 && index < state->achievement_count && state->achievements[static_cast<std::size_t>(index)].achieved;
    // Achieved is stored as -1 and not achieved as 0; an out-of-range index counts as not
    // achieved.
    p.store_int(var, achieved ? -1 : 0);
    return 0;
  });
}

std::int32_t steamget_achievementstr(host_info* info, std::intptr_t, std::intptr_t, std::intptr_t) {
  return with_host(info, [](Params& p) -> std::int32_t {
    void* var = p.variable();
    std::int32_t index = p.integer(0);
    std::int32_t what = p.integer(0);
    if (auto answer = opening_checks(p, {var}, WhileClosed::fails)) return *answer;
    const char* text = "";
    if (index >= 0 && index < state->achievement_count) {
      const auto& e = state->achievements[static_cast<std::size_t>(index)];
      // what 1 selects the name and 2 the description; any other value selects the key, with an
      // empty text for a null key or an out-of-range index.
      text = what == 1 ? e.name : what == 2 ? e.desc : e.key ? e.key : "";
    }
    p.store_text(var, text);
    return 0;
  });
}

std::int32_t steamget_status(host_info* info, std::intptr_t, std::intptr_t, std::intptr_t) {
  return with_host(info, [](Params& p) -> std::int32_t {
    void* var = p.variable();
    const char* name = p.text();
    if (auto answer = opening_checks(p, {var, name}, WhileClosed::fails)) return *answer;
    std::int32_t value = 0;
    // A missing stat, or missing user stats, stores 0 and answers -1.
    bool found = state->user_stats && state->user_stats->get_stat(name, &value);
    p.store_int(var, found ? value : 0);
    return found ? 0 : -1;
  });
}

std::int32_t steamget_statusf(host_info* info, std::intptr_t, std::intptr_t, std::intptr_t) {
  return with_host(info, [](Params& p) -> std::int32_t {
    void* var = p.variable();
    const char* name = p.text();
    if (auto answer = opening_checks(p, {var, name}, WhileClosed::fails)) return *answer;
    float value = 0;
    bool found = state->user_stats && state->user_stats->get_stat(name, &value);
    // The float stat is widened to double before it is stored.
    p.store_double(var, found ? static_cast<double>(value) : 0.0);
    return found ? 0 : -1;
  });
}

std::int32_t steamset_status(host_info* info, std::intptr_t, std::intptr_t, std::intptr_t) {
  return with_host(info, [](Params& p) -> std::int32_t {
    const char* name = p.text();
    std::int32_t value = p.integer(0);
    if (auto answer = opening_checks(p, {name}, WhileClosed::ignored, true)) return *answer;
    state->user_stats->set_stat(name, value);
    changed();
    return 0;
  });
}

std::int32_t steamset_statusf(host_info* info, std::intptr_t, std::intptr_t, std::intptr_t) {
  return with_host(info, [](Params& p) -> std::int32_t {
    const char* name = p.text();
    double value = p.real(0.0);
    if (auto answer = opening_checks(p, {name}, WhileClosed::ignored, true)) return *answer;
    // The double is narrowed through narrow() so that values out of range become infinities.
    state->user_stats->set_stat(name, narrow(value));
    changed();
    return 0;
  });
}

std::int32_t steamreq_leaderboard(host_info* info, std::intptr_t, std::intptr_t, std::intptr_t) {
  return with_host(info, [](Params& p) -> std::int32_t {
    const char* name = p.text();
    std::int32_t flags = p.integer(0);
    if (auto answer = opening_checks(p, {name}, WhileClosed::ignored)) return *answer;
    // The result of find_leaderboard is not passed on; the export answers 0.
    state->find_leaderboard(name, flags);
    return 0;
  });
}

std::int32_t steamreq_leaderboarddata(host_info* info, std::intptr_t, std::intptr_t, std::intptr_t) {
  return with_host(info, [](Params& p) -> std::int32_t {
    std::int32_t request = p.integer(0);
    // When omitted, start defaults to 1 and end to 10.
    std::int32_t start = p.integer(1);
    std::int32_t end = p.integer(10);
    if (auto answer = opening_checks(p, {}, WhileClosed::fails)) return *answer;
    return state->download_leaderboard(request, start, end);
  });
}

std::int32_t steamget_leaderboardmax(host_info* info, std::intptr_t, std::intptr_t, std::intptr_t) {
  return with_host(info, [](Params& p) -> std::int32_t {
    void* var = p.variable();
    if (auto answer = opening_checks(p, {var}, WhileClosed::runs)) return *answer;
    // Because the checks let a closed connection through, state is tested here; the count is
    // stored only with a leaderboard handle and downloaded entries, otherwise 0.
    bool have = state && state->leaderboard != 0 && !state->entries.empty();
    p.store_int(var, have ? state->entry_count : 0);
    return 0;
  });
}

std::int32_t steamget_leaderboard(host_info* info, std::intptr_t, std::intptr_t, std::intptr_t) {
  return with_host(info, [](Params& p) -> std::int32_t {
    void* var = p.variable();
    std::int32_t mode = p.integer(0);
    std::int32_t index = p.integer(0);
    if (auto answer = opening_checks(p, {var}, WhileClosed::runs)) return *answer;
    // Bit 0x10 asks for a user name, and the low four bits are passed on as the mode, e.g. 0x12
    // passes 2; without that bit the whole mode selects a value, and a closed connection stores 0.
    if (mode & 0x10) {
      char name[text_size] = {};
      // A nonzero answer, or a closed connection, blanks the name, so the variable always gets a
      // text.
      if (!state || state->get_leaderboard_user(name, sizeof name, mode & 0xF, index) != 0) name[0] = 0;
      p.store_text(var, name);
    } else {
      p.store_int(var, state ? state->get_leaderboard_value(mode, index) : 0);
    }
    return 0;
  });
}

std::int32_t steamget_name(host_info* info, std::intptr_t, std::intptr_t, std::intptr_t) {
  return with_host(info, [](Params& p) -> std::int32_t {
    void* var = p.variable();
    std::int32_t mode = p.integer(0);
    if (auto answer = opening_checks(p, {var}, WhileClosed::runs)) return *answer;
    char name[text_size] = {};
    // Only mode 0 fills the persona name; other modes, or a closed connection, store an empty
    // text.
    if (state && mode == 0) state->get_persona_name(name, sizeof name);
    p.store_text(var, name);
    return 0;
  });
}

std::int32_t steamset_leaderboarddata(host_info* info, std::intptr_t, std::intptr_t, std::intptr_t) {
  return with_host(info, [](Params& p) -> std::int32_t {
    std::int32_t score = p.integer(0);
    std::int32_t flags = p.integer(0);
    if (auto answer = opening_checks(p, {}, WhileClosed::fails)) return *answer;
    return state->upload_leaderboard_score(score, flags);
  });
}

}  // extern "C"
