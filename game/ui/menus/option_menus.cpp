// The OPTION menu (13) and its pages: SOUND (64), SCREEN (70) with Window Size
// (94), LOG Visual (96) and UI (98), and CONFIG (71) with the backup reload. Each
// setting command changes its field, says so in the log and reopens its page, so
// that check marks and colours follow the setting.
#include "game/core/resets.h"
#include "game/ui/menus/option_menus.h"

#include <string>

#include "game/core/dev.h"
#include "game/core/globals.h"
#include "game/core/messages.h"
#include "game/core/my.h"
#include "game/core/question.h"
#include "game/core/sound.h"
#include "game/core/text.h"
#include "game/events/achievements.h"
#include "game/events/challenges.h"
#include "game/core/hint_topics.h"
#include "game/events/requests.h"
#include "game/ui/menus/event_window.h"
#include "game/map/island_file.h"
#include "game/map/island_list.h"
#include "game/catalogues/kinds.h"
#include "game/ui/menus/menu.h"
#include "game/ui/menus/menu_blocks.h"
#include "game/ui/panels/message_box.h"
#include "game/ui/menus/title_menus.h"
#include "platform/random.h"

// Returned to its default-constructed value by reset_option_globals each time game-scope state is
// reset.
OptionGlobals option_globals;
// Set to 1 when the OPTION pages are reached from the title screen. The builders then leave out
// the in-game entries: manual, achievements, lists, quit, brown noise, [MOD] switches and backup.
// OPTION's Back clears it again.
int options_from_title = 0;

// Declared ahead of its definition so the anonymous namespace below can register it.
void reset_option_globals();
namespace {
// The bool exists only so that the registration call runs during static initialisation.
// [[maybe_unused]] keeps the otherwise unread constant from drawing a warning.
[[maybe_unused]] const bool registered_reset = register_state_reset(StateScope::game, reset_option_globals);
}  // namespace

void reset_option_globals() {
  option_globals = OptionGlobals{};
  options_from_title = 0;
}

namespace {
// Commands of OPTION.
namespace option_cmd {
// on_option_menu switches on these values, so they must stay distinct from each other and from
// menu_cmd::back. A repeated value would be a duplicate case label and fail to compile.
constexpr int manual = 2;
constexpr int message_board = 3;
constexpr int quit_game = 10;
constexpr int language = 11;
constexpr int screen = 12;
constexpr int sound = 14;
constexpr int tip = 15;
constexpr int achievement = 16;
constexpr int ruin_view = 17;
constexpr int people = 18;
constexpr int config = 19;
constexpr int evolution = 20;
constexpr int creative_mode = 22;
}  // namespace option_cmd

// Creative mode steps 0, 1, 2 and round again.
constexpr int creative_mode_steps = 3;

// Only the exact value 1 counts as coming from the title. Any other value is treated as in-game.
bool from_title() { return options_from_title == 1; }

// Widths and the never-brightened mark over an entry range.
void finish_entries(int first, int last, int w, bool no_dim) {
  // The range is inclusive of last. A width of 0 leaves each entry's width alone, and a false
  // no_dim leaves existing marks in place rather than clearing them.
  for (int k = first; k <= last; ++k) {
    if (w != 0) menu_table[k].w = w;
    if (no_dim) menu_table[k].no_dim = 1;
  }
}
}  // namespace

// ---------------------------------------------------------------------------
// OPTION
void build_option_menu() {
  // The page owns slots 180 to 199, all cleared first. Slots with no name here (187, 196 to 198)
  // stay empty.
  constexpr int first = 180, heading = 180, level = 181, manual = 182, language = 183, screen = 184, sound = 185,
                config = 186, achievement = 188, evolution = 189, people = 190, quit = 191, board = 192, tip = 193,
                ruins = 194, creative = 195, back = 199;
  constexpr int id = menu_id::option;
  clear_menu_entries(first, back);
  set_menu_heading(heading, id, "OPTION", "オプション");
  // The play level line appears only in a game with a nonzero level. Levels outside 1..8 fall back
  // to level_names[0], so the table is never indexed past 8. Command 0 has no case in
  // on_option_menu, so clicking it does nothing.
  if (my.game_state != 0 && my.play_level != 0) {
    const int lv = my.play_level >= 1 && my.play_level <= 8 ? my.play_level : 0;
    tmenu& e = set_menu_entry(level, id, 0, 15, std::string("PLAY LEVEL=") + level_names[lv],
                              std::string("プレイレベル=") + level_names[lv]);
    e.head = 2;
  }
  // The manual is offered only in a game, and it keeps its no_dim mark through finish_entries
  // because that call passes false.
  if (!from_title()) {
    set_menu_entry(manual, id, option_cmd::manual, 30, "MANUAL", "マニュアル").help =
        pick_lang("It is a manual. It would be better to look when you are worried",
                  "ゲームのマニュアルです。困ったときに見てみてください");
    menu_table[manual].no_dim = 1;
  }
  set_menu_entry(language, id, option_cmd::language, 30, "LANGUAGE", "言語 (LANGUAGE)").no_dim = 1;
  set_menu_entry(screen, id, option_cmd::screen, 30, "SCREEN", "画面").no_dim = 1;
  set_menu_entry(sound, id, option_cmd::sound, 30, "SOUND", "サウンド").no_dim = 1;
  set_menu_entry(config, id, option_cmd::config, 30, "CONFIG", "設定").no_dim = 1;
  // The percentage uses integer arithmetic. For example, 37 achieved of 120 defined gives 3700 /
  // 120 = 30, shown as "30%".
  if (my.achieve_any != 0 && !from_title()) {
    tmenu& e = set_menu_entry(achievement, id, option_cmd::achievement, 30, "Achievement", "実績");
    e.font_size = 7;
    e.icon = "star_kunsyou2.bmp";
    e.value_text = std::to_string(100 * count_achieved() / count_achievements_defined()) + "%";
  }
  // Evolution List is hidden in icon style. People List also needs at least one city hall built.
  if (!from_title() && my.ui_icon_style != 1) {
    tmenu& e = set_menu_entry(evolution, id, option_cmd::evolution, 30, "Evolution List", "進化リスト");
    e.font_size = 8;
    e.icon = "icon_star.bmp";
    if (my.build_count[build_kind::city_hall] >= 1) {
      tmenu& p = set_menu_entry(people, id, option_cmd::people, 30, "People List", "住人リスト");
      p.font_size = 8;
      p.icon = "icon_people.bmp";
    }
  }
  if (!from_title())
    set_menu_entry(quit, id, option_cmd::quit_game, 23, "Quit GAME", "ゲームをやめる").help =
        pick_lang("Return to title screen after auto save", "自動でセーブしてから、タイトル画面に戻ります");
  // The developer entries fall between quit and back, so the width pass below does not reach them.
  if (dev_view != 0) {
    set_menu_entry(board, id, option_cmd::message_board, 0, "MESSAGE BOARD", "メッセージボード");
    set_menu_entry(tip, id, option_cmd::tip, 0, "tip", "ヒント");
    set_menu_entry(ruins, id, option_cmd::ruin_view, 0, "RUIN VIEW", "遺跡表示");
  }
  // The label shows the current step, which on_option_menu advances before rebuilding this page.
  if (is_dev_mode())
    set_menu_entry(creative, id, option_cmd::creative_mode, 0, "CREATIVE MODE=" + std::to_string(creative_mode),
                   "クリエイティブモード=" + std::to_string(creative_mode));
  set_menu_back(back, id);
  // Width 100 covers slots 180 through 191 only. Back gets its width on its own, and slots 192 to
  // 195 keep what set_menu_entry gave them.
  finish_entries(first, quit, 100, false);
  menu_table[back].w = 100;
}

