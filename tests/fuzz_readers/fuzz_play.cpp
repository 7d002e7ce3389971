#include "tests/fuzz_readers/fuzz_play.h"

#include <signal.h>

#include <cerrno>
#include <memory>
#include <string>

#include "game/catalogues/catalogues.h"
#include "game/core/core.h"
#include "game/core/menu_ids.h"
#include "game/core/resets.h"
#include "game/events/achievements.h"
#include "game/events/challenges.h"
#include "game/map/cells.h"
#include "game/map/chips.h"
#include "game/map/island_file.h"
#include "game/map/island_list.h"
#include "game/shell/form.h"
#include "game/shell/screen.h"
#include "game/ui/menus/menu.h"
#include "game/ui/menus/refresh.h"
#include "game/ui/ui.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/headless/headless_host.h"
#include "platform/image_io.h"
#include "platform/random.h"
#include "platform/table.h"
#include "tests/fuzz_readers/fuzz_input.h"
#include "tests/support/folder.h"

namespace {

constexpr double start_days = 46000.5;
constexpr uint32_t play_seed = 1;
// Real milliseconds a frame moves the clock: at x8 a little over a game hour,
// so each frame runs the clock's next hour.
constexpr int frame_real_ms = 130;
constexpr int speed_x8 = 3;
constexpr int frame_ms_x1 = 34;  // a frame's time at the window's pace
constexpr const char* island_name = "fuzz";

FixedClock fuzz_clock{start_days};
std::unique_ptr<HeadlessHost> host;

// What the start-up left, to start every input from.
struct Started {
  ShellGlobals shell;
  tmy record;
};
Started& started() {
  static Started s;
  return s;
}

void attach_new_host() {
  auto fresh = std::make_unique<HeadlessHost>();
  fresh->set_idle_sleep_ms(0);
  fresh->keep_images = false;            // nobody looks at the pictures
  fresh->set_desktop_size({1024, 600});  // screen mode 0: the back buffer shown 1:1
  Form1.attach(fresh.get());
  host = std::move(fresh);
}

// An index outside its table after a file the reader took is a fault of play.
void stop_on_index(const char* what, int index, int first, int last) {
  fuzz_fail(std::string(what) + " index " + std::to_string(index) + " outside " + std::to_string(first) + ".." +
            std::to_string(last));
}

void press_z(bool down) { Form1.on_key(KeyEvent{'Z', down, 0}); }

// A run stopped by a finding leaves its game folder ("wrendle_<label>_<pid>_<n>"):
// those of fuzz runs whose process is gone are removed.
void remove_stale_fuzz_folders() {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(fs::temp_directory_path(), ec)) {
    const std::string name = e.path().filename().string();
    if (name.rfind("wrendle_fuzz", 0) != 0) continue;
    const size_t last = name.rfind('_');
    const size_t before = last == std::string::npos || last == 0 ? std::string::npos : name.rfind('_', last - 1);
    if (before == std::string::npos) continue;
    int pid = 0;
    if (!parse_int(name.substr(before + 1, last - before - 1), pid) || pid <= 0) continue;
    if (::kill(pid, 0) == -1 && errno == ESRCH) fs::remove_all(e.path(), ec);
  }
}

}  // namespace

void use_fuzz_folder(const std::string& label) {
  remove_stale_fuzz_folders();
  use_stand_in_folder(label);
}

void start_fuzz_game() {
  use_fuzz_folder("fuzz");
  // The map image starts as a black picture of the whole map, made in memory
  // below rather than read from its 18 MB file.
  if (!save_bmp(game_path("cg/empty.bmp"), Bitmap(1, 1, colors::black))) fuzz_fail("cannot write cg/empty.bmp");
  set_game_clock(&fuzz_clock);
  attach_new_host();
  Form1.FormCreate();
  if (halt != 0) fuzz_fail("the window did not start");
  map_image() = Bitmap(world_w, world_h);
  table_detail::set_out_of_range_reporter(stop_on_index);
  started().shell = shell_globals;
  started().record = my;
}

void fresh_fuzz_state() {
  // A New Year backup still being written lands before its folder is reused.
  report_island_writes(true);
  reset_game_state(StateScope::game);
  shell_globals = started().shell;
  my = started().record;
  attach_new_host();
  // What the start-up fills once the profile is read.
  init_job_data();
  init_challenge_table();
  init_achieve_table();
  init_ruin_table();
  init_build_item_tables();
  if (Form1.cg0.width() != window_w || Form1.cg0.height() != window_h || Form1.cg.width() != canvas_w ||
      Form1.cg.height() != canvas_h)
    set_screen_mode();
  else
    setup_fonts();
  fuzz_clock = FixedClock{start_days};
  rng().script({});
  rng().seed(play_seed);
}

bool load_fuzz_island(const std::string& text) {
  std::string error;
  if (!write_file_atomic(game_path(std::string("island/") + island_name + ".dat"), text, &error))
    fuzz_fail("cannot write the island file: " + error);
  if (!load_island(std::string(island_name) + ".dat", 0)) return false;
  my.last_island = island_name;
  my.island_name = island_name;
  enter_island();
  close_menu();
  scene = 0;
  return true;
}

const std::string& regression_island() {
  static const std::string text = [] {
    const fs::path file = repository_dir() / "tests/regression/expected/island.dat";
    const auto t = read_file(file);
    if (!t) fuzz_fail("cannot read " + file.string());
    return *t;
  }();
  return text;
}

