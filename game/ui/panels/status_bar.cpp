/*
 * Draws the status bar layer onto the window image. It has four parts: the counters panel in the
 * lower right, the top strip, a food urgency notice and labels over balloon-site transport
 * targets. draw_status_bar first publishes the icon positions for the current panel height, then
 * draws nothing outside play or while the achievements or people menu is open. The shown Ark and
 * adult counts close in on their real values a step per call, with a flash counter that tints the
 * number. Buttons and the environment hint consume click_latch and set Z to 2 when they act, so
 * one click acts once; a game-scope reset zeroes the counters and positions.
 */
#include "game/ui/panels/status_bar.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/core/core.h"
#include "game/core/resets.h"
#include "game/core/surfaces.h"
#include "game/events/challenges.h"
#include "game/core/hint_topics.h"
#include "game/events/world_clock.h"
#include "game/map/cells.h"
#include "game/world/census.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/core/map_tools.h"
#include "game/ui/menus/menu.h"
#include "game/ui/panels/message_box.h"
#include "game/core/ui_scale.h"
#include "game/ui/map/world_layers.h"
#include "platform/canvas.h"
#include "platform/font.h"

int notice_button_y = 0;
int shown_ark = 0, ark_flash = 0;
int shown_adults = 0, adults_flash = 0;

