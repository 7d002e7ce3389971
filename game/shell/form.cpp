/*
 * Window shell of the game. `TForm1` owns the window and back buffers, the launcher process and
 * the name-entry widgets, and turns each host event (idle, key, mouse, text, close) into game
 * input, each inside `guarded` so a thrown exception is logged and stops there. `create_window`
 * runs once at start-up to load pictures, tables and the profile. `DXTimer1Timer` then paces
 * frames by the clock, composes the world into `cg`, scales it into `cg0`, draws the interface
 * layers and presents. Clicks go through `handle_click` to `tool_click` or `plain_right_click`,
 * which read and set shared globals such as `MOUSE_ON`, `rect_on`, `right_press` and the menu
 * state. The close paths save the profile and the island separately.
 */
#include "game/shell/form.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <functional>
#include <string_view>
#include <utility>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/core/capped.h"
#include "game/core/dev.h"
#include "game/core/fonts.h"
#include "game/core/globals.h"
#include "game/core/images.h"
#include "game/core/messages.h"
#include "game/core/my.h"
#include "game/core/question.h"
#include "game/core/sound.h"
#include "game/core/text.h"
#include "game/events/achievements.h"
#include "game/events/events.h"
#include "game/events/launcher.h"
#include "game/core/hint_topics.h"
#include "game/map/cells.h"
#include "game/map/chip_editor.h"
#include "game/map/chips.h"
#include "game/map/island_file.h"
#include "game/map/island_list.h"
#include "game/map/renderer.h"
#include "game/map/world_view.h"
#include "game/shell/compose.h"
#include "game/shell/profile.h"
#include "game/shell/screen.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/sim/town/stores.h"
#include "game/sim/work/tools.h"
#include "game/sim/town/transport.h"
#include "game/core/map_tools.h"
#include "game/core/menu_ids.h"
#include "game/ui/panels/message_box.h"
#include "game/ui/ui.h"
#include "platform/canvas.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/image_io.h"
#include "platform/random.h"
#include "platform/widgets.h"

TForm1 Form1;

namespace {
// `now_days` counts in days, so frame lengths in milliseconds are divided by this. For example, a
// 33.3333 ms frame is about 3.86e-7 days.
constexpr double kMsPerDay = 86400000.0;
// Islanders the F key can mark as favourites at once.
constexpr int max_favourites = 10;

// Logs an error that reached a handler boundary: to the message log (where the
// player sees it) and to stderr.
void report_error(const char* where, const std::exception& e) {
  std::fprintf(stderr, "wrendle: %s: %s\n", where, e.what());
  add_message_color(std::string("Error > ") + e.what(), std::string("エラー＞") + e.what(), "red");
}

// Any exception from `f` stops here. A standard one is reported, and a failure while reporting is
// swallowed by the inner `try`. Other thrown values are dropped without a word.
template <class F>
void guarded(const char* where, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    try {
      report_error(where, e);
    } catch (...) {
    }
  } catch (...) {
  }
}

// Loads a picture from the `cg` folder. A failure is printed and returns false. On success the
// transparent colour is set automatically.
bool load_slot(Bitmap& b, const char* file) {
  std::string error;
  if (!load_image(game_path(std::string("cg/") + file), b, &error)) {
    std::fprintf(stderr, "wrendle: cannot load cg/%s: %s\n", file, error.c_str());
    return false;
  }
  b.set_transparent_auto();
  return true;
}

// Window pixels to canvas pixels as the mouse handlers convert them.
int mouse_to_canvas(int v, int window_size, int canvas_size) {
  // Modes 0 to 2 use fixed scales: mode 1 halves and mode 2 takes two thirds (300 becomes 200).
  // Any other mode divides by the window-to-canvas ratio, so a window twice the canvas width also
  // halves.
  switch (my.screen_mode) {
    case 0:
      return v;
    case 1:
      return v / 2;
    case 2:
      return static_cast<int>(std::trunc(v * 2 / 3.0));
    default:
      return static_cast<int>(std::trunc(v / (static_cast<double>(window_size) / canvas_size)));
  }
}

// A left press acting at the cursor cell while a map tool is armed.
void tool_left_click() {
  const int x = my.xn, y = my.yn;
  // In rectangle mode the press only records the start cell. Mouse-up turns `rect_on` from 1 to 2
  // when the rectangle is finished.
  if (rect_mode == 1) {
    MOUSE_ON = 0;
    rect_on = 1;
    rect_x = x;
    rect_y = y;
    place_blocked = 0;
    return;
  }
  switch (tool_mode) {
    case map_tool::apply_kind:
      // `MOUSE_ON` is zeroed to consume the press. A frame is composed at once so the change is
      // already in `cg` before the next timer frame.
      MOUSE_ON = 0;
      if (in_game_area(x, y)) apply_tool_at(sel_build, -1, x, y);
      compose_world_view();
      return;
    case map_tool::put_item:
      MOUSE_ON = 0;
      add_thing(create_item_kind, cell_centre(x), cell_centre(y));
      compose_world_view();
      return;
    case map_tool::put_deer:
      MOUSE_ON = 0;
      // The deer goes at the cell's corner pixel, while `put_item` uses the cell centre.
      add_thing(item_kind::deer, x * cell_px, y * cell_px);
      compose_world_view();
      return;
    case map_tool::plant_tree:
      MOUSE_ON = 0;
      if (in_game_area(x, y)) {
        map_d[x][y].chip2 = upper_chip::tree;
        redraw_cell(x, y);
      }
      compose_world_view();
      return;
    case map_tool::balloon_origin:
    case map_tool::balloon_destination:
      MOUSE_ON = 0;
      // A blocked spot plays the refusal sound and leaves the tool armed.
      if (place_blocked) {
        play_se("no.wav");
        return;
      }
      if (tool_mode == map_tool::balloon_origin)
        balloon_origin(sel_obj, x, y);
      else
        balloon_destination(sel_obj, x, y);
      return;
    case map_tool::place_house:
    case map_tool::place_field:
    case map_tool::place_center:
    case map_tool::place_factory:
    case map_tool::place_event:
    case map_tool::place_public:
      MOUSE_ON = 0;
      if (place_blocked) {
        play_se("no.wav");
        return;
      }
      place_selected_kind(x, y);
      return;
    default:
      return;
  }
}

