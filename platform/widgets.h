#pragma once
// Panels, labels, single-line edits and buttons drawn into the window image
// itself, so they scale and present with the rest of the frame. The game
// positions and shows them; a Layer draws the shown ones and routes the mouse and
// keyboard to them.
// Widgets do not own each other: the game keeps them (as members, say) and
// hangs them on panels; destroying one unhooks it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"
#include "platform/host.h"

namespace widgets {

class Panel;
class Layer;

class Widget {
 public:
  Widget() = default;
  Widget(const Widget&) = delete;
  Widget& operator=(const Widget&) = delete;
  virtual ~Widget();

  // Relative to the panel it sits on; for a top panel, window-image pixels.
  int left = 0, top = 0, width = 0, height = 0;
  bool visible = true;
  Color color = rgb(240, 240, 240);  // background
  FontSpec font;

  void set_bounds(int l, int t, int w, int h) {
    left = l;
    top = t;
    width = w;
    height = h;
  }
  // Visible, and so is every panel it sits on.
  bool shown() const;
  // Window-image position.
  int screen_left() const;
  int screen_top() const;
  bool hit(int x, int y) const;  // (x, y) in window-image pixels, over this shown widget
  Panel* parent() const { return parent_; }

  // Draws at the widget's window-image position (its panel is drawn first).
  virtual void draw(Canvas& c) = 0;

 protected:
  Layer* layer() const;
  // Leaves its panel (and the layer's focus). Widgets holding layer state call it
  // from their own destructor, while they are still whole.
  void unhook();

 private:
  friend class Panel;
  Panel* parent_ = nullptr;
};

class Panel : public Widget {
 public:
  Panel();
  ~Panel() override;
  void add(Widget& child);
  void remove(Widget& child);
  const std::vector<Widget*>& children() const { return children_; }
  // The deepest shown widget under (x, y): a child, or this panel; nullptr when outside.
  Widget* widget_at(int x, int y);
  void draw(Canvas& c) override;
  bool bevel = true;

 private:
  friend class Layer;
  friend class Widget;
  std::vector<Widget*> children_;
  Layer* layer_ = nullptr;
};

class Label : public Widget {
 public:
  std::string caption;
  bool transparent = true;  // false: the label's rectangle is filled with its colour
  void draw(Canvas& c) override;
};

// One line of text. The maximum length counts characters (code points), so a
// Japanese name has as many characters as an English one. The text is drawn in
// the font's size or, where its line would not fit inside the sunken border with
// room to spare above and below, in the largest size that does: ascenders and
// descenders are never cut.
class Edit : public Widget {
 public:
  Edit();
  ~Edit() override { unhook(); }
  int max_length = 0;  // 0 = no limit
  std::function<void()> on_enter;

  const std::string& text() const { return text_; }
  void set_text(std::string_view utf8);  // caret to the end; not cut to max_length
  int length() const;                    // characters
  size_t caret() const { return caret_; }  // byte offset, always on a character start
  // Typed text at the caret; what does not fit in max_length is dropped, and so
  // are line breaks, control characters and broken UTF-8.
  void insert(std::string_view utf8);
  // Editing keys (Backspace, Delete, Left, Right, Home, End, Enter). While the
  // edit has the focus every key press belongs to it: returns true for each.
  bool key(const KeyEvent& e);
  bool focused() const { return focused_; }
  // The font the text is drawn in at the edit's present height.
  FontSpec drawn_font() const;
  void draw(Canvas& c) override;

 private:
  friend class Layer;
  void caret_to_x(int x);
  mutable FontSpec fitted_for_, fitted_;
  mutable int fitted_height_ = -1;
  std::string text_;
  size_t caret_ = 0;
  int scroll_ = 0;  // pixels of text hidden on the left
  bool focused_ = false;
};

class Button : public Widget {
 public:
  Button();
  ~Button() override { unhook(); }
  std::string caption;
  std::function<void()> on_click;
  bool pressed() const { return pressed_; }
  void draw(Canvas& c) override;

 private:
  friend class Layer;
  bool pressed_ = false;
};

// The top panels over the window image: drawing, and the mouse and keyboard the
// game hands over before its own handlers see them.
class Layer {
 public:
  Layer() = default;
  Layer(const Layer&) = delete;
  Layer& operator=(const Layer&) = delete;
  ~Layer();

  // Text input (IME) is switched on while an edit has the focus.
  void attach(Host* host) { host_ = host; }
  void add(Panel& p);  // later panels lie on top
  void remove(Panel& p);

  // Draws the shown panels onto the picture; its canvas keeps the game's pen,
  // brush and font.
  void draw(Bitmap& target);
  // True when the event belongs to a widget (the window image must not see it).
  bool mouse(const MouseEvent& e);
  bool key(const KeyEvent& e);
  bool text(const std::string& utf8);
  bool over_widget(int x, int y) const;

  void focus(Edit* e);
  Edit* focused() const { return focus_; }

 private:
  friend class Widget;
  friend class Panel;
  void forget(const Widget* w);  // a widget is going away or leaving the layer
  Panel* panel_at(int x, int y) const;
  void drop_hidden_focus();

  std::vector<Panel*> panels_;
  Host* host_ = nullptr;
  Edit* focus_ = nullptr;
  Button* pressed_ = nullptr;
};

}  // namespace widgets