namespace {
// Registered for the game scope, so the published positions, shown counts and flashes all return
// to zero together.
void reset_status_bar() {
  ark_icon_x = ark_icon_y = notice_button_y = 0;
  shown_ark = ark_flash = shown_adults = adults_flash = 0;
}
// Registration runs during static initialisation; the bool only holds the call's result.
[[maybe_unused]] const bool registered = register_state_reset(StateScope::game, reset_status_bar);

constexpr Color panel_colour = rgb(85, 68, 34);
constexpr Color number_colour = rgb(68, 51, 17);
constexpr Color strip_colour = rgb(204, 204, 204);
constexpr Color transport_colour = rgb(153, 153, 51);

// s scales window-level sizes through scale_ui_by_2; w and h map canvas coordinates to window
// pixels.
int s(int v) { return scale_ui_by_2(v); }
int w(int v) { return canvas_to_window_x(v); }
int h(int v) { return canvas_to_window_y(v); }


bool government_office_built() { return my.build_count[build_kind::government_office] > 0; }

// The tall panel adds a third counter row and selects the taller background picture; the height is
// also the P every placement below is measured from.
int panel_height() {
  const bool tall = government_office_built() || challenge_table[my.challenge].start_culture >= 1;
  return tall ? 34 : 24;
}

// Mouse in window pixels.
int mouse_wx() { return static_cast<int>(std::trunc(static_cast<double>(window_w) / canvas_w * mouse_x)); }
// mouse_x and mouse_y are canvas pixels; scaling by the window to canvas ratio and truncating
// gives window pixels, e.g. window 1600 over canvas 800 turns 101 into 202.
int mouse_wy() { return static_cast<int>(std::trunc(static_cast<double>(window_h) / canvas_h * mouse_y)); }

// Right-aligns text at edge and bottom-aligns it at bottom, then moves it down by t.
void right_text(Canvas& c, int edge, int bottom, const std::string& text, int t) {
  c.text_out(edge - c.text_width(text), bottom - c.text_height(text) + t, text);
}

// The supply colours: short of food in three steps.
Color supply_colour(int total, int need_per_adult, Color middle) {
  // q is the total as a percentage of what the adults need; the max with 1 avoids dividing by zero
  // when there are no adults. With 3 adults needing 30 each, a total of 20 gives q 22, the dark
  // red band. From 30 up, and for a negative total, the plain panel colour is used.
  const int q = static_cast<int>(std::trunc(100.0 * total / std::max(adults * need_per_adult, 1)));
  if (q >= 0 && q <= 9) return rgb(255, 0, 102);
  if (q >= 10 && q <= 19) return middle;
  if (q >= 20 && q <= 29) return rgb(153, 51, 34);
  return panel_colour;
}

// "total / capacity" right-aligned at `edge`, the total in its own colour.
void pair_text(Canvas& c, int edge, int bottom, int total, int capacity, Color total_colour, int t) {
  // The " / capacity" part is drawn first at the edge, then the total right-aligned against its
  // left end; the colour is reset afterwards so later text is not tinted.
  const std::string rest = " / " + std::to_string(capacity);
  c.font.color = panel_colour;
  right_text(c, edge, bottom, rest, t);
  c.font.color = total_colour;
  right_text(c, edge - c.text_width(rest), bottom, std::to_string(total), t);
  c.font.color = panel_colour;
}

// Slots with an empty name are skipped; the scan runs from index 1 to man.last inclusive.
void ring_islanders(bool (*counted)(const tman&)) {
  for (int i = 1; i <= man.last; ++i)
    if (!man[i].name.empty() && counted(man[i])) man[i].ring = 1;
}

void light_inhabited_houses(int gauge) {
  // Static, so the head counts are refilled on each call without building a new record; a house
  // counts as inhabited with at least one resident.
  static ObjHeadCounts heads;
  count_obj_heads(heads);
  for (int i = 1; i <= obj.last; ++i)
    if (!obj[i].name.empty() && build_table[obj[i].build].is_house == 1 && heads.residents[i] >= 1)
      obj[i].gauge = gauge;
}

void light_food_stores() {
  for (int i = 1; i <= obj.last; ++i)
    if (!obj[i].name.empty() && build_table[obj[i].build].food_store >= 1) obj[i].gauge = gauge_asked::stock;
}

// A counter eases toward its value; the flash marks the direction it moved.
void chase(int& shown, int& flash, int target, int step) {
  // While the shown value differs from the target, the flash is renewed to 30 or -30 every call,
  // and the value steps toward the target without passing it.
  if (shown == target) return;
  flash = target > shown ? 30 : -30;
  if (shown < target)
    shown = std::min(shown + step, target);
  else
    shown = std::max(shown - step, target);
}

// A positive flash starts at cyan and shifts by -6 per step taken (0 at 30, -174 at 1); a negative
// one starts at red and shifts by -3 per step. Each call moves the flash one toward 0, so 30 calls
// after the last change the plain number colour returns.
Color flash_colour(int& flash) {
  Color c = number_colour;
  if (flash > 0) {
    c = shift_color(rgb(0, 255, 255), -6 * (30 - flash));
    flash -= 1;
  } else if (flash < 0) {
    c = shift_color(rgb(255, 51, 51), -3 * (flash + 30));
    flash += 1;
  }
  return c;
}

void counters_panel(Canvas& c, int P, int t) {
  // x0 and y0 are the panel's top-left corner; yh is one scaled pixel below the panel top and is
  // where the first row of hint boxes starts.
  const int x0 = window_w - s(141), y0 = window_h - s(P);
  const int yh = window_h - (s(P) - s(1));
  c.draw(x0, y0, get_image(P == 34 ? "menu_info2.bmp" : "menu_info.bmp", window_picture_variant()));
  c.brush.clear = true;
  c.font.face = ui_font_face();
  c.font.size_pt = s(get_font_size(6));
  c.font.bold = true;
  c.font.color = panel_colour;
  // Row one holds the three worker counts, row two the homes' food and energy pairs, row three
  // only in the tall panel.
  right_text(c, x0 + s(40), y0 + s(11), std::to_string(employed), t);
  right_text(c, x0 + s(85), y0 + s(11), std::to_string(temp_workers), t);
  right_text(c, x0 + s(130), y0 + s(11), std::to_string(free_men), t);
  pair_text(c, x0 + s(65), y0 + s(21), home_food_total, home_food_capacity_total, home_food_colour(), t);
  pair_text(c, x0 + s(135), y0 + s(21), home_energy_total, home_energy_capacity_total, panel_colour, t);
  if (P == 34) {
    // Warehouse food is judged at 3 per adult, with its own middle colour.
    pair_text(c, x0 + s(65), y0 + s(31), island_food_stock, island_food_room,
              supply_colour(island_food_stock, 3, rgb(204, 17, 51)), t);
    pair_text(c, x0 + s(135), y0 + s(31), home_env_total, inhabited_homes_x100, panel_colour, t);
  }

  // Ark and people boxes.
  const Bitmap& ark_box = get_image("menu_ark.bmp", window_picture_variant());
  const int ark_h = ark_box.height();
  const int people_h = get_image("menu_people.bmp", window_picture_variant()).height();
  const int x1 = window_w - s(79);
  // Stacks the Ark box above the people box, both above the panel, lowered by three scaled pixels.
  const int ya = window_h - ark_h - people_h - (s(P) - s(1)) + s(3);
  c.draw(x1, ya, get_image("menu_ark.bmp", window_picture_variant()));
  // Ark is within the island file's +-1e9 and the shown value chases it: the gap fits an int.
  chase(shown_ark, ark_flash, my.ark, std::abs(my.ark - shown_ark) / 10 + 1);
  c.font.size_pt = s(get_font_size(9));
  c.font.color = flash_colour(ark_flash);
  // The label prints my.ark itself; shown_ark only decides how long the flash is renewed. The step
  // is a tenth of the gap plus one, so a gap of 95 moves by 10, then 9, and gaps under 10 close by
  // 1.
  right_text(c, x1 + s(50), ya + s(14), std::to_string(my.ark), 0);

  const int yp = window_h - s(15) - (s(P) - s(1)) + s(1);
  c.draw(x1, yp, get_image("menu_people.bmp", window_picture_variant()));
  // Adults move by one per call, so a jump of 5 shows the count climbing over 5 calls, flashing
  // throughout.
  chase(shown_adults, adults_flash, adults, 1);
  c.font.size_pt = s(get_font_size(7));
  c.font.color = flash_colour(adults_flash);
  right_text(c, x1 + s(40), yp + s(12) + t, std::to_string(shown_adults), t);
  c.font.color = number_colour;
  // Children are printed directly, with no chase or flash.
  right_text(c, x1 + s(72), yp + s(12) + t, std::to_string(children), t);

  // What each counter means, and what it counts on the map.
  draw_hint_box(x1 + s(42), yp + s(3), x1 + s(72), yp + s(12), pick_lang("children", "子供"));
  draw_hint_box(x1 + s(10), yp + s(3), x1 + s(40), yp + s(12), pick_lang("Adults", "大人"));
  const int ya2 = yp - s(17) + s(2);
  draw_hint_box(x1 + s(20), ya2 + s(3), x1 + s(50), ya2 + s(14), pick_lang("Your Ark", "あなたのアーク"));
  draw_hint_box(x0 + s(10), yh, x0 + s(40), yh + s(10), pick_lang("Employed workers", "雇われている労働者"));
  if (draw_hint_box(x0 + s(55), yh, x0 + s(85), yh + s(10), pick_lang("Temporary workers", "臨時の労働者")))
    ring_islanders(is_temporary_worker);
  if (draw_hint_box(x0 + s(100), yh, x0 + s(130), yh + s(10),
                    pick_lang("Free Man(Except children)", "自由人(子供を除く)")))
    ring_islanders(is_free_man);
  if (draw_hint_box(x0 + s(10), yh + s(10), x0 + s(65), yh + s(20),
                    pick_lang("Total food value of homes with people", "人が住む家の食料の合計")))
    light_inhabited_houses(gauge_asked::food);
  if (draw_hint_box(x0 + s(80), yh + s(10), x0 + s(135), yh + s(20),
                    pick_lang("Total fuel value of homes with people", "人が住む家の燃料の合計")))
    light_inhabited_houses(gauge_asked::fuel);
  // The third row's hint boxes need a government office, even when a challenge's starting culture
  // has already made the panel tall.
  if (!government_office_built()) return;
  if (draw_hint_box(x0 + s(10), yh + s(20), x0 + s(65), yh + s(30),
                    pick_lang("Total of food warehouse stock", "食料倉庫の在庫の合計")))
    light_food_stores();
  if (draw_hint_box(x0 + s(80), yh + s(20), x0 + s(135), yh + s(30),
                    pick_lang("Total environmental level of homes with people", "人が住む家の環境レベルの合計"))) {
    light_inhabited_houses(gauge_asked::env);
    // A click on the environment hint toggles env_overlay between 0 and 1, consuming the click as
    // the strip buttons do.
    if (click_latch == 1) {
      click_latch = 0;
      Z = 2;
      env_overlay = env_overlay == 1 ? 0 : 1;
      play_se("pop.wav");
    }
  }
}

// ---- Top strip ----------------------------------------------------------------

void back_to_main_menu() {
  // Refused while a hint or message window is open, with a sound and a message asking to close it
  // first.
  if (hint_open >= 1 || msgbox_state >= 1) {
    play_se("no.wav");
    add_message_color("Finished message window before this button", "先にメッセージウィンドウを閉じて下さい",
                      "pink2");
    return;
  }
  // Clears selections, the item pick, the map tool and rectangle modes so the title menu opens
  // with none of them in progress.
  sel_man = sel_obj = sel_build = sel_ruin = -1;
  item_pick = 0;
  tool_active = 0;
  tool_mode = map_tool::apply_kind;
  rect_on = rect_mode = 0;
  pick_man_mode = 0;
  play_se("pop.wav");
  open_menu(menu_id::back_to_title);
}

void stop_button() {
  play_se("pop.wav");
  // When running fast, the first press only returns to normal speed (game_speed 2 becomes 0, pause
  // untouched); at normal speed it toggles the pause.
  if (game_speed > 0)
    game_speed = 0;
  else
    paused = paused == 1 ? 0 : 1;
}

void fast_button() {
  show_hint(hint_topic::double_speed);
  play_se("pop.wav");
  // Cycles 0, 1, 2, 3, 0 and always unpauses; 1 to 3 are labelled Speed x2, x4 and x8 in the
  // strip.
  game_speed = (game_speed + 1) % 4;
  paused = 0;
}

// One 12-pixel strip button at canvas x `bx`; returns its drawn corner.
bool strip_button(Canvas& c, int bx, const char* picture, int& cx, int& cy) {
  // Hit test in canvas pixels over a 12 by 12 square from y 1; hovering draws the picture one
  // pixel down and right. It returns true only when hovered with click_latch at 1, and clears the
  // latch.
  const bool over = bx <= mouse_x && mouse_x < bx + 12 && 1 <= mouse_y && mouse_y < 13;
  cx = bx + (over ? 1 : 0);
  cy = 1 + (over ? 1 : 0);
  c.draw(w(cx), h(cy), get_image(picture, small_picture_variant()));
  if (!over || click_latch != 1) return false;
  click_latch = 0;
  Z = 2;
  return true;
}

const char* season_en(int season) {
  static const char* names[] = {"", "Spr", "Sum", "Aut", "Win"};
  // Seasons outside 1 to 4 give an empty name.
  return season >= 1 && season <= 4 ? names[season] : "";
}
const char* season_ja(int season) {
  static const char* names[] = {"", "春", "夏", "秋", "冬"};
  return season >= 1 && season <= 4 ? names[season] : "";
}

// The weather's icon and hint, in the current language after the shared prefix.
struct weather_look {
  const char* icon;
  const char* prefix;
  const char* en;
  const char* ja;
};
// A level-2 cold wave or drought picks the great variant; clear weather and any unlisted value
// fall to the sunny look with an empty prefix.
weather_look weather_now() {
  switch (my.weather) {
    case weather_kind::rain:
      return {"ame.bmp", "Rain:", "on rainy day,Grass and mushrooms are easy to grow", "雨の日は草やキノコが育ちやすい"};
    case weather_kind::snow:
      return {"yuki.bmp", "Snow:",
              "on snowy day,Be careful because the indoor temperature drops, and it'is easy to lose your stomach",
              "雪の日は室温が下がり、お腹が減りやすいので注意"};
    case weather_kind::cold_wave:
      if (my.cold_wave == 2)
        return {"yuki3.bmp", "Great cold wave:",
                "The temperature drops and the stomach is easily reduced,It has a big influence",
                "気温が下がりお腹が減りやすい。影響が大きい"};
      return {"yuki2.bmp", "Cold wave:", "The temperature drops and the stomach is easily reduced",
              "気温が下がりお腹が減りやすい"};
    case weather_kind::drought:
      if (my.drought == 2)
        return {"hare3.bmp", "Great drought:",
                "The harvest from fields will be less than the average year, High temperatures take strength",
                "畑の収穫が平年より減る。暑さで体力を奪われる"};
      return {"hare2.bmp", "Drought:", "The harvest from fields will be less than the average year",
              "畑の収穫が平年より減る"};
    case weather_kind::hurricane:
      return {"hariken.bmp", "Hurricane:", "Be careful of wooden buildings and fields!", "木造の建物と畑に注意!"};
    default:
      return {"hare.bmp", "", "Sun shine", "晴れ"};
  }
}

// The weather's hint box: like the hint box, but wrapped wider and unframed.
void weather_hint(Canvas& c, const std::string& text) {
  // Text is wrapped with a copy of the font at the scaled size 8 into b window pixels, but the
  // line height comes from the canvas font; the font size is restored at the end.
  const int saved = c.font.size_pt;
  FontSpec wrap = c.font;
  wrap.size_pt = scale_ui_by_175(get_font_size(8));
  const int b = w(150);
  const std::vector<std::string> lines = wrap_text(text, wrap, b);
  const int n = static_cast<int>(lines.size());
  const int lh = c.text_height(" ");
  const int mx = mouse_wx(), my_ = mouse_wy();
  // Past canvas x 400 the box opens to the left of the mouse, past y 240 above it.
  const int x0 = mouse_x >= 400 ? mx - b : mx;
  // Above the mouse the start is lh times (n + 2) up, so the box's bottom, y0 + lh + lh * n, sits
  // one line height above the mouse.
  const int y0 = mouse_y >= 240 ? my_ - lh * (n + 2) : my_ + lh;
  c.brush = Brush{colors::black, false};
  c.pen.color = colors::gray;
  c.round_rect(x0 - w(5), y0 + lh - 5, x0 + b + 5, y0 + lh + lh * n + w(5), 5, 5);
  c.brush.clear = true;
  c.font.color = strip_colour;
  for (int i = 1; i <= n; ++i) c.text_out(x0, y0 + lh * i, lines[i - 1]);
  c.font.size_pt = saved;
}

}  // namespace