// The click dispatcher while a map tool is armed.
void tool_click(int right) {
  // A right click in area-destroy mode disarms everything and returns the tool to `apply_kind`.
  // Icon style 1 closes the menu, and other styles reopen the build categories.
  if (right && sel_build == build_kind::destroy_area) {
    MOUSE_ON = rect_on = place_blocked = rect_mode = 0;
    sel_build = tool_active = 0;
    tool_mode = map_tool::apply_kind;
    if (my.ui_icon_style == 1) {
      play_se("click_c4.wav");
      close_menu();
    } else {
      open_menu(menu_id::build_categories);
    }
    return;
  }
  if (right && tool_mode == map_tool::balloon_origin) {
    play_se("click_c4.wav");
    tool_active = 0;
    tool_mode = map_tool::apply_kind;
    open_menu(menu_id::worker_facility);
    return;
  }
  // A right click while picking the destination steps back to picking the origin and drops the
  // object's `link`.
  if (right && tool_mode == map_tool::balloon_destination) {
    obj[sel_obj].link = 0;
    add_message_color("Please specify the storage / warehouse within the range of the material you want to send",
                      "範囲内の、送りたい資材のある置き場・倉庫を指定して下さい", "blue3");
    play_se("push_r.wav");
    tool_mode = map_tool::balloon_origin;
    return;
  }
  // A left press acts only when `handle_click` counted it (`MOUSE_ON`) and the cursor is off the
  // zoom buttons, toolbar and minimap.
  if (!right && MOUSE_ON >= 1 && mouse_on_ui == 0) {
    tool_left_click();
    return;
  }
  // `handle_click` raises `right_press` before this runs. A right click during a rectangle cancels
  // only the rectangle and resets the count. A right click with no rectangle, counted once, leaves
  // the tool and reopens `menu_prev`.
  if (right) {
    if (rect_on) {
      rect_on = 0;
      right_press = 0;
    }
    if (right_press == 1) {
      rect_mode = right_press = tool_active = sel_build = 0;
      open_menu(menu_prev);
    }
  }
}

// A right press with no tool armed.
void plain_right_click() {
  // Candidates are tried in order, and the first one that acts ends the click: the object menu at
  // the cell, the islander under the cursor, a trolley with a target, the menu's back entry, a
  // found ruin, and finally the main menu. `in_game_area` keeps `map_d` indexed only inside the
  // map.
  right_press = 0;
  const int x = my.xn, y = my.yn;
  const int flug = in_game_area(x, y) ? map_d[x][y].flug : 0;
  // When `open_obj_menu` returns anything but 1, the click falls through to the next candidate.
  if (flug >= 1 && menu_no == menu_id::none && hover_man < 1 && open_obj_menu(flug) == 1) return;
  if (hover_man >= 1 && menu_no == menu_id::none) {
    sel_man = hover_man;
    rect_mode = 0;
    play_se("point.wav");
    open_menu(menu_id::islander);
    show_hint(hint_topic::person_info);
    return;
  }
  if (hover_thing >= 1 && menu_no == menu_id::none && thing[hover_thing].item == item_kind::trolley && thing[hover_thing].target >= 1) {
    sel_thing = hover_thing;
    sel_obj = thing[hover_thing].target;
    play_se("point.wav");
    return;
  }
  if (menu_back_entry >= 1) {
    run_menu_command(menu_back_entry);
    return;
  }
  if (menu_no != menu_id::none) return;
  const int ruin = in_game_area(x, y) ? map_d[x][y].ruin : 0;
  if (ruin >= 1 && ruin_table[ruin].found == 1 && hover_man < 1 && sel_obj < 1) {
    play_se("d-set.wav");
    sel_ruin = ruin;
    open_menu(menu_id::ruin);
    return;
  }
  // On the title (`game_state` 0), a right click with nothing else to do does nothing. In game it
  // opens the main menu unless icon style 1 is on.
  if (my.game_state != 0) {
    if (my.ui_icon_style != 1) {
      play_se("click_c3.wav");
      open_menu(menu_id::main_menu);
    }
    rect_mode = 0;
  }
}
}  // namespace

// The widgets mirror the game's `Widget` records for the two name boxes. Each `*_synced` string
// holds the text last exchanged between the edit and its record, which is how `sync_edit` tells a
// game-side change from typing.
struct TForm1::Controls {
  // The island-name box and the person-name box, each a panel with an edit, a
  // label or two and an OK button.
  widgets::Layer layer;
  widgets::Panel box, box2;
  widgets::Edit edit, edit2;
  widgets::Label prompt, island, prompt2;
  widgets::Button ok, ok2;
  std::string edit_synced, edit2_synced;

