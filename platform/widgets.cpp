/*
 * A small widget toolkit drawn over the game's bitmap. Widgets nest in Panels through parent
 * pointers, and root Panels sit in a Layer, which routes mouse, key and text events and holds the
 * focused Edit and the pressed Button. Removing or destroying a widget goes through its Layer,
 * which clears focus or press inside that subtree before the pointer goes. Edits keep UTF-8 text
 * with a byte caret that stays on character boundaries, and they shrink their font to fit their
 * height. Layer::draw saves and restores the canvas's pen, brush, font and copy mode around all
 * widget drawing.
 */
#include "platform/widgets.h"

#include <algorithm>
#include <cstdlib>

#include "platform/clock.h"

namespace widgets {
namespace {

// Continuation bytes have the form 10xxxxxx.
bool is_continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Length of the well-formed character starting at s[i], 0 when it is not one.
size_t char_length(std::string_view s, size_t i) {
  const auto b = static_cast<unsigned char>(s[i]);
  size_t n;
  uint32_t cp;
  if (b < 0x80) return 1;
  // Lead bytes 0xC0 and 0xC1 could only start overlong two-byte forms, and 0xF5 and up would pass
  // U+10FFFF, so they fall through to 0. For example, C3 A9 gives 3<<6 | 0x29 = 0xE9, n 2.
  if (b >= 0xC2 && b <= 0xDF) {
    n = 2;
    cp = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 3;
    cp = b & 0x0F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 4;
    cp = b & 0x07;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the string counts as malformed.
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    const auto c = static_cast<unsigned char>(s[i + k]);
    if (!is_continuation(c)) return 0;
    cp = (cp << 6) | (c & 0x3F);
  }
  // No overlong forms, no surrogates, nothing past U+10FFFF.
  if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
    return 0;
  return n;
}

// The characters of s that belong on one line of an edit, as their byte slices.
std::vector<std::string_view> clean_chars(std::string_view s) {
  std::vector<std::string_view> out;
  for (size_t i = 0; i < s.size();) {
    const size_t n = char_length(s, i);
    // A malformed byte is skipped by itself, so decoding picks up again at the very next byte.
    if (n == 0) {
      ++i;
      continue;
    }
    const auto b = static_cast<unsigned char>(s[i]);
    // Control characters below 0x20 and DEL are dropped, so tabs and newlines never reach a
    // one-line edit.
    if (!(n == 1 && (b < 0x20 || b == 0x7F))) out.push_back(s.substr(i, n));
    i += n;
  }
  return out;
}

// Counts every byte that is not a continuation byte. This matches the character count for text
// that has already passed clean_chars.
int count_chars(std::string_view s) {
  return static_cast<int>(std::count_if(s.begin(), s.end(), [](char c) { return !is_continuation(static_cast<unsigned char>(c)); }));
}

// Steps back to the lead byte of the previous character. next_char does the same forward, stopping
// at the end of the string.
size_t prev_char(const std::string& s, size_t pos) {
  if (pos == 0) return 0;
  --pos;
  while (pos > 0 && is_continuation(static_cast<unsigned char>(s[pos]))) --pos;
  return pos;
}

size_t next_char(const std::string& s, size_t pos) {
  if (pos >= s.size()) return s.size();
  ++pos;
  while (pos < s.size() && is_continuation(static_cast<unsigned char>(s[pos]))) ++pos;
  return pos;
}

// The game keeps drawing with its own pen, brush and font after the widgets.
struct CanvasStateGuard {
  explicit CanvasStateGuard(Canvas& c) : c(c), pen(c.pen), brush(c.brush), font(c.font), mode(c.copy_mode) {}
  ~CanvasStateGuard() {
    c.pen = pen;
    c.brush = brush;
    c.font = font;
    c.copy_mode = mode;
  }
  Canvas& c;
  Pen pen;
  Brush brush;
  FontSpec font;
  CopyMode mode;
};

void fill(Canvas& c, int x, int y, int w, int h, Color col) {
  c.brush.clear = false;
  c.brush.color = col;
  c.fill_rect(Rect{x, y, x + w, y + h});
}

// Light top-left and dark bottom-right edges (raised), or the other way round (sunken).
void bevel(Canvas& c, int x, int y, int w, int h, bool raised) {
  if (w < 2 || h < 2) return;
  // Edges narrower than 2 pixels are skipped, because the four lines would cover each other.
  const Color light = colors::white, dark = rgb(160, 160, 160);
  fill(c, x, y, w, 1, raised ? light : dark);
  fill(c, x, y, 1, h, raised ? light : dark);
  fill(c, x, y + h - 1, w, 1, raised ? dark : light);
  fill(c, x + w - 1, y, 1, h, raised ? dark : light);
}

// True when w is the ancestor itself or lies below it. It is used both to refuse cycles and to
// drop focus or press inside a removed subtree.
bool inside(const Widget* w, const Widget* ancestor) {
  for (; w; w = w->parent())
    if (w == ancestor) return true;
  return false;
}

}  // namespace

// ---------------------------------------------------------------- Widget

Widget::~Widget() { unhook(); }

void Widget::unhook() {
  // The parent erases its pointer, and through Layer::forget so does the layer.
  if (parent_) parent_->remove(*this);
}

bool Widget::shown() const {
  // A widget counts as shown only when it and every ancestor have visible set.
  for (const Widget* w = this; w; w = w->parent_)
    if (!w->visible) return false;
  return true;
}

int Widget::screen_left() const { return left + (parent_ ? parent_->screen_left() : 0); }
int Widget::screen_top() const { return top + (parent_ ? parent_->screen_top() : 0); }

bool Widget::hit(int x, int y) const {
  if (!shown()) return false;
  const int sx = screen_left(), sy = screen_top();
  return x >= sx && y >= sy && x < sx + width && y < sy + height;
}

// Only a root Panel carries a layer pointer. A tree whose root is not a Panel, or a Panel never
// added to a Layer, gives nullptr.
Layer* Widget::layer() const {
  const Widget* w = this;
  while (w->parent_) w = w->parent_;
  const auto* top = dynamic_cast<const Panel*>(w);
  return top ? top->layer_ : nullptr;
}

// ---------------------------------------------------------------- Panel

Panel::Panel() { color = rgb(240, 240, 240); }

// Focus or press inside this panel is cleared first, then a root panel leaves its layer. Children
// are only detached, not destroyed.
Panel::~Panel() {
  if (Layer* l = layer()) l->forget(this);
  if (layer_) layer_->remove(*this);
  for (Widget* c : children_) c->parent_ = nullptr;
  children_.clear();
}

void Panel::add(Widget& child) {
  // Adding the panel to itself, or adding one of its own ancestors, is refused.
  if (&child == this || inside(this, &child)) return;  // no cycles
  if (child.parent_) child.parent_->remove(child);
  // A panel that was a root in a Layer leaves it, because only roots may hold a layer.
  if (auto* p = dynamic_cast<Panel*>(&child); p && p->layer_) p->layer_->remove(*p);
  child.parent_ = this;
  children_.push_back(&child);
}

void Panel::remove(Widget& child) {
  auto it = std::find(children_.begin(), children_.end(), &child);
  if (it == children_.end()) return;
  // The layer is found through this panel while the child still hangs on it, so focus inside the
  // child is dropped.
  if (Layer* l = layer()) l->forget(&child);
  children_.erase(it);
  child.parent_ = nullptr;
}

// Children are searched last to first, so the one drawn on top wins. A nested panel whose children
// miss returns itself, and this panel does the same.
Widget* Panel::widget_at(int x, int y) {
  if (!hit(x, y)) return nullptr;
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    if (!(*it)->hit(x, y)) continue;
    if (auto* p = dynamic_cast<Panel*>(*it)) return p->widget_at(x, y);
    return *it;
  }
  return this;
}