std::string island_label() {
  // Without a challenge the island's name is shown; a cleared challenge outranks a failed one.
  if (my.challenge == 0) return my.island_name + " island";
  if (my.hint_seen[hint_topic::challenge_cleared] >= 1) return "(Challenge:Cleared)";
  if (my.challenge_failed != 0) return "(Challenge:failed)";
  return my.island_name + "(Challenge)";
}

std::string calendar_line() {
  // Appended, not prefixed: GCC 12 warns falsely (-Wrestrict) on "literal" + string at -O2.
  std::string hour = my.hour < 10 ? "0" : "";
  hour += std::to_string(my.hour);
  // my.lang 1 selects Japanese; the hour is zero-padded only below 10, giving e.g. 07:00.
  std::string line = my.lang == 1 ? hour + ":00 / " + season_ja(my.season) + std::to_string(my.day) + "節," +
                                        std::to_string(my.year) + "年 / " + island_label()
                                  : hour + ":00 / " + season_en(my.season) + std::to_string(my.day) + ",y" +
                                        std::to_string(my.year) + " / " + island_label();
  // The developer view appends the frame-rate text.
  if (dev_view >= 1) line += " (" + fps_text + ")";
  return line;
}

int food_urgency() {
  // No notice with no food at all or before year 20; otherwise the bands are under 20, 25 and 30
  // food per adult, e.g. 10 adults with 240 gives 2.
  if (home_food_total < 1 || my.year < 20) return 0;
  if (home_food_total < 20 * adults) return 3;
  if (home_food_total < 25 * adults) return 2;
  if (home_food_total < 30 * adults) return 1;
  return 0;
}