  Controls() {
    layer.add(box);
    layer.add(box2);
    for (widgets::Widget* w : std::initializer_list<widgets::Widget*>{&edit, &prompt, &island, &ok}) box.add(*w);
    for (widgets::Widget* w : std::initializer_list<widgets::Widget*>{&edit2, &prompt2, &ok2}) box2.add(*w);
    ok.on_click = [] { name_bClick(); };
    // The person-name box's button does nothing on a click.
  }
};

// `controls_` is replaced whole by `reset`.
TForm1::TForm1() : controls_(std::make_unique<Controls>()) {}
TForm1::~TForm1() = default;

namespace {
// Bounds and visibility come from the game record, in the bold interface font. A record size that
// is not positive becomes 9 pt.
void place(widgets::Widget& w, const Widget& m) {
  w.set_bounds(m.left, m.top, m.width, m.height);
  w.visible = m.visible;
  w.font.face = ui_font_face();
  w.font.size_pt = m.font_size > 0 ? m.font_size : 9;
  w.font.bold = true;
}

// The maximum length is always copied. The text goes into the edit only when the record changed
// since the last exchange, so an unchanged record never overwrites what is being typed.
void sync_edit(widgets::Edit& e, Widget& m, std::string& synced) {
  e.max_length = m.max_length;
  if (m.text != synced) {
    e.set_text(m.text);
    synced = m.text;
  }
}
}  // namespace

// Runs before every draw and every event sent to the widgets, and attaches the layer to the
// current host each time. Both boxes take their prompt and OK button geometry from `name_prompt`
// and `name_b`, and the second prompt has a fixed English caption.
void TForm1::sync_controls() {
  Controls& c = *controls_;
  c.layer.attach(surfaces.host);
  place(c.box, name_box);
  place(c.edit, name_l);
  c.edit.visible = true;
  place(c.prompt, name_prompt);
  c.prompt.visible = true;
  c.prompt.caption = name_prompt.text;
  place(c.island, name_island_label);
  c.island.visible = true;
  c.island.caption = name_island_label.text;
  place(c.ok, name_b);
  c.ok.visible = true;
  c.ok.caption = name_b.text;
  sync_edit(c.edit, name_l, c.edit_synced);

  place(c.box2, name_box2);
  place(c.edit2, user_name_l);
  c.edit2.visible = true;
  place(c.prompt2, name_prompt);
  c.prompt2.visible = true;
  c.prompt2.caption = "Please enter the name of this person";
  place(c.ok2, name_b);
  c.ok2.visible = true;
  c.ok2.caption = name_b.text;
  sync_edit(c.edit2, user_name_l, c.edit2_synced);

  // A box that comes up takes the keyboard.
  if (!c.layer.focused()) {
    if (name_box.visible)
      c.layer.focus(&c.edit);
    else if (name_box2.visible)
      c.layer.focus(&c.edit2);
  }
}

// After the widgets took an event the edit and the game's text are one again: a
// text the game changed meanwhile (a refused name is emptied) goes into the edit,
// else what was typed goes to the game.
void TForm1::settle_edit_texts() {
  Controls& c = *controls_;
  // After `sync_edit`, an edit that still differs from its synced text can only hold the player's
  // typing.
  sync_edit(c.edit, name_l, c.edit_synced);
  sync_edit(c.edit2, user_name_l, c.edit2_synced);
  // The player changed the island name: a refusal no longer speaks of it.
  if (c.edit.text() != c.edit_synced) name_prompt.text.clear();
  name_l.text = c.edit_synced = c.edit.text();
  user_name_l.text = c.edit2_synced = c.edit2.text();
}

void TForm1::draw_panels() {
  // The chip editor is drawn straight into `cg0`, with its position refreshed every frame from the
  // window width.
  if (map_box.visible) {
    // The chip editor sits at the right edge of the window.
    map_box.left = window_w - map_box_w;
    map_box.top = 0;
    draw_map_box(cg0.canvas(), map_box.left, map_box.top);
  }
  // The widget layer is drawn only while a name box is shown.
  if (!name_box.visible && !name_box2.visible) return;
  sync_controls();
  controls_->layer.draw(cg0);
}

void TForm1::attach(Host* host) {
  // The old host is still there to switch its text input off.
  controls_->layer.focus(nullptr);
  // The question-refused callback moves from the old host to the new one.
  if (surfaces.host) surfaces.host->set_question_refused(nullptr);
  surfaces.host = host;
  if (host) host->set_question_refused([](const std::string& text) { note_question_refused(text); });
  controls_->layer.attach(host);
  // Sound devices follow the host, or are cleared with no host.
  if (host)
    set_sound_devices(&host->sound(), &host->music());
  else
    set_sound_devices(nullptr, nullptr);
}

// The launcher is ended and the surfaces reset. Focus is cleared while the old controls still
// exist, then fresh controls are attached to the same host before the shell globals, image caches,
// sound and message log are reset.
void TForm1::reset() {
  if (launcher_.running()) launcher_.terminate();
  surfaces.reset();
  controls_->layer.focus(nullptr);
  controls_ = std::make_unique<Controls>();
  controls_->layer.attach(surfaces.host);
  reset_shell_globals();
  reset_image_caches();
  reset_sound();
  msg_log.reset_all();
}

