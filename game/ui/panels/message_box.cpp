/*
 * Builds and draws two windows on the shared cg0 canvas: the modal message box and the talk
 * window. Each window is rendered once into a surfaces.bmp_pool slot, then drawn from that picture
 * on every later frame. The message box renders when msgbox_state is 1, sizing itself to its
 * lines, opening the answer menu chosen by msgbox_kind and moving msgbox_state to 2. The talk
 * window is driven by hint_open. A new front line of talk_lines is rendered, shown with an OK
 * button, then dropped on acknowledgement until the queue is empty.
 */
#include "game/ui/panels/message_box.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "game/core/fonts.h"
#include "game/core/globals.h"
#include "game/core/sound.h"
#include "game/core/surfaces.h"
#include "game/core/view.h"
#include "game/sim/town/obj.h"
#include "game/ui/panels/hints.h"
#include "game/ui/menus/menu.h"
#include "game/core/ui_scale.h"
#include "platform/canvas.h"

std::string msgbox_title;
std::vector<std::string> msgbox_lines;
int msgbox_kind = 0;
int msgbox_height = 0;
int msgbox_id = 0;
Table<std::string, 3, 0> msgbox_result;
int msgbox_ark = 0;
int msgbox_item = 0;
int msgbox_done = 0;
Table<std::string, 5, 0> msgbox_choice;
Table<int, 5, 0> msgbox_choice_item;
int dialog_return_menu = 0;

std::vector<talk_line> talk_lines;
int talk_topic = 0;
int talk_saved_man = -1, talk_saved_obj = -1, talk_saved_ruin = -1;
int talk_slide = 0;