namespace {
// The developer's look at the event window: event 1 with a fixed text.
void open_message_board() {
  // The window is opened first, and then its lines are replaced with this fixed text. Every result
  // slot from first to last is emptied so no earlier answer carries over, and the window is set to
  // a yes/no answer.
  open_event_window(1);
  msgbox_lines = {"【テスト表示】メッセージボードの確認です。",
                  "この島でこれまでに亡くなった人は " + std::to_string(my.deaths) + " 人です。",
                  "この人数は合っていますか？"};
  for (int i = msgbox_result.first; i <= msgbox_result.last; ++i) msgbox_result[i].clear();
  msgbox_kind = msgbox_answer::yes_no;
}
}  // namespace

// The entry's stored command decides the action. Every case returns, so nothing runs after the
// switch.
void on_option_menu(int k) {
  switch (menu_table[k].cmd) {
    case option_cmd::manual:
      open_menu(menu_id::manual);
      return;
    case option_cmd::language:
      open_menu(menu_id::language);
      return;
    case option_cmd::screen:
      open_menu(menu_id::screen);
      return;
    case option_cmd::sound:
      open_menu(menu_id::sound);
      return;
    case option_cmd::config:
      open_menu(menu_id::config);
      return;
    case option_cmd::people:
      open_menu(menu_id::people);
      return;
    case option_cmd::evolution:
      open_menu(menu_id::evolution);
      return;
    case option_cmd::achievement:
      // Set before the achievements page opens. The Back case below clears it again.
      opened_from_option = 1;
      open_menu(menu_id::achievements);
      return;
    case option_cmd::quit_game:
      leave_island_to_title();
      return;
    case option_cmd::message_board:
      open_message_board();
      return;
    case option_cmd::tip:
      show_hint(hint_topic::building_completed);
      return;
    case option_cmd::ruin_view:
      // Only the flag flips. The page is not rebuilt because none of its entries shows this value.
      ruin_view = ruin_view == 0 ? 1 : 0;
      return;
    case option_cmd::creative_mode:
      // Steps go 0, 1, 2, then 0 again. Reopening rebuilds the label with the new number.
      creative_mode = (creative_mode + 1) % creative_mode_steps;
      open_menu(menu_id::option);
      return;
    // From the title, the flag is cleared and the title menu returns. In icon style the menus just
    // close, otherwise the main menu opens. On every path, option_open and opened_from_option are
    // cleared.
    case menu_cmd::back:
      if (from_title()) {
        options_from_title = 0;
        open_menu(menu_id::title);
      } else if (my.ui_icon_style == 1) {
        close_menu();
      } else {
        open_menu(menu_id::main_menu);
      }
      option_open = 0;
      opened_from_option = 0;
      return;
    default:
      return;
  }
}