// `halt` = 1 stops both `step_frame` and the timer, so this screen stays. `cg0` is remade at
// window size if needed, painted white with three lines of text, and presented directly.
void show_failure_screen() {
  halt = 1;
  TForm1& f = Form1;
  if (f.cg0.width() != window_w || f.cg0.height() != window_h) f.cg0 = Bitmap(window_w, window_h);
  Canvas& c = f.cg0.canvas();
  c.brush.color = colors::white;
  c.brush.clear = false;
  c.fill_rect({0, 0, window_w, window_h});
  c.font.size_pt = 20;
  c.font.color = colors::black;
  c.text_out(0, 0, pick_lang("However, I could not start it.", "ただしく起動できませんでした。"));
  c.text_out(0, 30, pick_lang("Failed to read file", "ファイルの読み込みに失敗しています"));
  c.text_out(0, 60, pick_lang("Please finish from closing the taskbar", "タスクーバーの閉じるから終了して下さい"));
  f.present();
}

// Both catch paths show the failure screen inside `guarded`, so a second fault there goes no
// further, and `halt` is set either way. Only a standard exception is also reported.
void TForm1::FormCreate() {
  try {
    create_window();
  } catch (const std::exception& e) {
    // Out of memory or any other fault at start-up ends on the failure screen.
    guarded("starting", [&] {
      report_error("starting", e);
      if (surfaces.host) surfaces.host->set_window({window_w, window_h}, caption, false);
      show_failure_screen();
    });
    halt = 1;
  } catch (...) {
    guarded("starting", [&] {
      if (surfaces.host) surfaces.host->set_window({window_w, window_h}, caption, false);
      show_failure_screen();
    });
    halt = 1;
  }
}

void TForm1::create_window() {
  // A game value outside its table is reported once per table; the player sees it
  // only in developer mode.
  table_detail::set_out_of_range_reporter([](const char* what, int index, int first, int last) {
    std::fprintf(stderr, "wrendle: %s index %d outside %d..%d\n", what, index, first, last);
    if (is_dev_mode()) {
      const std::string line = std::string("Table ") + what + " index " + std::to_string(index) + " outside " +
                               std::to_string(first) + ".." + std::to_string(last);
      add_message_color(line, line, "red");
    }
  });
  rng().randomize();
  halt = 0;
  // The window is 1280 by 720, and 33.3333 ms per frame gives about 30 frames a second.
  window_w = 1280, window_h = 720;
  frame_ms = 33.3333;
  caption = "ver299 Tidewick -KAVO NI RETA-";

  // Saves and screenshots need their folders from the first frame on.
  const bool dirs_ok = ensure_data_dirs();
  // Saves killed midway leave their temporary files; only those of the game's own
  // files go, a player's look-alike stays.
  const std::pair<const char*, std::function<bool(std::string_view)>> written[] = {
      {"island", is_island_file_name},
      {"dat2", [](std::string_view name) { return is_profile_file_name(name) || is_launcher_file_name(name); }},
  };
  // Stale temporaries are removed from `island` and `dat2`, each with its own file-name test.
  for (const auto& [dir, written_here] : written) {
    const int removed = remove_stale_temporaries(game_path(dir), written_here);
    if (removed > 0) std::fprintf(stderr, "wrendle: removed %d unfinished save files in %s/\n", removed, dir);
  }

  // The loads stop at the first failure, which ends start-up on the failure screen. `bak` and
  // `haikei` both start from `title.bmp`.
  if (!load_slot(bak, "title.bmp") || !load_slot(bak2, "0.bmp") || !load_slot(haikei, "title.bmp")) {
    if (surfaces.host) surfaces.host->set_window({window_w, window_h}, caption, false);
    show_failure_screen();
    return;
  }
  // `load_slot` set a transparent colour, but these three are drawn opaque.
  bak.transparent = bak2.transparent = haikei.transparent = false;

  input_latch = 1;
  cg0 = Bitmap(window_w, window_h);
  cg = Bitmap(canvas_w, canvas_h);
  if (surfaces.host) surfaces.host->set_window({window_w, window_h}, caption, false);
  // Scene -3 waits for the first click, which `handle_click` takes through -2 to -1 and then to 0.
  scene = -3;

  static constexpr struct {
    int slot;
    const char* file;
  } kPool[] = {{pool_slot::title, "title_2nd.bmp"},   {pool_slot::chip, "chip.bmp"},
               {pool_slot::chip2, "chip2.bmp"},        {pool_slot::map, "empty.bmp"},
               {pool_slot::bar, "bar.bmp"},            {pool_slot::bar2, "bar2.bmp"},
               {pool_slot::cat, "cat01.bmp"},          {pool_slot::verup, "verup.bmp"},
               {pool_slot::menu100, "menu100.bmp"},    {pool_slot::menu100a, "menu100a.bmp"},
               {pool_slot::auto_road, "auto_road.bmp"}, {pool_slot::auto_hill, "auto_hill.bmp"},
               {pool_slot::auto_sea, "auto_sea.bmp"},  {pool_slot::auto_road2, "auto_road2.bmp"},
               {pool_slot::auto_road3, "auto_road3.bmp"}, {pool_slot::auto_rail, "auto_rail.bmp"}};
  // Every pool slot is emptied, then the listed files are loaded. One failure ends start-up on the
  // failure screen. Afterwards every slot from first to last, including those not listed, gets an
  // automatic transparent colour.
  bmp_pool.reset_all();
  for (const auto& p : kPool) {
    if (!load_slot(bmp_pool[p.slot], p.file)) {
      show_failure_screen();
      return;
    }
  }
  for (int i = bmp_pool.first; i <= bmp_pool.last; ++i) bmp_pool[i].set_transparent_auto();

  reset_image_caches();
  init_chip_pictures();

  // The profile is read before the tables are built and before the folder failure is logged.
  load_my_dat();
  if (!dirs_ok)
    add_message_color("Could not create the folders dat2, island and picture",
                      "dat2・island・picture フォルダを作れませんでした", "red");
  init_job_data();
  init_challenge_table();
  init_achieve_table();
  init_ruin_table();

  // Only a profile with settings version 1 or lower gets a screen mode chosen from the desktop
  // size (800 by 480 without a host). It is then marked version 2, so this runs once.
  if (my.settings_version <= 1) {
    Size desk = surfaces.host ? surfaces.host->desktop_size() : Size{800, 480};
    my.screen_mode = first_run_screen_mode(desk.w, desk.h);
    my.settings_version = 2;
  }
  hover_man = -1;

  set_screen_mode();
  setup_fonts();
  list_island_files();

  title_variant = 1;
  // Once an island has been started, the title variant is drawn at random instead of staying 1.
  if (my.island_started >= 1) title_variant = random(7) + 1;
}