// Judged against 30 per adult in percentage bands, e.g. 10 adults with 60 food is 20 percent, the
// dark red band.
Color home_food_colour() { return supply_colour(home_food_total, 30, rgb(204, 34, 51)); }

namespace {

void top_strip(Canvas& c, int t) {
  c.brush.clear = true;
  c.font.color = strip_colour;
  // The exit button's corner places its hint box; the stop and fast buttons share sx and sy and
  // have no hint.
  int bx = 0, by = 0;
  const int cw = canvas_w;
  if (strip_button(c, cw - 12, "icon_exit.bmp", bx, by)) back_to_main_menu();
  draw_hint_box(w(bx), h(by), w(bx + 9), h(by + 9), pick_lang("Back to Main menu", "メインメニューへ戻る"));
  int sx = 0, sy = 0;
  const bool running_fast = game_speed > 0;
  // The play picture shows while paused or fast, since a press then resumes or returns to normal
  // speed.
  if (strip_button(c, cw - 24, paused == 1 || running_fast ? "icon_play.bmp" : "icon_stop.bmp", sx, sy))
    stop_button();
  if (strip_button(c, cw - 36, running_fast ? "icon_play2.bmp" : "icon_fast.bmp", sx, sy)) fast_button();

  // Calendar line.
  c.font.face = ui_font_face();
  c.font.size_pt = scale_ui_by_175(get_font_size(8));
  c.font.bold = true;
  c.font.color = strip_colour;
  const std::string line = calendar_line();
  const int line_w = c.text_width(line);
  // Right-aligned at canvas x cw - 41, just left of the three buttons at cw - 36 and beyond.
  c.text_out(w(cw - 41) - line_w, h(1) + t, line);

  // Weather and harvest icons, then the speed and stop labels, leftwards.
  const int U = get_image("hare.bmp", small_picture_variant()).width();
  const int wx = w(cw - 46) - line_w - U;
  const weather_look look = weather_now();
  const int wy = my.weather == 5 && my.cold_wave != 2 ? scale_ui_by_175(1) : h(1) + t;
  c.draw(wx, wy, get_image(look.icon, small_picture_variant()));
  const int mx = mouse_wx(), my_ = mouse_wy();
  // Hover test in window pixels over a U by U square from the strip's top.
  if (mx >= wx && mx <= wx + U && my_ >= h(0) && my_ <= h(0) + U)
    weather_hint(c, std::string(look.prefix) + (my.lang == 1 ? look.ja : look.en));
  int left = wx;
  if (my.harvest == 1 || my.harvest == 2) {
    // The harvest icon sits 17 pixels left of the weather icon and moves the left edge for the
    // labels.
    const int hx = wx - 17;
    c.draw(hx, w(1), get_image(my.harvest == 1 ? "housaku.bmp" : "housaku2.bmp", small_picture_variant()));
    draw_hint_box(hx, h(1), hx + 17, h(1) + 16,
                  my.harvest == 1
                      ? pick_lang("Good harvest: harvest rate of field, fishes and dairyfarm increases",
                                  "豊作: 畑・漁・酪農の収穫率が上がる")
                      : pick_lang("Great harvest: harvest rate of field, fishes and dairyfarm increases very much",
                                  "大豊作: 畑・漁・酪農の収穫率がとても上がる"));
    left = hx;
  }
  c.brush.clear = true;
  // Labels are placed leftwards from the leftmost icon, each after a five-pixel gap: the speed
  // first, then Stop.
  static const char* speeds[] = {"", "Speed x2", "Speed x4", "Speed x8"};
  if (game_speed >= 1 && game_speed <= 3) {
    c.font.color = colors::lime;
    left -= w(5) + c.text_width(speeds[game_speed]);
    c.text_out(left, t, speeds[game_speed]);
  }
  if (paused == 1) {
    c.font.color = colors::red;
    left -= w(5) + c.text_width("Stop");
    c.text_out(left, t, "Stop");
  }
}

void urgency_notice(Canvas& c) {
  const char* icon = nullptr;
  std::string text;
  // Urgency 0 returns before anything is drawn.
  switch (food_urgency()) {
    case 3:
      icon = "info2b.bmp";
      text = pick_lang(
          "Urgency <Heavy> : There is a great shortage of food for the population. If we go on like this, we're "
          "going to starve.",
          "緊急度<大> : 人口に対して食料がとても足りません。このままでは飢えてしまいます。");
      break;
    case 2:
      icon = "info2a.bmp";
      text = pick_lang(
          "Urgency <Middle> : Shortage of food for the population. Let's increase food supply sources such as "
          "farm,restaurant,etc",
          "緊急度<中> : 人口に対して食料が足りません。畑やレストランなど食料の供給源を増やしましょう");
      break;
    case 1:
      icon = "info2.bmp";
      text = pick_lang(
          "Urgency <Light> : Food is a little short for the population. Let's increase food supply sources such as "
          "farm,restaurant,etc",
          "緊急度<小> : 人口に対して食料が少し足りません。畑やレストランなど食料の供給源を増やしましょう");
      break;
    default:
      return;
  }
  // Sits to the left of the counters panel, near the bottom of the window.
  const int x = window_w - s(160), y = window_h - s(24);
  c.draw(x, y, get_image(icon, window_picture_variant()));
  draw_hint_box(x, y, x + s(16), y + s(16), text);
}

void transport_labels(Canvas& c) {
  c.font.size_pt = scale_ui_offset(get_font_size(8));
  c.font.bold = false;
  c.font.color = transport_colour;
  c.brush.clear = true;
  // Indices out of range or naming an empty slot are ignored; the text is centred on the object's
  // cx and bottom-aligned at the bottom of its rows, mapped from map to canvas to window pixels.
  auto label = [&c](int i, const std::string& text) {
    if (i < 1 || i > obj.last || obj[i].name.empty()) return;
    const tobj& o = obj[i];
    const int x = canvas_to_window_x(canvas_x(o.cx));
    const int bottom = canvas_to_window_y(canvas_y((o.y + o.yw) * cell_px));
    c.text_out(x - c.text_width(text) / 2, bottom - c.text_height(text), text);
  };
  // Each balloon site labels its link target "In transit" and its lv target "Transporting here"
  // when these are 1 or more.
  for (int i = 1; i <= obj.last; ++i) {
    const tobj& o = obj[i];
    if (o.name.empty() || o.build != build_kind::balloon_site) continue;
    if (o.link >= 1) label(o.link, pick_lang("In transit", "輸送中"));
    if (o.lv >= 1) label(o.lv, pick_lang("Transporting here", "ここへ輸送中"));
  }
}
}  // namespace

// In canvas pixels, recomputed on each draw so the Ark popup and the notice button follow the
// panel height.
void publish_status_positions() {
  const int P = panel_height();
  ark_icon_x = canvas_w - 5;
  ark_icon_y = canvas_h - 32 - P;
  notice_button_y = canvas_h - 56 - P;
}

void draw_status_bar() {
  // Called before the early return, so the positions stay current even while the bar is hidden.
  publish_status_positions();
  if (my.game_state < 2 || menu_no == menu_id::achievements || menu_no == menu_id::people) return;
  Canvas& c = surfaces.cg0.canvas();
  // t is 0 for Japanese; other text is lowered by one scaled pixel.
  const int t = my.lang == 1 ? 0 : s(1);
  counters_panel(c, panel_height(), t);
  top_strip(c, t);
  urgency_notice(c);
  transport_labels(c);
}