// ---------------------------------------------------------------------------
// SOUND
namespace {
namespace sound_cmd {
// Values compared against menu_table[k].cmd in on_sound_menu.
constexpr int se_up = 1;
constexpr int se_down = 2;
constexpr int bgm_on = 3;
constexpr int bgm_off = 4;
constexpr int bgm_high = 5;
constexpr int bgm_low = 6;
constexpr int ambient_on = 7;
constexpr int ambient_off = 8;
}  // namespace sound_cmd

// The effect volume in 1/100 dB: steps of 1000 from -4000 (shown 10) to 0 (shown 50).
constexpr int se_volume_step = 1000;
// The floor that a step down is pulled back to.
constexpr int se_volume_min = -4000;
// The shown number is (volume + 5000) / 100. For example, -4000 shows 10, -2000 shows 30 and 0
// shows 50.
constexpr int se_volume_shown_offset = 5000;
// How many brown noise loop files the ambient switch picks among, named loop_brown1.wav upward.
constexpr int brown_noise_loops = 4;

// Clears the off flag and logs it. If a track name is already held, it asks for a "re_start";
// otherwise it starts 16.mp3. Both BGM ON and the volume choices come through here.
void music_on() {
  my.bgm_off = 0;
  add_message("BGM = ON", "BGM = ON");
  if (!bgm_name.empty()) {
    play_bgm("re_start");
  } else {
    play_bgm("16.mp3");
  }
}
}  // namespace

// The page owns slots 2080 to 2089. Colour 1 marks the current choice of each pair, so reopening
// after a change moves the mark.
void build_sound_menu() {
  constexpr int first = 2080, back = 2089;
  constexpr int id = menu_id::sound;
  clear_menu_entries(first, back);
  set_menu_heading(first, id, "SOUND", "サウンド");
  set_menu_entry(2081, id, sound_cmd::se_up, 40, "SE VOLUME Up", "効果音の音量 ＋").font_size = 9;
  set_menu_entry(2082, id, sound_cmd::se_down, 40, "SE VOLUME Down", "効果音の音量 －").font_size = 9;
  set_menu_entry(2083, id, sound_cmd::bgm_high, 40, "BGM VOLUME = HIGH", "BGMの音量 = 大").color =
      my.bgm_low == 0 ? 1 : 0;
  set_menu_entry(2084, id, sound_cmd::bgm_low, 0, "BGM VOLUME = LOW", "BGMの音量 = 小").color = my.bgm_low == 1 ? 1 : 0;
  set_menu_entry(2085, id, sound_cmd::bgm_on, 0, "BGM ON", "BGM ON").color = my.bgm_off == 0 ? 1 : 0;
  set_menu_entry(2086, id, sound_cmd::bgm_off, 0, "BGM OFF", "BGM OFF").color = my.bgm_off == 1 ? 1 : 0;
  // The brown noise pair is offered only in a game.
  if (!from_title()) {
    set_menu_entry(2087, id, sound_cmd::ambient_on, 20, "BROWN NOIZE ON", "環境音 ON").color =
        my.ambient_off == 0 ? 1 : 0;
    set_menu_entry(2088, id, sound_cmd::ambient_off, 20, "BROWN NOIZE OFF", "環境音 OFF").color =
        my.ambient_off == 1 ? 1 : 0;
  }
  set_menu_back(back, id);
  // Every slot, including the heading and Back, gets width 100 and the no_dim mark.
  finish_entries(first, back, 100, true);
}

// Each handled setting breaks out of the switch so the page is rebuilt at the end. Back and
// unknown commands return without rebuilding.
void on_sound_menu(int k) {
  const int cmd = menu_table[k].cmd;
  switch (cmd) {
    case sound_cmd::se_up:
    case sound_cmd::se_down:
      if (cmd == sound_cmd::se_up) {
        // Up stops at 0. For example, -1000 + 1000 = 0 stays 0, and a further Up from 0 gives
        // 1000, which is set back to 0.
        my.se_volume += se_volume_step;
        if (my.se_volume >= 0) my.se_volume = 0;
      } else {
        // The clamp triggers at -5000 or lower. For example, -4000 - 1000 = -5000, which is set to
        // -4000, so the shown value stays at 10.
        my.se_volume -= se_volume_step;
        if (my.se_volume <= se_volume_min - se_volume_step) my.se_volume = se_volume_min;
      }
      {
        // Integer division, so a volume of -2500 would show 25.
        const std::string shown = std::to_string((my.se_volume + se_volume_shown_offset) / 100);
        add_message("SE Volume = " + shown, "効果音の音量 = " + shown);
      }
      break;
    case sound_cmd::bgm_on:
      music_on();
      break;
    case sound_cmd::bgm_off:
      // Stored before the music stops, so a rebuilt page colours BGM OFF.
      my.bgm_off = 1;
      add_message("BGM = OFF", "BGM = OFF");
      play_bgm("not");
      break;
    case sound_cmd::bgm_high:
    case sound_cmd::bgm_low:
      // The volume picks the track file, so it is set before the music restarts.
      my.bgm_low = cmd == sound_cmd::bgm_low ? 1 : 0;
      music_on();
      if (my.bgm_low == 1)
        add_message("BGM VOLUME = LOW", "BGMの音量 = 小");
      else
        add_message("BGM VOLUME = HIGH", "BGMの音量 = 大");
      break;
    case sound_cmd::ambient_on: {
      my.ambient_off = 0;
      add_message("Environmental sound BROWN NOIZE = ON", "環境音 (ブラウンノイズ) = ON");
      // random(brown_noise_loops) + 1 picks the file number, so the loop played can differ from
      // one switch-on to the next.
      const int n = random(brown_noise_loops) + 1;
      play_loop_se("loop_brown" + std::to_string(n) + ".wav", 1);
      break;
    }
    case sound_cmd::ambient_off:
      my.ambient_off = 1;
      add_message("Environmental sound BROWN NOIZE = OFF", "環境音 (ブラウンノイズ) = OFF");
      // Walks every loop slot through se_loop.last inclusive. It calls play_loop_se with 0 for
      // each named slot whose state is above zero.
      for (int i = 0; i <= se_loop.last; ++i)
        if (!se_loop[i].name.empty() && se_loop[i].state > 0) play_loop_se(se_loop[i].name, 0);
      break;
    case menu_cmd::back:
      open_menu(menu_id::option);
      return;
    default:
      return;
  }
  // Rebuilding the page moves the colour marks to the new settings.
  open_menu(menu_id::sound);
}