void TForm1::FormClose() { close_saving(true); }

// `input_latch` = -1 is set before saving. Each save is guarded on its own, and the island's write
// report runs even after a failed save.
void TForm1::close_saving(bool island_too) {
  close_launcher();
  input_latch = -1;
  // Each save stands on its own: a failed profile save must not cost the island.
  guarded("saving the profile", [] { save_my_dat(); });
  if (island_too) guarded("saving the island", [] { save_island(0); });
  guarded("saving the island", [] { report_island_writes(true); });
}

// The island is not saved here; callers save it first. The host is then asked to quit.
void TForm1::Close() {
  close_saving(false);
  if (surfaces.host) surfaces.host->quit();
}

// Sound and bitmaps are released inside `guarded`, while the device unbinding sits outside, so it
// happens even when the release throws.
void TForm1::FormDestroy() {
  guarded("closing", [this] {
    stop_all_loop_se(0);
    se_device().stop_all();
    music_device().stop();
    music_device().close();
    reset_sound();
    reset_image_caches();
    bmp_pool.reset_all();
    cg0 = cg = bak = bak2 = haikei = Bitmap();
  });
  set_sound_devices(nullptr, nullptr);
}

// `frame_no` wraps from 99999 back to 0. The world is composed only from scene 0 on.
void step_frame() {
  if (halt > 0) return;
  frame_no += 1;
  if (frame_no > 99999) frame_no = 0;
  if (scene >= 0) compose_world_view();
}

// Each idle call sleeps 1 ms. The FPS counter is read and reset once per second. A frame runs only
// after `next_frame_time`, which is set from the current time, so late frames are not caught up.
void TForm1::DXTimer1Timer() {
  if (halt >= 1) return;
  game_clock().sleep_ms(1);
  const double now = now_days();
  if (now > fps_time) {
    fps_time = now + 1000.0 / kMsPerDay;
    fps_text = "Fps" + std::to_string(fps_count);
    my.fps = fps_count;
    fps_count = 0;
  }
  if (!(now > next_frame_time)) return;

  fps_count += 1;
  next_frame_time = now + frame_ms / kMsPerDay;
  // `se_last` is cleared once its hold count runs down to 0.
  if (se_last_hold >= 1) {
    se_last_hold -= 1;
    if (se_last_hold == 0) se_last.clear();
  }
  guarded("frame", [] { step_frame(); });

  guarded("frame", [this] {
    Canvas& c = cg0.canvas();
    c.copy_mode = CopyMode::Copy;
    // In game, or with the chip editor open, `cg` is scaled to the window. Otherwise the title
    // picture is shown, or the book page when `book_page` is 1 or more.
    if (my.game_state != 0 || map_box.visible)
      c.copy_rect({0, 0, window_w, window_h}, cg, {0, 0, canvas_w, canvas_h});
    else if (book_page < 1)
      c.copy_rect({0, 0, window_w, window_h}, bmp_pool[pool_slot::title], {0, 0, bmp_pool[pool_slot::title].width(), bmp_pool[pool_slot::title].height()});
    else
      c.copy_rect({0, 0, window_w, window_h}, bmp_pool[pool_slot::book_page], {0, 0, bmp_pool[pool_slot::book_page].width(), bmp_pool[pool_slot::book_page].height()});
  });

  guarded("frame", [] {
    draw_messages();
    draw_info_panel();
    draw_status_bar();
    draw_message_box();
    draw_talk_window();
    draw_menu();
    draw_side_toolbar();
    if (achieve_banner > 0) draw_achieve_banner();
  });

  guarded("frame", [this] {
    if (bak2_on > 0) {
      // The window glow ORed straight from its canvas-size picture, scaled on the way.
      Canvas& c = cg0.canvas();
      c.copy_mode = CopyMode::Or;
      c.copy_rect({0, 0, window_w, window_h}, bak2, {0, 0, bak2.width(), bak2.height()});
      c.copy_mode = CopyMode::Copy;
    }
  });

  guarded("frame", [this] { draw_panels(); });

  guarded("frame", [] { report_island_writes(false); });
  // `mouse_on_ui` is computed from flags set while this frame drew, and the next frame's clicks
  // read it.
  click_latch = 0;
  mouse_on_ui = (mouse_on_zoom || mouse_on_toolbar || mouse_on_minimap) ? 1 : 0;
  present();
  // A menu asked for another window size: applied here, where the shell may act.
  if (screen_mode_requested == 1) {
    screen_mode_requested = 0;
    set_screen_mode();
  }
  // A close asked for in game closes the window only when the island was saved.
  if (close_requested == 1) {
    close_requested = 0;
    // The exit question closes only with the island in its file: a failed save
    // keeps the window open and says why.
    bool saved = false;
    guarded("saving the island", [&saved] { saved = save_island_before_leaving(); });
    if (saved) Close();
  }
}

