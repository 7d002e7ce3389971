#pragma once
// The Yes/No question box the hosts draw themselves over the window image, and
// the small loop that keeps it up until it is answered. It needs nothing of the
// desktop but the game's own window, so it shows wherever the game does.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"
#include "platform/host.h"
#include "platform/widgets.h"

namespace widgets {

class QuestionBox {
 public:
  // The box lies centred on a copy of `window` (the picture last shown).
  QuestionBox(const Bitmap& window, std::string_view title, std::string_view text, const YesNoCaptions& captions);
  QuestionBox(const QuestionBox&) = delete;
  QuestionBox& operator=(const QuestionBox&) = delete;

  // Input in window-image pixels. Return answers Yes and Esc No; a click is a
  // press and release over one button. Each returns true for an event that is not
  // the box's and goes to the window once the box has closed: a key release, or
  // the release of a mouse button pressed before the box opened.
  bool key(const KeyEvent& e);
  bool mouse(const MouseEvent& e);
  // The window's close button answers No (the host still closes afterwards).
  void close_request() { answer(false); }

  bool answered() const { return answered_; }
  bool yes() const { return yes_; }

  // The window image with the box on it; changed() until it is taken.
  bool changed() const { return dirty_; }
  const Bitmap& picture();

  // Where things lie, in window-image pixels.
  Rect frame() const { return frame_; }
  const Button& yes_button() const { return yes_btn_; }
  const Button& no_button() const { return no_btn_; }
  const std::vector<std::string>& lines() const { return lines_; }
  const FontSpec& text_font() const { return text_font_; }

 private:
  void answer(bool yes);

  Bitmap under_, picture_;
  Layer layer_;
  Panel panel_;
  Label title_;
  std::vector<std::unique_ptr<Label>> line_labels_;
  Button yes_btn_, no_btn_;
  std::vector<std::string> lines_;
  FontSpec text_font_;
  Rect frame_;
  unsigned buttons_down_ = 0;  // mouse buttons pressed while the box was up
  bool answered_ = false, yes_ = false, dirty_ = true;
};

// Keeps the box up until it is answered: each turn shows its picture when it
// changed, lets `pump` feed it the input that came, and sleeps 1 ms on the game
// clock. `pump` returns false when no input can come any more: the answer is No.
bool run_question_box(QuestionBox& box, const std::function<bool()>& pump,
                      const std::function<void(const Bitmap&)>& show);

}  // namespace widgets