// ---------------------------------------------------------------------------
// SCREEN and its pages
namespace {
namespace screen_cmd {
// The three subpages reached from SCREEN.
constexpr int window_size = 1;
constexpr int log_visual = 2;
constexpr int ui_style = 3;
}  // namespace screen_cmd
// The Back of the three SCREEN pages.
constexpr int page_back_cmd = 9;
}  // namespace

// The page owns slots 2510 to 2519, each entry opening a subpage.
void build_screen_menu() {
  constexpr int first = 2510, back = 2519;
  constexpr int id = menu_id::screen;
  clear_menu_entries(first, back);
  set_menu_heading(first, id, "SCREEN", "画面");
  set_menu_entry(2511, id, screen_cmd::window_size, 40, "WINDOW SIZE", "ウィンドウサイズ");
  set_menu_entry(2512, id, screen_cmd::log_visual, 40, "LOG SIZE", "ログの表示");
  set_menu_entry(2513, id, screen_cmd::ui_style, 40, "UI", "UI");
  set_menu_back(back, id);
  finish_entries(first, back, 110, true);
}

void on_screen_menu(int k) {
  switch (menu_table[k].cmd) {
    case screen_cmd::window_size:
      // The log is cleared before this hint. The Window Size page's Back clears it again on the
      // way out.
      clear_messages();
      add_message("You can change the screen size in this menu, or by the [F4] key",
                  "このメニューか [F4] キーで、画面の大きさを変えられます");
      open_menu(menu_id::window_size);
      return;
    case screen_cmd::log_visual:
      // These two subpages open first and then add their hint, without clearing the log.
      open_menu(menu_id::log_visual);
      add_message("You can change Log visual on the lower left of the screen", "画面左下のログの見た目を変えられます");
      return;
    case screen_cmd::ui_style:
      open_menu(menu_id::ui_style);
      add_message("You can change UI style", "UIのスタイルを変えられます");
      return;
    // Returns to OPTION, whose Back then decides between title, main menu or closing.
    case menu_cmd::back:
      open_menu(menu_id::option);
      return;
    default:
      return;
  }
}

namespace {
// The window sizes in their order on the page: entry, screen mode, caption.
struct window_choice {
  // Slot on the Window Size page. The entry's command is the mode itself.
  int entry;
  // Value stored into my.screen_mode when chosen.
  int mode;
  const char* en;
  const char* ja;
};
// Rows are in on-screen order, not mode order: mode 2 sits above mode 1 and mode 4 above mode 3.
// Slot 2834 is left empty.
constexpr window_choice kWindowChoices[] = {
    {2831, 0, "800x480", "800x480"},
    {2832, 2, "960x720", "960x720"},
    {2833, 1, "1280x960", "1280x960"},
    {2835, 4, "FULL SCREEN 0", "フルスクリーン 0"},
    {2836, 3, "FULL SCREEN 1", "フルスクリーン 1"},
};
// on_window_size_menu accepts any command from 0 to 8, even though the page offers only the five
// modes above.
constexpr int screen_modes = 9;  // commands 0..8 choose a mode
}  // namespace

void build_window_size_menu() {
  constexpr int first = 2830, back = 2839;
  constexpr int id = menu_id::window_size;
  clear_menu_entries(first, back);
  set_menu_heading(first, id, "Window Size", "ウィンドウサイズ");
  for (const window_choice& c : kWindowChoices) {
    // The current mode gets a ">" in front of both captions and colour 1.
    const bool current = my.screen_mode == c.mode;
    const std::string mark = current ? ">" : "";
    // Using the mode as the command lets the handler store the command straight into
    // my.screen_mode.
    tmenu& e = set_menu_entry(c.entry, id, c.mode, 26, mark + c.en, mark + c.ja);
    if (current) e.color = 1;
  }
  set_menu_back(back, id, page_back_cmd);
  // Every slot from heading to Back gets width 180 and font size 11, overriding what
  // set_menu_entry gave them.
  for (int k = first; k <= back; ++k) {
    menu_table[k].w = 180;
    menu_table[k].font_size = 11;
  }
}

void on_window_size_menu(int k) {
  const int cmd = menu_table[k].cmd;
  // The sound plays and the mode is stored before the flag is raised. The page is rebuilt so the
  // ">" moves to the new row.
  if (cmd >= 0 && cmd < screen_modes) {
    play_se("1.wav");
    my.screen_mode = cmd;
    // The shell resizes the window after this frame.
    screen_mode_requested = 1;
    open_menu(menu_id::window_size);
    MOUSE_ON = 0;
  } else if (cmd == page_back_cmd) {
    // Clears the hint that SCREEN added on the way in.
    clear_messages();
    open_menu(menu_id::screen);
  }
}

namespace {
namespace log_cmd {
// Values for on_log_visual_menu. Back uses page_back_cmd.
constexpr int font_size = 1;
constexpr int font_bold = 2;
constexpr int normal_length = 3;
constexpr int long_length = 4;
constexpr int auto_employ_dead = 5;
}  // namespace log_cmd

struct size_name {
  const char* en;
  const char* ja;
};
// By my.log_font_size 0..3.
constexpr size_name kLogSizes[] = {{"Big", "大"}, {"VeryBig", "特大"}, {"Small", "小"}, {"Middle", "中"}};
constexpr int log_sizes = 4;

const size_name& log_size_name() {
  // A stored size outside 0..3 shows as index 0's name without the field being changed.
  return kLogSizes[my.log_font_size >= 0 && my.log_font_size < log_sizes ? my.log_font_size : 0];
}
}  // namespace