// Without a host there is nowhere to present.
void TForm1::present() {
  if (!surfaces.host) return;
  Size desk = surfaces.host->desktop_size();
  ScreenGeometry g = screen_geometry(my.screen_mode, desk.w, desk.h);
  // In mode 4, with a client wider than `cg0`, the picture is copied into `wide_client_` at
  // `image_x`. That bitmap is remade only when its size changes.
  if (halt == 0 && my.screen_mode == 4 && g.client_w != cg0.width()) {
    // The picture keeps 5:3 and sits centred in a screen-wide window; the
    // black sides are made once.
    if (wide_client_.width() != g.client_w || wide_client_.height() != cg0.height())
      wide_client_ = Bitmap(g.client_w, cg0.height());
    wide_client_.canvas().copy_rect({g.image_x, 0, g.image_x + cg0.width(), cg0.height()}, cg0,
                                    {0, 0, cg0.width(), cg0.height()});
    surfaces.host->present(wide_client_);
    return;
  }
  surfaces.host->present(cg0);
}

void TForm1::FormKeyDown(int key) {
  switch (key) {
    case vk::F4:
      // F4 cycles the screen mode 0, 1, 2, 3, 4 and back to 0.
      my.screen_mode = my.screen_mode + 1 > 4 ? 0 : my.screen_mode + 1;
      set_screen_mode();
      return;
    case vk::Escape:
      // Esc is refused while a hint or message box is open, or before the title scene.
      if (hint_open >= 1 || msgbox_state >= 1 || scene < 0) {
        play_se("no.wav");
      } else if (my.game_state != 0) {
        // A new island still in its preview: Cancel returns to the page Esc left.
        if (my.game_state == 1) menu_prev = menu_no;
        clear_selection();
        play_se("1.wav");
        add_message_color("Do you back to Main menu?", "メインメニュー戻りますか？", "white");
        open_menu(menu_id::back_to_title);
      } else if (menu_no == menu_id::title) {
        play_se("1.wav");
        add_message_color("Do you exit Game?", "ゲームを終了しますか？", "white");
        options_from_title = 1;
        open_menu(menu_id::exit_confirm);
      } else if (menu_back_entry >= 1) {
        // The title's other menus: Esc steps back as a right click does.
        run_menu_command(menu_back_entry);
      }
      return;
    case vk::Space:
      play_se("pop.wav");
      paused = 1 - paused;
      return;
    case vk::Prior:
    case 'R':
      // The zoom keys are latched: only a 0 becomes 1, so key repeat does not disturb a value
      // already moved on, and key-up clears it.
      if (zoom_in_key == 0) zoom_in_key = 1;
      return;
    case vk::Next:
    case 'E':
      if (zoom_out_key == 0) zoom_out_key = 1;
      return;
    case vk::Left:
    case 'A':
      // Each press moves the target a quarter view. `clamp_camera_target` keeps it on the map in
      // the next frame.
      my.x -= map_wx() / 4;
      return;
    case vk::Right:
    case 'D':
      my.x += map_wx() / 4;
      return;
    case vk::Up:
    case 'W':
      my.y -= map_wy() / 4;
      return;
    case vk::Down:
    case 'S':
      my.y += map_wy() / 4;
      return;
    case 'F':
      if (sel_man >= 1) {
        if (man[sel_man].favourite) {
          man[sel_man].favourite = 0;
        } else {
          // The favourites among islanders 1 through `man.last` are counted before another is
          // allowed.
          int n = 0;
          for (int i = 1; i <= man.last; ++i)
            if (man[i].favourite) ++n;
          if (n < max_favourites) {
            play_se("pi.wav");
            man[sel_man].favourite = 1;
          } else {
            play_se("no.wav");
            add_message("No more favorites", "これ以上お気に入りはつけられません");
          }
        }
      }
      return;
    case 'M':
      bgm_name.clear();
      play_bgm("random");
      return;
    case 'P':
      play_se("camera_shutter.wav");
      save_screenshot(0, 0, window_w, window_h);
      return;
    case 'T':
      // T swaps the bridge direction, but only while a bridge is selected.
      if (sel_build == build_kind::bridge || sel_build == build_kind::bridge_vertical) {
        sel_build = sel_build == build_kind::bridge ? build_kind::bridge_vertical : build_kind::bridge;
        play_se("click_c3.wav");
      }
      return;
    case 'V':
      if (my.game_state > 1 && tool_mode != map_tool::destroy) {
        if (msgbox_state >= 1 || hint_open >= 1) {
          play_se("no.wav");
        } else {
          play_se("kon.wav");
          add_message_color("V Key > Destory mode ON", "Vキー > 破壊ツールを選択", "blue2");
          enter_destroy_mode();
        }
      }
      return;
    case 'X':
      // X acts as a right click at the mouse position.
      handle_click(mouse_x, mouse_y, 1);
      return;
    case 'Z':
      if (Z == 0) Z = 1;
      return;
    case vk::OemOpenBracket:
      if (is_dev_mode()) dev_speed = (dev_speed + 1) % 3;
      return;
    case vk::OemCloseBracket:
      if (is_dev_mode()) dev_view = 1 - dev_view;
      return;
    default:
      break;
  }
  // Keys 1 to 4, top row or numpad, set `game_speed` 0 to 3 once a game is running (`game_state`
  // above 1).
  if (my.game_state > 1) {
    int speed = -1;
    if (key >= '1' && key <= '4') speed = key - '1';
    if (key >= vk::Numpad1 && key <= vk::Numpad4) speed = key - vk::Numpad1;
    if (speed >= 0) {
      play_se("pop.wav");
      game_speed = speed;
    }
  }
}