namespace {
// The see-through colour the two windows fill their pictures with first.
constexpr Color kOutside = colors::blue;
// Frame and paper colours shared by draw_frames, and the ink that ink_font sets for both windows.
constexpr Color kFrameOuter = rgb(136, 102, 34);
constexpr Color kFrameMiddle = rgb(102, 68, 34);
constexpr Color kPaper = rgb(221, 194, 148);
constexpr Color kPaperEdge = rgb(187, 167, 119);
constexpr Color kInk = rgb(102, 68, 17);

// Layout constants below are in unscaled units and pass through s so both windows follow the UI
// scale.
int s(int v) { return scale_ui_by_2(v); }

// The three frames of a window picture w x h with curved corners.
void draw_frames(Canvas& c, int w, int h) {
  // The two outer frames are outlines drawn with a clear brush, and the third is filled with
  // paper. Each frame is inset 2 px from the one before so they nest. The brush ends clear so
  // later text_out calls draw without a background.
  const int corner = s(10);
  c.brush.clear = true;
  c.pen.visible = true;
  c.pen.width = 3;
  c.pen.color = kFrameOuter;
  c.round_rect(2, 2, w - 2, h - 2, corner, corner);
  c.pen.width = 1;
  c.pen.color = kFrameMiddle;
  c.round_rect(4, 4, w - 4, h - 4, corner, corner);
  c.brush.clear = false;
  c.brush.color = kPaper;
  c.pen.color = kPaperEdge;
  c.round_rect(6, 6, w - 6, h - 6, corner, corner);
  c.brush.clear = true;
}

// The slot's bitmap is replaced on every render. Sizes are clamped to at least 1 so an empty or
// negative size still gives a bitmap.
Bitmap& blank_window_picture(int slot, int w, int h) {
  Bitmap& b = surfaces.bmp_pool[slot];
  b = Bitmap(std::max(w, 1), std::max(h, 1), kOutside);
  b.set_transparent_auto();
  return b;
}

void ink_font(Canvas& c, int size) {
  c.font.face = ui_font_face();
  c.font.size_pt = size;
  c.font.bold = true;
  c.font.color = kInk;
}

// The content height brought back to canvas scale by the window width.
int to_canvas_scale(int v) {
  // This undoes the scaling in draw_message_box. A content height of 120 stays 120 up to width
  // 800, becomes 80 above 800 and 60 from 1600.
  if (window_w >= 1600) return v / 2;
  if (window_w > 800) return static_cast<int>(std::trunc(v * 2 / 3.0));
  return v;
}

void render_message_box() {
  Canvas probe(&surfaces.bmp_pool[pool_slot::message_box]);
  FontSpec measure;
  measure.face = ui_font_face();
  measure.bold = true;
  measure.size_pt = get_font_size(9);
  // Widths are measured at the unscaled font size; the scaling is applied once to the whole width
  // in B.
  int widest = 0;
  for (const std::string& line : msgbox_lines) widest = std::max(widest, text_width(measure, line));

  measure.size_pt = scale_ui_by_2(get_font_size(9));
  // Row pitch is the font height plus s(2). C adds two rows above the lines for the title and a
  // gap, so 3 lines at pitch 20 give C = 100.
  const int p = text_height(measure, "a") + s(2);
  const int C = (static_cast<int>(msgbox_lines.size()) + 2) * p;
  // The margin is scaled, and the 12 covers the 6 px of frames on each side.
  const int B = s(widest + 36) + 12;
  Bitmap& pic = blank_window_picture(pool_slot::message_box, B, C + s(16));
  Canvas& c = pic.canvas();
  draw_frames(c, B, C + s(16));
  ink_font(c, measure.size_pt);
  const std::string title = msgbox_title.empty() ? "Message" : msgbox_title;
  c.text_out(B / 2 - c.text_width(title) / 2, s(10), title);
  for (size_t i = 0; i < msgbox_lines.size(); ++i)
    c.text_out(B / 2 - c.text_width(msgbox_lines[i]) / 2, s(5) + p * static_cast<int>(i + 2), msgbox_lines[i]);

  // This is stored in canvas scale so draw_message_box can centre the box on canvas row 200 before
  // scaling it to the window.
  msgbox_height = to_canvas_scale(C);
  play_se("click_c1.wav");
  // Kind 0 and any unknown kind open the OK menu.
  switch (msgbox_kind) {
    case msgbox_answer::yes_no:
      open_menu(menu_id::yes_no);
      break;
    case msgbox_answer::choices:
      open_menu(menu_id::message_choices);
      break;
    default:
      open_menu(menu_id::ok);
      break;
  }
  // State 2 makes later calls only draw the stored picture.
  msgbox_state = 2;
}

// A talk line's command, run once when the line is first shown.
void run_talk_command(const talk_line& line) {
  if (line.cmd == "ark") {
    int amount = 0;
    const char* first = line.arg.data();
    // The whole argument must parse as an integer. "50" adds 50, while "5a" or an empty argument
    // adds 0.
    const auto [end, ec] = std::from_chars(first, first + line.arg.size(), amount);
    if (ec != std::errc() || end != first + line.arg.size()) amount = 0;
    add_ark("", amount);
  } else if (line.cmd == "se") {
    play_se(line.arg);
  }
}

int talk_w = 0, talk_h = 0;

void render_talk_line() {
  talk_line& line = talk_lines.front();
  run_talk_command(line);
  // Clearing the command makes it run only once, even if the same front line is rendered again.
  line.cmd.clear();
  line.arg.clear();

  FontSpec font;
  font.face = ui_font_face();
  font.bold = true;
  font.size_pt = scale_ui_by_2(get_font_size(9));
  // The hidden memo is s(205) wide, but its frame and margins leave less for the
  // text: the window's text column, s(8) to s(202). A full first line centred at
  // s(105) then starts where the following lines do, and none reaches the frame.
  const int text_column = 2 * (s(105) - s(8));
  std::vector<std::string> wrapped = wrap_text(line.text, font, text_column);
  // Empty text still gives one row, so front() is valid and the window keeps a height.
  if (wrapped.empty()) wrapped.emplace_back();
  const int p = text_height(font, wrapped.front()) + s(2);
  const int C = static_cast<int>(wrapped.size()) * p;
  talk_w = s(216);
  talk_h = C + s(16);
  Bitmap& pic = blank_window_picture(pool_slot::talk_window, talk_w, talk_h);
  Canvas& c = pic.canvas();
  draw_frames(c, talk_w, talk_h);
  ink_font(c, font.size_pt);
  // Only the first wrapped line is centred; the rest start at the left of the text column.
  c.text_out(s(105) - c.text_width(wrapped.front()) / 2, s(9), wrapped.front());
  for (size_t i = 1; i < wrapped.size(); ++i) c.text_out(s(8), s(9) + p * static_cast<int>(i), wrapped[i]);
  // The offset is halved on each draw, so 10 goes to 5, 2, 1 and 0, and the box settles rightwards
  // into place.
  talk_slide = s(5);
  hint_open = talk_state::shown;
}

// The OK button under the talk window; true when it acknowledged the line.
bool talk_ok_button(Canvas& c, int box_left, int box_top) {
  const int w = s(60), h = s(30);
  const int left = box_left + talk_w / 2 - w / 2;
  const int top = box_top + talk_h + s(5);
  const int mx = mouse_window_x(), my_ = mouse_window_y();
  // The hit test is half-open: the right and bottom edges are outside the button.
  const bool over = mx >= left && mx < left + w && my_ >= top && my_ < top + h;
  if ((over && click_latch == 1) || Z == 1) {
    // The latch is cleared so the same click is not taken twice.
    MOUSE_ON = 0;
    click_latch = 0;
    if (Z == 1) Z = 2;
    play_se("1.wav");
    hint_open = talk_state::acknowledged;
    return true;
  }
  // When the button is hovered, it moves 1 px right and down and takes a lighter fill. Nothing is
  // drawn on the frame the line is acknowledged.
  const int shift = over || Z == 1 ? 1 : 0;
  c.pen.visible = true;
  c.pen.width = 1;
  c.pen.color = rgb(153, 153, 153);
  c.brush.clear = false;
  c.brush.color = shift ? rgb(51, 51, 85) : colors::black;
  c.round_rect(left + shift, top + shift, left + shift + w, top + shift + h, 10, 10);
  c.font.face = ui_font_face();
  c.font.size_pt = scale_ui_by_2(get_font_size(8));
  c.font.bold = true;
  c.font.color = colors::silver;
  c.brush.clear = true;
  c.text_out(left + shift + (w - c.text_width("OK")) / 2, top + shift + (h - c.text_height("OK")) / 2, "OK");
  return false;
}

// The queue moves on after an OK; the window closes when it is empty.
void advance_talk() {
  if (!talk_lines.empty()) talk_lines.erase(talk_lines.begin());
  // More lines remain, so the next draw renders the new front line.
  if (!talk_lines.empty()) {
    hint_open = talk_state::changed;
    return;
  }
  // The saved selection is restored, then reset to -1 so a later close does not restore stale
  // values.
  sel_man = talk_saved_man;
  sel_obj = talk_saved_obj;
  sel_ruin = talk_saved_ruin;
  talk_saved_man = talk_saved_obj = talk_saved_ruin = -1;
  hint_open = talk_state::closed;
  if (talk_topic == hint_topic::level_maniac_unlocked) open_menu(menu_id::title);
  // Any positive topic plays "replay" on close.
  if (talk_topic >= 1) play_bgm("replay");
  talk_topic = 0;
}
}  // namespace