void build_log_visual_menu() {
  constexpr int first = 2850, back = 2859;
  constexpr int id = menu_id::log_visual;
  clear_menu_entries(first, back);
  set_menu_heading(first, id, "LOG Visual", "ログの表示");
  const size_name& size = log_size_name();
  set_menu_entry(2851, id, log_cmd::font_size, 40, std::string("LOG FONT SIZE = ") + size.en,
                 std::string("ログの文字サイズ = ") + size.ja)
      .no_dim = 1;
  // The bold switch is left out when my.lang is 1. Bold reads as on when log_font_thin is 0, so
  // colour 1 follows that value.
  if (my.lang != 1) {
    tmenu& e = set_menu_entry(2852, id, log_cmd::font_bold, 35, "LOG FONT BOLD", "ログの文字を太く");
    e.no_dim = 1;
    if (my.log_font_thin == 0) e.color = 1;
  }
  // Colour 1 marks whichever length is in use; only the values 0 and 1 light either row.
  set_menu_entry(2853, id, log_cmd::normal_length, 20, "LOG LENGTH = NOMAL", "ログの長さ = ふつう").color =
      my.log_long == 0 ? 1 : 0;
  set_menu_entry(2854, id, log_cmd::long_length, 20, "LOG LENGTH = LONG", "ログの長さ = 長い").color =
      my.log_long == 1 ? 1 : 0;
  // Automatic employment is introduced by the Gear Factory's hint.
  if (my.hint_seen[hint_topic::gear_factory_done] >= 1) {
    // Only a value of exactly 1 counts as on, for both the label and the colour.
    const bool on = my.log_auto_employ_dead == 1;
    tmenu& e = set_menu_entry(2856, id, log_cmd::auto_employ_dead, 30,
                              on ? "LOG \"Auto employ dead\"=ON" : "LOG \"Auto employ dead\"=OFF",
                              on ? "ログ「オート雇用の人の死亡」=ON" : "ログ「オート雇用の人の死亡」=OFF");
    if (on) e.color = 1;
  }
  set_menu_back(back, id, page_back_cmd);
  // A height of 26 is set only where none was given. Width 150 and font size 10 apply to every
  // slot, including Back.
  for (int k = first; k <= back; ++k) {
    menu_table[k].w = 150;
    menu_table[k].font_size = 10;
    if (menu_table[k].h == 0) menu_table[k].h = 26;
  }
}

void on_log_visual_menu(int k) {
  switch (menu_table[k].cmd) {
    case log_cmd::font_size: {
      // Advances one step round kLogSizes. For example, 3 + 1 = 4, and 4 % 4 = 0, giving Big.
      my.log_font_size = (my.log_font_size + 1) % log_sizes;
      const size_name& size = log_size_name();
      add_message(std::string("Log font on lower left of screen : Size = ") + size.en,
                  std::string("画面左下のログの文字 : サイズ = ") + size.ja);
      break;
    }
    case log_cmd::font_bold:
      // The field stores thinness, so its 0 is logged as bold ON.
      my.log_font_thin = my.log_font_thin == 0 ? 1 : 0;
      if (my.log_font_thin == 0)
        add_message("Log font on lower left of screen = bold : ON", "画面左下のログの文字 = 太字 : ON");
      else
        add_message("Log font on lower left of screen = bold : OFF", "画面左下のログの文字 = 太字 : OFF");
      break;
    case log_cmd::normal_length:
      my.log_long = 0;
      add_message("The line length of the log on the lower left of the screen has been made normal",
                  "画面左下のログの行の長さを、ふつうに戻しました");
      break;
    case log_cmd::long_length:
      my.log_long = 1;
      add_message("The line length of the log on the lower left of the screen has been increased",
                  "画面左下のログの行を長くしました");
      break;
    case log_cmd::auto_employ_dead:
      // Flips between 0 and 1. Any other stored value counts as 0's opposite and becomes 0.
      my.log_auto_employ_dead = my.log_auto_employ_dead == 0 ? 1 : 0;
      if (my.log_auto_employ_dead == 0)
        add_message("Auto-employee's death log has been hidden (initial condition)",
                    "オート雇用の人が亡くなったログを出さないようにしました (初期設定)");
      else
        add_message("Auto Employer's death log was turned on", "オート雇用の人が亡くなったログを出すようにしました");
      break;
    // Returns to SCREEN without rebuilding this page.
    case page_back_cmd:
      open_menu(menu_id::screen);
      return;
    default:
      return;
  }
  open_menu(menu_id::log_visual);
}

namespace {
namespace ui_cmd {
// Values for on_ui_style_menu. Back uses page_back_cmd.
constexpr int normal_style = 1;
constexpr int icon_style = 2;
constexpr int minimap_jump = 3;
}  // namespace ui_cmd
}  // namespace