void Panel::draw(Canvas& c) {
  const int x = screen_left(), y = screen_top();
  fill(c, x, y, width, height, color);
  if (bevel) ::widgets::bevel(c, x, y, width, height, true);
  for (Widget* w : children_)
    if (w->visible) w->draw(c);
}

// ---------------------------------------------------------------- Label

void Label::draw(Canvas& c) {
  const int x = screen_left(), y = screen_top();
  // A transparent label keeps whatever was drawn under it.
  if (!transparent) fill(c, x, y, width, height, color);
  c.font = font;
  c.brush.clear = true;
  c.text_out(x, y, caption);
}

// ---------------------------------------------------------------- Edit

Edit::Edit() { color = colors::white; }

// The text goes through clean_chars too, and the caret moves to the end.
void Edit::set_text(std::string_view utf8) {
  text_.clear();
  for (std::string_view ch : clean_chars(utf8)) text_ += ch;
  caret_ = text_.size();
  scroll_ = 0;
}

int Edit::length() const { return count_chars(text_); }

void Edit::insert(std::string_view utf8) {
  std::string add;
  // A max_length of 0 or less means no limit. For example, with max_length 12 and 10 characters
  // present, pasting "abcd" inserts only "ab".
  int room = max_length > 0 ? max_length - length() : 1 << 30;
  for (std::string_view ch : clean_chars(utf8)) {
    if (room-- <= 0) break;
    add += ch;
  }
  text_.insert(caret_, add);
  caret_ += add.size();
}

