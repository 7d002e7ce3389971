/*
 * Builds a centred Yes/No box over a copy of the window image from a panel of labels and two
 * buttons, then turns key and mouse input into a single answer. The constructor does all the
 * layout once: the wrap width, equal button sizes, lines trimmed to what fits, and the box's size
 * and position. Return, Esc, each button's on_click and close_request all go through answer(),
 * where the first answer sticks. picture() redraws only when a button's pressed look changed, and
 * run_question_box alternates showing, pumping input and sleeping until an answer comes.
 */
#include "platform/question_box.h"

#include <algorithm>

#include "platform/clock.h"

namespace widgets {
namespace {

constexpr int kScreenMargin = 16;  // between the box and the window's edge
constexpr int kPadding = 16;       // inside the box, around its content
constexpr int kMaxTextWidth = 480;
constexpr int kTitleGap = 8;       // below the title
constexpr int kButtonGap = 16;     // above the buttons and between them
constexpr int kMinButtonWidth = 88;
constexpr int kMinButtonHeight = 26;
constexpr int kTextPt = 11;
constexpr int kButtonPt = 10;

constexpr Color kFace = rgb(240, 240, 240);
constexpr Color kOutline = rgb(90, 90, 90);

// Mask bit for one mouse button, so buttons_down_ can track several buttons at once.
unsigned bit(MouseButton b) { return 1u << static_cast<unsigned>(b); }

// A Japanese name is drawn in the Japanese face even while the game speaks English.
FontSpec font_for(std::string_view s, int pt, bool bold) {
  FontSpec f;
  f.face = has_cjk(s) ? kFaceJapanese : kFaceLatin;
  f.size_pt = pt;
  f.bold = bold;
  f.color = colors::black;
  return f;
}

// Draws an unfilled frame in colour c and then restores the canvas brush, so later drawing keeps
// its own fill and colour.
void outline(Bitmap& b, const Rect& r, Color c) {
  Canvas& cv = b.canvas();
  const Brush keep = cv.brush;
  cv.brush.clear = false;
  cv.brush.color = c;
  cv.frame_rect(r);
  cv.brush = keep;
}

}  // namespace

QuestionBox::QuestionBox(const Bitmap& window, std::string_view title, std::string_view text,
                         const YesNoCaptions& captions)
    : under_(window) {
  // At least 1 pixel each way, so an empty window image still gives a positive size for the sums
  // and divisions below.
  const int win_w = std::max(under_.width(), 1), win_h = std::max(under_.height(), 1);
  text_font_ = font_for(text, kTextPt, false);
  const FontSpec title_font = font_for(title, kTextPt, true);
  // Room for text inside the margins and padding on both sides, held to 16..480; e.g. a 640-wide
  // window gives 576, cut to 480, and a 60-wide window gives -4, raised to 16.
  const int wrap_w = std::clamp(win_w - 2 * (kScreenMargin + kPadding), 16, kMaxTextWidth);
  lines_ = wrap_text(text, text_font_, wrap_w);

  // Buttons of one width, wide enough for either caption.
  FontSpec yes_font = font_for(captions.yes, kButtonPt, false), no_font = font_for(captions.no, kButtonPt, false);
  const TextMetrics ym = measure_text(yes_font, captions.yes), nm = measure_text(no_font, captions.no);
  // Buttons are 24 pixels wider than the wider caption and 10 taller than the taller one, and
  // never smaller than 88×26.
  const int btn_w = std::max({kMinButtonWidth, ym.width + 24, nm.width + 24});
  const int btn_h = std::max({kMinButtonHeight, ym.height + 10, nm.height + 10});

  // "Ag" reaches both above and below the baseline, so its height serves as a full line's height.
  const int line_h = text_height(text_font_, "Ag");
  const int title_h = title.empty() ? 0 : text_height(title_font, "Ag") + kTitleGap;
  // Lines that would push the buttons off the window are left out.
  const int fixed_h = 2 * kPadding + title_h + kButtonGap + btn_h;
  // How many text lines fit, never fewer than one; e.g. a 480-high window with no title, 18-pixel
  // lines and fixed_h 74 gives (480 - 32 - 74) / 18 = 20.
  const int room = std::max((win_h - 2 * kScreenMargin - fixed_h) / std::max(line_h, 1), 1);
  if (static_cast<int>(lines_.size()) > room) lines_.resize(static_cast<size_t>(room));

  int content_w = 2 * btn_w + kButtonGap;
  for (const std::string& l : lines_) content_w = std::max(content_w, text_width(text_font_, l));
  // The title is not wrapped, so it widens the box only up to the wrap width.
  if (!title.empty()) content_w = std::max(content_w, std::min(text_width(title_font, title), wrap_w));
  // Never wider than the window, so box_x is never negative; a box taller than the window is
  // pinned to the top instead.
  const int box_w = std::min(content_w + 2 * kPadding, win_w);
  const int box_h = fixed_h + line_h * static_cast<int>(lines_.size());
  const int box_x = (win_w - box_w) / 2, box_y = std::max((win_h - box_h) / 2, 0);
  frame_ = {box_x, box_y, box_x + box_w, box_y + box_h};

  panel_.set_bounds(box_x, box_y, box_w, box_h);
  panel_.color = kFace;
  layer_.add(panel_);
  // Child bounds count from the panel's top-left corner, so y starts below the top padding and
  // grows down through the title, the lines and the buttons.
  int y = kPadding;
  if (!title.empty()) {
    title_.caption = std::string(title);
    title_.font = title_font;
    title_.set_bounds(kPadding, y, box_w - 2 * kPadding, title_h - kTitleGap);
    panel_.add(title_);
    y += title_h;
  }
  for (const std::string& l : lines_) {
    // Each Label lives in its own heap block held by line_labels_, so its address does not change
    // as the vector grows.
    auto label = std::make_unique<Label>();
    label->caption = l;
    label->font = text_font_;
    // Each line centred, as a short question reads best.
    const int w = text_width(text_font_, l);
    label->set_bounds((box_w - w) / 2, y, w, line_h);
    panel_.add(*label);
    line_labels_.push_back(std::move(label));
    y += line_h;
  }
  y += kButtonGap;
  // Left edge of the two buttons and their gap, centred in the box.
  const int buttons_x = (box_w - (2 * btn_w + kButtonGap)) / 2;
  yes_btn_.caption = captions.yes;
  yes_btn_.font = yes_font;
  yes_btn_.set_bounds(buttons_x, y, btn_w, btn_h);
  // The click handlers capture this; QuestionBox can be neither copied nor moved, so the pointer
  // stays right for its whole life.
  yes_btn_.on_click = [this] { answer(true); };
  no_btn_.caption = captions.no;
  no_btn_.font = no_font;
  no_btn_.set_bounds(buttons_x + btn_w + kButtonGap, y, btn_w, btn_h);
  no_btn_.on_click = [this] { answer(false); };
  panel_.add(yes_btn_);
  panel_.add(no_btn_);
}

void QuestionBox::answer(bool yes) {
  // Only the first answer counts; e.g. an Esc after a Yes click leaves yes_ true.
  if (answered_) return;
  answered_ = true;
  yes_ = yes;
}

bool QuestionBox::key(const KeyEvent& e) {
  // Key releases are handed back to the window.
  if (!e.down) return true;
  // A key held down since before the box opened repeats; only a fresh press answers.
  if (e.repeat) return false;
  if (e.vk == vk::Return) answer(true);
  if (e.vk == vk::Escape) answer(false);
  return false;
}

bool QuestionBox::mouse(const MouseEvent& e) {
  // Pressed states before the event, compared at the end to tell whether the picture must be
  // redrawn.
  const bool yes_was = yes_btn_.pressed(), no_was = no_btn_.pressed();
  bool hand_back = false;
  switch (e.kind) {
    case MouseEvent::Down:
      buttons_down_ |= bit(e.button);
      layer_.mouse(e);
      break;
    case MouseEvent::Move:
      layer_.mouse(e);
      break;
    case MouseEvent::Up:
      // A release reaches the buttons only if its press came while the box was up; otherwise it
      // belongs to the window, e.g. a drag that began before the box opened.
      if (buttons_down_ & bit(e.button)) {
        buttons_down_ &= ~bit(e.button);
        layer_.mouse(e);
      } else {
        hand_back = true;
      }
      break;
  }
  if (yes_btn_.pressed() != yes_was || no_btn_.pressed() != no_was) dirty_ = true;
  return hand_back;
}

const Bitmap& QuestionBox::picture() {
  if (dirty_ || picture_.empty()) {
    // Starts again from the untouched window copy each time, so earlier button looks do not
    // linger.
    picture_ = under_;
    if (!picture_.empty()) {
      layer_.draw(picture_);
      outline(picture_, frame_, kOutline);
      // Return answers Yes: its button wears the default button's dark rim.
      const int x = yes_btn_.screen_left(), y = yes_btn_.screen_top();
      // One pixel outside the Yes button on every side, in screen coordinates.
      outline(picture_, {x - 1, y - 1, x + yes_btn_.width + 1, y + yes_btn_.height + 1}, colors::black);
    }
  }
  // Cleared even when the picture stays empty, so changed() turns false once the picture is taken.
  dirty_ = false;
  return picture_;
}

bool run_question_box(QuestionBox& box, const std::function<bool()>& pump,
                      const std::function<void(const Bitmap&)>& show) {
  // Shows before pumping, so the box appears before any input is awaited.
  while (!box.answered()) {
    if (box.changed()) show(box.picture());
    const bool more = pump();
    // Checked again before `more`, so an answer given during the last pump wins over the end of
    // input.
    if (box.answered()) break;
    if (!more) return false;
    game_clock().sleep_ms(1);
  }
  return box.yes();
}

}  // namespace widgets