// The page owns slots 2870 to 2879. Colour 1 marks the active style.
void build_ui_style_menu() {
  constexpr int first = 2870, back = 2879;
  constexpr int id = menu_id::ui_style;
  clear_menu_entries(first, back);
  set_menu_heading(first, id, "UI", "UI");
  {
    tmenu& e =
        set_menu_entry(2871, id, ui_cmd::normal_style, 40, "Nomal style (default)", "ふつうのスタイル (初期設定)");
    e.align = 2;
    e.color = my.ui_icon_style == 0 ? 1 : 0;
    e.help = pick_lang("Normal menu display format (The Construction menu is opened by right-clicking in empty space.)",
                       "ふつうのメニュー表示です (建設メニューは、何もない所を右クリックすると開きます。)");
  }
  {
    tmenu& e = set_menu_entry(2872, id, ui_cmd::icon_style, 40, "Icon style", "アイコンスタイル");
    e.align = 2;
    e.color = my.ui_icon_style == 1 ? 1 : 0;
    e.help = pick_lang(
        "Changes construction menus to icon display format. (The Construction menu always appears at the right end)",
        "建設メニューをアイコンで表示します。(建設メニューはいつも画面の右端に出ています)");
  }
  {
    const bool on = my.minimap_jump == 1;
    // " ON" and "OFF" are both three characters, so the label keeps its length either way.
    tmenu& e = set_menu_entry(2873, id, ui_cmd::minimap_jump, 25, std::string("MiniMap Jump: ") + (on ? " ON" : "OFF"),
                              std::string("ミニマップジャンプ: ") + (on ? " ON" : "OFF"));
    if (on) e.color = 1;
    e.help = pick_lang(
        "You can switch the function to jump to the point when you click on the mini map in the upper right of the "
        "screen.",
        "画面右上のミニマップをクリックしたときに、その場所へジャンプするかどうかを切り替えます。");
  }
  set_menu_back(back, id, page_back_cmd);
  for (int k = first; k <= back; ++k) {
    menu_table[k].w = 150;
    if (menu_table[k].h == 0) menu_table[k].h = 26;
    // Every slot except Back gets the no_dim mark. Heights of 0 become 26.
    if (k != back) menu_table[k].no_dim = 1;
  }
}

void on_ui_style_menu(int k) {
  switch (menu_table[k].cmd) {
    case ui_cmd::normal_style:
      // my.ui_icon_style also decides whether OPTION lists Evolution List and whether OPTION's
      // Back closes the menus.
      my.ui_icon_style = 0;
      add_message(
          "UI = Nomal style (Default). Restored construction menu in game to normal type. Right-click in empty space "
          "to open Construction menu.",
          "UI = ふつうのスタイル "
          "(初期設定)"
          "。ゲーム中の建設メニューを、ふつうの形に戻しました。何もない所を右クリックすると建設メニューが開きます。");
      break;
    case ui_cmd::icon_style:
      my.ui_icon_style = 1;
      add_message(
          "UI = Icon style. Changed construction menu in game to icon type. Construction menu is always displayed.",
          "UI = アイコンスタイル。ゲーム中の建設メニューをアイコンの形にしました。建設メニューはいつも表示されます。");
      break;
    case ui_cmd::minimap_jump:
      // Flips between 0 and 1, and the log line matches the new value.
      my.minimap_jump = my.minimap_jump == 0 ? 1 : 0;
      if (my.minimap_jump == 0)
        add_message("Minimup jump = OFF : The default setting is OFF because it may cause a click miss. (Default)",
                    "ミニマップジャンプ = OFF : クリックミスのもとになることがあるので、初期設定はOFFです。(初期設定)");
      else
        add_message("Minimup jump = ON : Now when you click on a mini-map, you jump to that point.",
                    "ミニマップジャンプ = ON : ミニマップをクリックすると、その場所へジャンプします。");
      break;
    case page_back_cmd:
      open_menu(menu_id::screen);
      return;
    default:
      return;
  }
  open_menu(menu_id::ui_style);
}