bool Edit::key(const KeyEvent& e) {
  if (!e.down) return false;  // releases still reach the window's held-key flags
  // Every press counts as handled, including keys that do nothing here, so the game does not also
  // act on them.
  switch (e.vk) {
    case vk::Back:
      if (caret_ > 0) {
        const size_t from = prev_char(text_, caret_);
        text_.erase(from, caret_ - from);
        caret_ = from;
      }
      break;
    case vk::Delete:
      if (caret_ < text_.size()) text_.erase(caret_, next_char(text_, caret_) - caret_);
      break;
    case vk::Left: caret_ = prev_char(text_, caret_); break;
    case vk::Right: caret_ = next_char(text_, caret_); break;
    case vk::Home: caret_ = 0; break;
    case vk::End: caret_ = text_.size(); break;
    case vk::Return:
      if (on_enter) on_enter();
      break;
    default: break;
  }
  return true;
}

FontSpec Edit::drawn_font() const {
  // The result is cached until height or font changes. For example, height 24 leaves room 12, and
  // the point size drops until "Ag" is at most 12 pixels tall. A negative size is taken as its
  // magnitude.
  if (fitted_height_ != height || !(fitted_for_ == font)) {
    // Above and below the line cell: the sunken border's pixel, a pixel a glyph
    // may stand past the cell (its ascent and descent are rounded), and a blank
    // pixel between the ink and the border.
    constexpr int border = 1, rounding = 1, spare = 1;
    const int room = height - 2 * (border + rounding + spare);
    FontSpec f = font;
    f.size_pt = std::max(std::abs(f.size_pt), 1);
    // The cell is the face's, the same for every text: the size does not change as the name is typed.
    while (f.size_pt > 1 && text_height(f, "Ag") > room) --f.size_pt;
    fitted_for_ = font;
    fitted_height_ = height;
    fitted_ = f;
  }
  return fitted_;
}

void Edit::caret_to_x(int x) {
  const FontSpec drawn = drawn_font();
  // The 3-pixel margin matches the text origin in draw, and scroll_ turns window x into x within
  // the text.
  const int target = x - screen_left() - 3 + scroll_;
  size_t best = 0;
  int best_dist = target < 0 ? -target : target;
  // Each character boundary is measured by its prefix width, and the nearest one wins. Boundary 0
  // is the starting best, and on ties the earlier boundary stays.
  for (size_t pos = next_char(text_, 0); pos <= text_.size();) {
    const int w = text_width(drawn, std::string_view(text_).substr(0, pos));
    const int d = w > target ? w - target : target - w;
    if (d < best_dist) {
      best = pos;
      best_dist = d;
    }
    if (pos == text_.size()) break;
    pos = next_char(text_, pos);
  }
  caret_ = best;
}