void TForm1::FormKeyUp(int key) {
  if (key == vk::Prior || key == 'R') zoom_in_key = 0;
  if (key == vk::Next || key == 'E') zoom_out_key = 0;
  if (key == 'Z') Z = 0;
}

void TForm1::cg0MouseMove(int x, int y) {
  // `mouse_x0`/`mouse_y0` keep the raw window position.
  mouse_x0 = x, mouse_y0 = y;
  mouse_x = mouse_to_canvas(x, window_w, canvas_w);
  mouse_y = mouse_to_canvas(y, window_h, canvas_h);
}

void TForm1::cg0MouseDown(MouseButton button, int x, int y) {
  cg0MouseMove(x, y);
  const int cx = mouse_x, cy = mouse_y;
  if (button == MouseButton::Right) {
    right_down = 1;
    handle_click(cx, cy, 1);
  } else {
    // `Drug` and the start point feed the drag scrolling in `compose_world_view`.
    Drug = 1;
    mouse_drug_start_x = cx;
    mouse_drug_start_y = cy;
    handle_click(cx, cy, 0);
  }
}

void TForm1::cg0MouseUp(MouseButton button) {
  if (button == MouseButton::Right) {
    right_down = 0;
    Z = 0;
  } else {
    Drug = 0;
  }
  // Releasing during a rectangle marks it finished. The press counters are cleared on every
  // release.
  if (rect_mode == 1 && rect_on == 1) rect_on = 2;
  MOUSE_ON = 0;
  right_press = 0;
}

// A right click first drops a selected thing, then closes the environment overlay. Clicks are
// counted up to the profile's cap. A shown name box, `halt` and islander picking are handled next,
// then the title scenes, and only after those the menu, tool or map actions.
void handle_click(int x, int y, int right) {
  TForm1& f = Form1;
  if (right && sel_thing >= 1) {
    play_se("click_c4.wav");
    sel_thing = hover_thing = sel_obj = -1;
    return;
  }
  if (right && env_overlay != 0) {
    play_se("pop.wav");
    env_overlay = 0;
    return;
  }
  int& clicks = right ? my.right_clicks : my.left_clicks;
  clicks = add_capped(clicks, 1, profile_count_max);
  if (f.name_box.visible && right) {
    f.name_box.visible = false;
    play_se("click_c4.wav");
    open_menu(menu_id::title);
  }
  // The person-name box swallows every click, and a right click closes it and unpauses.
  if (f.name_box2.visible) {
    if (right) {
      f.name_box2.visible = false;
      play_se("click_c4.wav");
      paused = 0;
    }
    return;
  }
  if (halt) return;
  book_redraw = 1;

  if (pick_man_mode >= 1) {
    if (right) {
      pick_man_mode = 0;
      item_pick = 0;
      open_menu(menu_id::use_item);
      return;
    }
    if (hover_man >= 1) {
      sel_man = hover_man;
      play_se("point.wav");
      pick_man_mode = 0;
      open_menu(menu_id::use_confirm);
      return;
    }
  }
  if (right && menu_no == menu_id::title) {
    close_menu();
    scene = -2;
  }
  // From scene -3 the click runs both blocks, so the very first click already lands on scene -1.
  if (scene == -3) {
    start_launcher();
    play_bgm("16.mp3");
    play_se("start_sea.wav");
    scene = -2;
  }
  if (scene == -2) {
    scene = -1;
    load_title_image("title.jpg");
    play_se("click_c2.wav");
    return;
  }
  if (scene == -1 && hint_open < 1) {
    scene = 0;
    my.x = 0;
    play_se("click_c1.wav");
    load_title_image("title0.jpg");
    // Each unlock hint sends the scene back to -1, so every click unlocks at most one level, in
    // order, before the title menu opens.
    if (my.island_started == 0) {
      open_menu(menu_id::language);
      clear_messages();
      add_message("Plese select your language.", "");
    } else if (my.achieve_done[achieve_id::people_100_very_hard] != 0 && my.level_unlocked == 0) {
      show_hint(hint_topic::level_maniac_unlocked);
      my.level_unlocked = 1;
      scene = -1;
    } else if (my.achieve_done[achieve_id::people_150_maniac] != 0 && my.level_unlocked == 1) {
      show_hint(hint_topic::level_stoic_unlocked);
      my.level_unlocked = 2;
      scene = -1;
    } else if (my.achieve_done[achieve_id::people_200_stoic] != 0 && my.level_unlocked == 2) {
      show_hint(hint_topic::level_ultra_unlocked);
      my.level_unlocked = 3;
      scene = -1;
    } else {
      open_menu(menu_id::title);
    }
    return;
  }

  mouse_x = x, mouse_y = y;
  if (!right) {
    // The menu and zoom buttons are drawn with the press counted. When they leave `MOUSE_ON` at 0,
    // the click ends here.
    MOUSE_ON += 1;
    click_latch += 1;
    draw_menu();
    if (MOUSE_ON > 0) draw_zoom_buttons();
    if (MOUSE_ON == 0) return;
  }
  if (hint_open >= 1 || msgbox_state >= 1) return;
  // `right_press` counts right clicks for `tool_click`.
  if (right) right_press += 1;
  if (tool_active == 1) {
    tool_click(right);
    return;
  }
  if (right) plain_right_click();
}