// ---------------------------------------------------------------------------
// CONFIG
namespace {
namespace config_cmd {
// Command values of the CONFIG page. They are matched against config_switch::cmd, except
// load_backup, which is handled before the table.
constexpr int fire = 1;
constexpr int illness = 2;
constexpr int load_backup = 3;
constexpr int mod_balloon = 4;
constexpr int center_auto_quit = 5;
constexpr int mod_auto_employ = 6;
constexpr int hurricane = 7;
constexpr int mod_no_bad_env = 8;
}  // namespace config_cmd

// The challenge island on which the balloon may not be forced.
constexpr int balloon_challenge = 10;

// One switch of the page: its entry, command and field, what it reads on each
// value, and the log line for each new value (index 0 and 1).
struct config_switch {
  // Slot on the CONFIG page, 2521 to 2527 in table order.
  int entry;
  // Command stored on the entry and matched by on_config_menu.
  int cmd;
  // The 0/1 setting the switch flips in place.
  int* field;
  const char* label_en;
  const char* label_ja;
  const char* help_en;
  const char* help_ja;
  // Log line for the field's new value, indexed by that value.
  const char* line_en[2];
  const char* line_ja[2];
  bool mod;  // a [MOD] switch: 0 reads OFF (the others: 0 reads ON)
  // Compared with achieve_percent. Below it, the entry is marked state 1 and shows the
  // need_en/need_ja caption.
  int need;  // achievement percentage a [MOD] switch needs
  const char* need_en;
  const char* need_ja;
};

const config_switch* config_switches(int& count) {
  // A function-local static, so the table is built on the first call and then shared by the
  // builder and the handler. For the non-[MOD] rows, value 0 reads ON, including center_auto_quit.
  // For [MOD] rows, 0 reads OFF.
  static const config_switch rows[] = {
      {2521,
       config_cmd::fire,
       &my.fire_off,
       "FIRE CONGIF: ",
       "火事の設定: ",
       "",
       "",
       {"FIRE > ON : fire may occur (default setting)", "FIRE > OFF : fire does not occur (Except challenge)"},
       {"火事 > ON : 火事が起こることがあります (初期設定)", "火事 > OFF : 火事は起こりません (チャレンジを除く)"},
       false,
       0,
       "",
       ""},
      {2522,
       config_cmd::hurricane,
       &my.hurricane_off,
       "HURRICANE CONGIF: ",
       "ハリケーンの設定: ",
       "",
       "",
       {"HURRICANE > ON : hurricane may occur (default setting)",
        "HURRICANE > OFF : hurricane does not occur (Except challenge)"},
       {"ハリケーン > ON : ハリケーンが来ることがあります (初期設定)",
        "ハリケーン > OFF : ハリケーンは来ません (チャレンジを除く)"},
       false,
       0,
       "",
       ""},
      {2523,
       config_cmd::illness,
       &my.illness_off,
       "ILL CONGIF: ",
       "病気の設定: ",
       "",
       "",
       {"ILLNESS > ON : illness may occur (default setting)",
        "ILLNESS > OFF : illness does not occur (Except challenge)"},
       {"病気 > ON : 病気になることがあります (初期設定)", "病気 > OFF : 病気になりません (チャレンジを除く)"},
       false,
       0,
       "",
       ""},
      {2524,
       config_cmd::center_auto_quit,
       &my.center_auto_quit,
       "Auto quit in Center: ",
       "センターの自動退職: ",
       "You can choose to \"continue working\" or \"go back to unemployed\" when there is no available material within "
       "the range at some \"Center\" facilities.",
       "一部の「センター」施設で、範囲内に使える資材がなくなったときに「働き続ける」か「無職に戻る」かを選べます。",
       {"Auto quit in Center = ON : When all the materials are taken, they automatically return to unemployed at some "
        "\"Center\" facilities. (Default)",
        "Auto quit in Center = OFF : Employer will continue to work even when employer get all the materials at some "
        "\"Center\" facilities."},
       {"センターの自動退職 = ON : 一部の「センター」施設では、資材を取り尽くすと自動で無職に戻ります。(初期設定)",
        "センターの自動退職 = OFF : 一部の「センター」施設では、資材を取り尽くしても働き続けます。"},
       false,
       0,
       "",
       ""},
      {2525,
       config_cmd::mod_balloon,
       &my.mod_balloon,
       "[MOD] Balloon: ",
       "[MOD] 気球: ",
       "When ON, the balloon will be released regardless of the progress of the game. Normally OFF. ON is not "
       "recommended",
       "ONにすると、ゲームの進み具合に関係なく気球が使えるようになります。ふだんはOFFです。ONはおすすめしません",
       {"[MOD]BALLOON > OFF : This is the normal mode in which balloons appear during the course of the game. "
        "(Recommended Setting)",
        "[MOD]BALLOON > ON : You can use the balloon from the start.(Game balance may be broken.) "},
       {"[MOD]気球 > OFF : ゲームを進めると気球が登場する、ふつうのモードです。(おすすめの設定)",
        "[MOD]気球 > ON : 最初から気球を使えます。(ゲームバランスが崩れるかもしれません。)"},
       true,
       20,
       "[MOD] Balloon (need: Achievemt 20%)",
       "[MOD] 気球 (必要: 実績20%)"},
      {2526,
       config_cmd::mod_no_bad_env,
       &my.mod_no_bad_env,
       "[MOD] Eliminate bad environment: ",
       "[MOD] 環境の悪化なし: ",
       "When turned ON, this mode will eliminate adverse effects on the environment. Normally OFF. ON is not "
       "recommended",
       "ONにすると、環境への悪い影響がなくなるモードです。ふだんはOFFです。ONはおすすめしません",
       {"[MOD]Eliminate bad environment > OFF : Normal mode. (Recommended Settings)",
        "[MOD]Eliminate bad environment > ON : It's a mode that doesn't harm the environment. (Game balance may be "
        "broken). "},
       {"[MOD]環境の悪化なし > OFF : ふつうのモードです。(おすすめの設定)",
        "[MOD]環境の悪化なし > ON : 環境が悪くならないモードです。(ゲームバランスが崩れるかもしれません。)"},
       true,
       25,
       "[MOD] Eliminate bad environmen (need: Achievemt 25%)",
       "[MOD] 環境の悪化なし (必要: 実績25%)"},
      {2527,
       config_cmd::mod_auto_employ,
       &my.mod_auto_employ_all,
       "[MOD] Mighty Auto Employ: ",
       "[MOD] 万能オート雇用: ",
       "When ON, the Auto employ function will be released regardless of the progress of the game. Normally OFF. ON is "
       "not recommended",
       "ONにすると、ゲームの進み具合に関係なくオート雇用が使えるようになります。ふだんはOFFです。ONはおすすめしません",
       {"[MOD]M.A.Employ > OFF : Normal mode. The auto employment function is given by the effect of specific "
        "facilities. (Recommended Settings)",
        "[MOD]M.A.Employ > ON : This mode opens the auto employment function to most facilities from the start of the "
        "game (Game balance may be broken). "},
       {"[MOD]万能オート雇用 > OFF : "
        "ふつうのモードです。オート雇用は、特定の施設の効果で使えるようになります。(おすすめの設定)",
        "[MOD]万能オート雇用 > ON : "
        "ゲームの最初から、ほとんどの施設でオート雇用が使えるモードです。(ゲームバランスが崩れるかもしれません。)"},
       true,
       10,
       "[MOD] Mighty Auto Employ (need: Achievemt 10%)",
       "[MOD] 万能オート雇用 (必要: 実績10%)"},
  };
  // count reports the number of rows so callers loop over exactly the table.
  count = static_cast<int>(std::size(rows));
  return rows;
}

// A [MOD] switch may not be changed on some challenge islands.
bool locked_on_this_island(const config_switch& c) {
  // Off a challenge island, nothing is locked.
  if (my.challenge < 1) return false;
  // On any challenge island, every switch except Balloon is locked, and Balloon is locked only on
  // challenge 10. For example, challenge 3 locks Eliminate bad environment but not Balloon.
  return c.cmd != config_cmd::mod_balloon || my.challenge == balloon_challenge;
}

void build_config_switch(const config_switch& c) {
  // Only an exact 1 counts as set.
  const bool set = *c.field == 1;
  if (c.mod) {
    // [MOD] switches are left off the page from the title.
    if (from_title()) return;
    tmenu& e = set_menu_entry(c.entry, menu_id::config, c.cmd, 25, std::string(c.label_en) + (set ? " ON" : "OFF"),
                              std::string(c.label_ja) + (set ? " ON" : "OFF"));
    e.align = 2;
    e.font_size = 9;
    // A [MOD] switch that is on gets colour 7, set apart from the colour 1 of the other rows.
    if (set) e.color = 7;
    e.help = pick_lang(c.help_en, c.help_ja);
    // A switch below its needed percentage gets the need caption and state 1, the same mark the
    // island lock gives.
    if (achieve_percent < c.need) {
      set_menu_caption(c.entry, c.need_en, c.need_ja);
      e.state = 1;
    }
    if (locked_on_this_island(c)) e.state = 1;
    return;
  }
  // For the other rows, a set field reads " OFF" and 0 reads "ON". Colour 1 lights the ON state,
  // and help is attached only when a help text exists.
  tmenu& e = set_menu_entry(c.entry, menu_id::config, c.cmd, 35, std::string(c.label_en) + (set ? " OFF" : "ON"),
                            std::string(c.label_ja) + (set ? " OFF" : "ON"));
  if (!set) e.color = 1;
  if (*c.help_en != 0) e.help = pick_lang(c.help_en, c.help_ja);
}

// Used both when no backup label is known and when the file does not load.
void no_backup() {
  add_message("No backup file", "バックアップファイルがありません");
  play_se("no.wav");
}

// The emergency rewind: the island in play goes back to its yearly backup. A
// missing or unreadable backup changes nothing.
void load_backup() {
  // An empty label means no backup is known, so no question is asked.
  if (my.backup_label.empty()) {
    no_backup();
    return;
  }
  const std::string question = pick_lang(
                                   "Can I load backup data for this island? Once loaded, the current state data is "
                                   "permanently lost.\n\nBackup data date > ",
                                   "この島のバックアップデータを読み込みますか？\n読み込むと、今の状態のデータは失われ"
                                   "、元には戻せません。\n\nバックアップの日付 > ") +
                               my.backup_label;
  // Declining returns with nothing changed.
  if (!ask_yes_no("", question)) return;
  const std::string file = island_file_name(0);
  // The file is tested before anything is cleared, so an unloadable backup leaves the island as it
  // was.
  if (!island_file_loads(file, 1)) {
    no_backup();
    return;
  }
  // The name is kept before clearing so it can be put back after loading, unless this is a
  // challenge island.
  const std::string name = my.island_name;
  clear_world();
  clear_messages();
  if (!load_island(file, 1)) {
    // Checked above; should the file change meanwhile, this island is still not
    // to be saved over.
    return;
  }
  // On a challenge island, the name is taken from the challenge number instead of the kept one.
  if (my.challenge < 1) {
    my.island_name = name;
  } else {
    my.island_name = get_challenge_name(my.challenge);
    add_message(my.island_name + " is Movig....", my.island_name + " へ移動中....");
  }
}
}  // namespace