void add_talk_line(const std::string& text) { talk_lines.push_back({text, "", ""}); }

void add_talk_command(const std::string& text, const std::string& cmd, const std::string& arg) {
  talk_lines.push_back({text, cmd, arg});
}

void show_tip_line(const std::string& text) {
  // Pending lines are discarded along with their unrun commands.
  talk_lines.clear();
  add_talk_line(text);
  hint_open = talk_state::changed;
}

void draw_message_box() {
  // Rendering sets state 2, so a new box is drawn in the same call.
  if (msgbox_state == 1) render_message_box();
  if (msgbox_state != 2) return;
  const Bitmap& pic = surfaces.bmp_pool[pool_slot::message_box];
  int x = canvas_w / 2;
  // With msgbox_height 60, y is 170, which becomes 255 at window widths 801-1599 and 340 from
  // 1600.
  int y = 200 - msgbox_height / 2;
  if (window_w >= 1600) {
    x = x * window_w / canvas_w;
    y = y * 2;
  } else if (window_w > 800) {
    x = static_cast<int>(std::trunc(x * 1.5));
    y = static_cast<int>(std::trunc(y * 1.5));
  }
  surfaces.cg0.canvas().draw(x - pic.width() / 2, y, pic);
}

void draw_talk_window() {
  // An acknowledgement is handled first so a newly exposed line is rendered and shown in this same
  // call.
  if (hint_open == talk_state::acknowledged) advance_talk();
  if (hint_open == talk_state::changed) {
    if (talk_lines.empty()) {
      hint_open = talk_state::closed;
      return;
    }
    render_talk_line();
  }
  if (hint_open != talk_state::shown) return;
  Canvas& c = surfaces.cg0.canvas();
  // Pen, brush and font are restored at the end because cg0's canvas is shared with other drawing.
  const Pen saved_pen = c.pen;
  const Brush saved_brush = c.brush;
  const FontSpec saved_font = c.font;
  const int left = canvas_to_window_x(canvas_w / 2) - talk_w / 2 - talk_slide;
  const int top = canvas_to_window_y(canvas_h * 5 / 12) - talk_h / 2 - s(70);
  // The offset used for this frame was read above; the halved value takes effect on the next
  // frame.
  talk_slide /= 2;
  c.draw(left, top, surfaces.bmp_pool[pool_slot::talk_window]);
  talk_ok_button(c, left, top);
  c.pen = saved_pen;
  c.brush = saved_brush;
  c.font = saved_font;
}