void Edit::draw(Canvas& c) {
  if (width <= 0 || height <= 0) return;
  // Drawn on a scratch picture of the edit's size so long text is cut at its border.
  Bitmap box(width, height, color);
  Canvas& bc = box.canvas();
  const FontSpec drawn = drawn_font();
  bc.font = drawn;
  const int inner = std::max(width - 6, 1);
  const int caret_px = text_width(drawn, std::string_view(text_).substr(0, caret_));
  const int total = text_width(drawn, text_);
  // Scrolls just far enough to keep the caret inside the inner width, then clamps. For example,
  // with inner 100 and the caret at 130 from scroll 0, the new scroll is 30.
  if (caret_px - scroll_ > inner) scroll_ = caret_px - inner;
  if (caret_px < scroll_) scroll_ = caret_px;
  scroll_ = std::clamp(scroll_, 0, std::max(total - inner, 0));
  // Empty text is measured as "Ag", so the caret keeps the same height and position.
  const int th = text_height(drawn, text_.empty() ? std::string_view("Ag") : std::string_view(text_));
  const int ty = (height - th) / 2;
  bc.brush.clear = true;
  bc.text_out(3 - scroll_, ty, text_);
  // The caret blinks twice a second.
  if (focused_ && (game_clock().ms() / 500) % 2 == 0) {
    const int cx = 3 + caret_px - scroll_;
    // The caret's top is at least 2 and its height at most height-4, which keeps it inside the
    // sunken border.
    fill(bc, cx, std::max(ty, 2), 1, std::min(th, height - 4), font.color);
  }
  bevel(bc, 0, 0, width, height, false);
  // Copy mode makes the scratch picture replace the pixels under the edit.
  c.copy_mode = CopyMode::Copy;
  const int x = screen_left(), y = screen_top();
  c.copy_rect(Rect{x, y, x + width, y + height}, box, Rect{0, 0, width, height});
}

// ---------------------------------------------------------------- Button

Button::Button() { color = rgb(225, 225, 225); }

void Button::draw(Canvas& c) {
  const int x = screen_left(), y = screen_top();
  // A pressed button draws darker with a sunken bevel, and its caption shifts one pixel down and
  // right.
  fill(c, x, y, width, height, pressed_ ? rgb(200, 200, 200) : color);
  c.brush.clear = false;
  c.brush.color = rgb(120, 120, 120);
  c.frame_rect(Rect{x, y, x + width, y + height});
  if (width > 2 && height > 2) bevel(c, x + 1, y + 1, width - 2, height - 2, !pressed_);
  c.font = font;
  c.brush.clear = true;
  const int shift = pressed_ ? 1 : 0;
  c.text_out(x + (width - c.text_width(caption)) / 2 + shift, y + (height - c.text_height(caption)) / 2 + shift,
             caption);
}

// ---------------------------------------------------------------- Layer

Layer::~Layer() {
  // Focus is cleared through focus() so the host stops text input. Panels are left alive but lose
  // their layer pointer.
  focus(nullptr);
  for (Panel* p : panels_) p->layer_ = nullptr;
}

void Layer::add(Panel& p) {
  // A panel with a parent is detached first, because a layer holds only roots. Adding a panel that
  // is already in this layer adds no duplicate.
  if (p.parent()) p.parent()->remove(p);
  if (p.layer_ == this) return;
  if (p.layer_) p.layer_->remove(p);
  p.layer_ = this;
  panels_.push_back(&p);
}

void Layer::remove(Panel& p) {
  auto it = std::find(panels_.begin(), panels_.end(), &p);
  if (it == panels_.end()) return;
  forget(&p);
  panels_.erase(it);
  p.layer_ = nullptr;
}