bool click_menu_entry(const std::string& caption) {
  for (int k = 0; k < menu_entry_last; ++k) {
    const tmenu& e = menu_table[k];
    if (e.visible != 1 || (e.caption_en.empty() ? e.caption : e.caption_en) != caption) continue;
    const int x = e.to_x + menu_scaled(e.w) / 2, y = e.to_y + menu_scaled(e.h) / 2;
    Form1.on_mouse(MouseEvent{MouseEvent::Down, MouseButton::Left, x, y, 0});
    Form1.on_mouse(MouseEvent{MouseEvent::Up, MouseButton::Left, x, y, 0});
    return true;
  }
  return false;
}

namespace {
// One real frame, the clock `ms` further; an open window or menu gets a Z press
// first when `answer` is set.
void one_frame(int ms, bool answer) {
  answer = answer && (hint_open >= 1 || msgbox_state >= 1 || menu_no != menu_id::none);
  if (answer) press_z(true);
  fuzz_clock.advance_ms(ms);
  Form1.DXTimer1Timer();
  if (answer) press_z(false);
  if (halt != 0) fuzz_fail("the window stopped");
}

bool menu_settled() {
  for (int k = 0; k < menu_entry_last; ++k) {
    const tmenu& e = menu_table[k];
    if (e.visible == 1 && (e.x != e.to_x || e.y != e.to_y)) return false;
  }
  return true;
}
}  // namespace

void play_fuzz_day() {
  // Every hour once, and the first of the next day; windows answered one line a
  // frame hold the clock meanwhile. A clock that does not run ends it sooner.
  constexpr int day_hours = 25;
  constexpr int most_frames = 60;
  game_speed = speed_x8;
  int hours = 0;
  for (int f = 0; f < most_frames && hours < day_hours; ++f) {
    const int hour = my.hour, day = my.day;
    one_frame(frame_real_ms, true);
    if (my.hour != hour || my.day != day) ++hours;
  }
}

void settle_menu() {
  // The entries ease to their places within a second.
  constexpr int most_frames = 30;
  for (int f = 0; f < most_frames && !menu_settled(); ++f) one_frame(frame_ms_x1, false);
}

void save_and_read_back_island() {
  // The file loaded goes first, so that a save that did not happen is not taken
  // for one (a challenge island saves under a name of its own).
  const fs::path file = game_path("island/" + island_file_name(0));
  std::error_code ec;
  fs::remove(file, ec);
  save_island(0);
  report_island_writes(true);
  ReadStatus status;
  const auto text = read_file(file, &status);
  if (!text) fuzz_fail("the island saved after play cannot be read: " + status.why);
  std::string why;
  if (!read_island_text(*text, &why)) fuzz_fail("the island saved after play is refused: " + why);
  if (island_file_text() != *text) fuzz_fail("the island saved after play reads back as another island");
}

void add_fuzz_seeds(int* argc, char*** argv, const std::vector<std::string>& seeds,
                    const std::vector<std::string>& words) {
  // An empty corpus folder named first on the command line starts with the
  // seeds too, so that the fork and merge modes, which read only folders, see them.
  fs::path corpus;
  for (int i = 1; i < *argc && corpus.empty(); ++i)
    if ((*argv)[i][0] != '-') corpus = (*argv)[i];
  std::error_code ec;
  const bool fill_corpus = !corpus.empty() && fs::is_directory(corpus, ec) && fs::is_empty(corpus, ec);
  const fs::path dir = game_path("fuzz_seeds");
  fs::create_directories(dir, ec);
  std::string error;
  std::string list;
  for (size_t i = 0; i < seeds.size(); ++i) {
    const std::string name = "seed_" + std::to_string(i);
    if (!write_file_atomic(dir / name, seeds[i], &error)) fuzz_fail("cannot write a seed: " + error);
    if (fill_corpus && !write_file_atomic(corpus / name, seeds[i], &error)) fuzz_fail("cannot write a seed: " + error);
    list += (list.empty() ? "" : ",") + (dir / name).string();
  }
  // libFuzzer reads the command line after this initialisation returns. Seeds or
  // a dictionary given there (as the fork mode gives its jobs) are left alone.
  static std::vector<std::string> kept;
  static std::vector<char*> args;
  kept.assign(*argv, *argv + *argc);
  auto given = [](const char* flag) {
    for (const std::string& a : kept)
      if (a.rfind(flag, 0) == 0) return true;
    return false;
  };
  if (!given("-seed_inputs=")) kept.push_back("-seed_inputs=" + list);
  if (!words.empty() && !given("-dict=")) {
    std::string dictionary;
    for (const std::string& w : words) dictionary += "\"" + w + "\"\n";
    if (!write_file_atomic(dir / "dictionary", dictionary, &error)) fuzz_fail("cannot write the dictionary: " + error);
    kept.push_back("-dict=" + (dir / "dictionary").string());
  }
  args.clear();
  for (std::string& a : kept) args.push_back(a.data());
  args.push_back(nullptr);
  *argc = static_cast<int>(kept.size());
  *argv = args.data();
}

const std::vector<std::string>& fuzz_limit_words() {
  // The readers' bounds and the values next to them, and int's own.
  static const std::vector<std::string> words = {"-1",         "9999",        "10000",      "99999",      "100000",
                                                 "-100000",    "999999",      "1000000",    "-1000000",   "999999999",
                                                 "1000000000", "-1000000000", "2147483647", "-2147483648"};
  return words;
}