void build_config_menu() {
  // The page owns slots 2520 to 2529. Switches fill 2521 to 2527, the backup sits at 2528 and Back
  // at 2529.
  constexpr int first = 2520, backup = 2528, back = 2529;
  constexpr int id = menu_id::config;
  clear_menu_entries(first, back);
  set_menu_heading(first, id, "CONFIG", "設定");
  int count = 0;
  const config_switch* rows = config_switches(count);
  // Every row goes through build_config_switch, which itself drops the [MOD] rows when coming from
  // the title.
  for (int i = 0; i < count; ++i) build_config_switch(rows[i]);
  if (!from_title()) {
    tmenu& e =
        set_menu_entry(backup, id, config_cmd::load_backup, 50, "[!]Load Backup Data", "[!]バックアップを読み込む");
    // The sub line shows the backup label, the same text load_backup quotes in its question.
    e.sub = pick_lang("Data : ", "データ : ") + my.backup_label;
    e.help =
        pick_lang("This is an emergency rewind command. It can not be restored if it is rewound. Please use carefully",
                  "もしもの時の巻き戻しコマンドです。巻き戻すと元には戻せません。よく考えて使ってください");
  }
  set_menu_back(back, id);
  // Width 220 and no_dim cover every slot from heading to Back.
  finish_entries(first, back, 220, true);
}

void on_config_menu(int k) {
  const int cmd = menu_table[k].cmd;
  if (cmd == menu_cmd::back) {
    open_menu(menu_id::option);
    return;
  }
  // The backup command is handled before the table search, since it has no row and the page is not
  // rebuilt afterwards.
  if (cmd == config_cmd::load_backup) {
    load_backup();
    return;
  }
  int count = 0;
  const config_switch* rows = config_switches(count);
  for (int i = 0; i < count; ++i) {
    const config_switch& c = rows[i];
    if (c.cmd != cmd) continue;
    *c.field = *c.field == 0 ? 1 : 0;
    add_message(c.line_en[*c.field], c.line_ja[*c.field]);
    open_menu(menu_id::config);
    return;
  }
}