void Layer::forget(const Widget* w) {
  // Drops focus and press when they lie within w's subtree.
  if (focus_ && inside(focus_, w)) focus(nullptr);
  if (pressed_ && inside(pressed_, w)) {
    pressed_->pressed_ = false;
    pressed_ = nullptr;
  }
}

void Layer::focus(Edit* e) {
  // An edit from another layer, or one not shown, is treated as no focus. Text input starts or
  // stops only when focus changes between none and some edit.
  if (e && (e->layer() != this || !e->shown())) e = nullptr;
  if (e == focus_) return;
  if (focus_) focus_->focused_ = false;
  const bool had = focus_ != nullptr;
  focus_ = e;
  if (focus_) {
    focus_->focused_ = true;
    // The area is passed in image coordinates, and the host maps it onto the window.
    if (host_) host_->set_text_input_area(focus_->screen_left(), focus_->screen_top(), focus_->width, focus_->height);
  }
  if (host_ && had != (focus_ != nullptr)) {
    if (focus_)
      host_->start_text_input();
    else
      host_->stop_text_input();
  }
}

// The game hides panels directly; an edit that went out of sight lets go of the keyboard.
void Layer::drop_hidden_focus() {
  // Every event entry point and draw runs this first, so a panel the game hid loses keyboard and
  // press.
  if (focus_ && !focus_->shown()) focus(nullptr);
  if (pressed_ && !pressed_->shown()) {
    pressed_->pressed_ = false;
    pressed_ = nullptr;
  }
}

void Layer::draw(Bitmap& target) {
  drop_hidden_focus();
  Canvas& c = target.canvas();
  CanvasStateGuard keep(c);
  for (Panel* p : panels_)
    if (p->visible) p->draw(c);
}

Panel* Layer::panel_at(int x, int y) const {
  // Panels are searched last to first, so the panel added last is the topmost one.
  for (auto it = panels_.rbegin(); it != panels_.rend(); ++it)
    if ((*it)->hit(x, y)) return *it;
  return nullptr;
}

bool Layer::over_widget(int x, int y) const { return panel_at(x, y) != nullptr; }

bool Layer::mouse(const MouseEvent& e) {
  drop_hidden_focus();
  switch (e.kind) {
    case MouseEvent::Down: {
      Panel* p = panel_at(e.x, e.y);
      // A press anywhere on a panel is consumed, even one that hits no button or edit. Only the
      // left button presses a button or focuses an edit.
      if (!p) return false;
      Widget* w = p->widget_at(e.x, e.y);
      if (e.button == MouseButton::Left) {
        if (auto* b = dynamic_cast<Button*>(w)) {
          pressed_ = b;
          b->pressed_ = true;
        } else if (auto* ed = dynamic_cast<Edit*>(w)) {
          focus(ed);
          ed->caret_to_x(e.x);
        }
      }
      return true;
    }
    case MouseEvent::Move:
      if (pressed_) {
        // The button looks pressed only while the pointer is over it, and a release elsewhere
        // clicks nothing.
        pressed_->pressed_ = pressed_->hit(e.x, e.y);
        return true;
      }
      return over_widget(e.x, e.y);
    case MouseEvent::Up:
      if (pressed_ && e.button == MouseButton::Left) {
        Button* b = pressed_;
        pressed_ = nullptr;
        b->pressed_ = false;
        // The handler may hide or reshape the panel; nothing of the button is used after it.
        if (b->hit(e.x, e.y) && b->on_click) b->on_click();
        return true;
      }
      return over_widget(e.x, e.y);
  }
  return false;
}

bool Layer::key(const KeyEvent& e) {
  drop_hidden_focus();
  // With no focused edit, keys go back to the game.
  return focus_ ? focus_->key(e) : false;
}

bool Layer::text(const std::string& utf8) {
  drop_hidden_focus();
  if (!focus_) return false;
  focus_->insert(utf8);
  return true;
}

}  // namespace widgets