bool save_screenshot(int x, int y, int w, int h) {
  // An empty size saves nothing. The area of `cg0` is copied into a black bitmap and saved as JPEG
  // at quality 80 under `picture`, named by the time down to milliseconds.
  if (w <= 0 || h <= 0) return false;
  Bitmap shot(w, h, colors::black);
  shot.canvas().copy_rect({0, 0, w, h}, Form1.cg0, {x, y, x + w, y + h});
  DateTimeParts t = decode_days(now_days());
  char name[64];
  std::snprintf(name, sizeof name, "%04d%02d%02d%02d%02d%02d%05d.jpg", t.year, t.month, t.day, t.hour, t.minute,
                t.second, t.msec);
  std::string error;
  if (!save_jpeg(game_path(std::string("picture/") + name), shot, 80, &error)) {
    add_message_color("Could not save the screenshot " + error, "スクリーンショットを保存できませんでした " + error,
                      "red");
    return false;
  }
  return true;
}

void start_launcher() {
  // Developer mode never starts the launcher, and a running launcher is not started twice.
  if (is_dev_mode()) {
    add_message("LANCHER OFF", "");
    return;
  }
  ChildProcess& l = Form1.launcher();
  if (l.running()) return;
  if (!l.start(game_path("dat2/tidewick_launcher.exe").string()))
    add_message("Error > Failed boot launcher.exe", "エラー＞起動できませんでした....");
}

void close_launcher() {
  ChildProcess& l = Form1.launcher();
  if (l.running()) l.terminate();
}

void TForm1::on_idle() {
  guarded("frame", [this] { DXTimer1Timer(); });
}

void TForm1::on_key(const KeyEvent& e) {
  guarded("key", [&] {
    // A focused name box takes every key, as an edit with the focus does.
    if (name_box.visible || name_box2.visible) {
      sync_controls();
      if (controls_->layer.key(e)) {
        settle_edit_texts();
        return;
      }
    }
    if (e.down)
      FormKeyDown(e.vk);
    else
      FormKeyUp(e.vk);
  });
}

void TForm1::on_mouse(const MouseEvent& e) {
  guarded("mouse", [&] {
    int x = e.x, y = e.y;
    // In mode 4 the centring offset from `present` is taken off, so positions match `cg0`.
    if (my.screen_mode == 4 && surfaces.host) {
      Size desk = surfaces.host->desktop_size();
      x -= screen_geometry(4, desk.w, desk.h).image_x;
    }
    // A left press that the chip editor handles goes no further.
    if (map_box.visible && e.kind == MouseEvent::Down && e.button == MouseButton::Left &&
        map_box_mouse_down(x - map_box.left, y - map_box.top))
      return;
    // Right clicks skip the widgets so that `handle_click` can close the boxes.
    if ((name_box.visible || name_box2.visible) && e.button != MouseButton::Right) {
      sync_controls();
      MouseEvent local = e;
      local.x = x, local.y = y;
      if (controls_->layer.mouse(local)) {
        settle_edit_texts();
        return;
      }
    }
    switch (e.kind) {
      case MouseEvent::Down:
        cg0MouseDown(e.button, x, y);
        break;
      case MouseEvent::Move:
        cg0MouseMove(x, y);
        break;
      case MouseEvent::Up:
        cg0MouseUp(e.button);
        break;
    }
  });
}

void TForm1::on_text_input(const std::string& utf8) {
  guarded("text", [&] {
    // Typed text matters only while a name box is shown.
    if (!name_box.visible && !name_box2.visible) return;
    sync_controls();
    if (controls_->layer.text(utf8)) settle_edit_texts();
  });
}

bool TForm1::on_close_request() {
  // The island goes first: a failed save keeps the window open and says why. A
  // second close while that message is up goes, and the last good file stays.
  const bool told = msgbox_state != 0 && msgbox_id == msgbox_action::save_failed_on_close;
  if (!told) {
    bool saved = true;
    guarded("saving the island", [&saved] { saved = save_island_before_leaving(leaving::window); });
    if (!saved) return false;
  }
  close_saving(false);
  return true;
}
