/*
 * Stands in for a window host in tests: a script of steps (keys, mouse events, text, close
 * requests, idle counts and calls) is fed to an AppHandler one turn at a time, while windows,
 * presented frames and questions are recorded instead of shown. Each turn moves a FixedClock game
 * clock forward before the idle call. Questions are answered from queued answers first, else by
 * running the question box against the same script when draw_questions is set, else with
 * default_answer.
 */
#include "platform/headless/headless_host.h"

#include "platform/clock.h"
#include "platform/question_box.h"

HeadlessHost::HeadlessHost() = default;

bool HeadlessHost::set_window(Size client, const std::string& caption, bool borderless) {
  // A non-positive size is refused and not recorded; accepted calls record where the window would
  // be placed on the desktop's usable area.
  if (client.w <= 0 || client.h <= 0) return false;
  const Display display{{0, 0, desktop_.w, desktop_.h}, usable_};
  window_calls_.push_back({client, caption, borderless, window_position(client, borderless, display, frame_)});
  return true;
}

void HeadlessHost::present(const Bitmap& image) {
  // Presents are always counted, but the frame is kept only with keep_images; ask_in_box needs
  // that kept frame.
  if (keep_images) last_image_ = image;
  ++presents_;
}

bool HeadlessHost::ask_yes_no(const std::string& title, const std::string& text, const YesNoCaptions& captions) {
  bool answer = default_answer;
  if (!answers_.empty()) {
    answer = answers_.front();
    answers_.pop_front();
  } else if (draw_questions) {
    answer = ask_in_box(title, text, captions);
  }
  questions_.push_back({title, text, captions, answer});
  return answer;
}

// The script feeds the box as the SDL host's event queue does: the events due in
// one turn, up to the next idle step.
bool HeadlessHost::ask_in_box(const std::string& title, const std::string& text, const YesNoCaptions& captions) {
  // Without a kept frame there is nothing to draw the box over, so the question is reported
  // refused and answered no.
  if (last_image_.empty()) {
    report_question_refused(text);
    return false;
  }
  const Bitmap frame = last_image_;
  widgets::QuestionBox box(frame, title, text, captions);
  std::vector<Step> hand_back;
  auto pump = [&] {
    // An empty script returns false. An Idle step ends this turn after taking one of its passes.
    // Events the box's key or mouse handler returns true for, and every close request, are saved
    // for the window; typed text is dropped and calls run at once.
    if (script_.empty()) return false;
    while (!script_.empty() && !box.answered()) {
      if (auto* idle = std::get_if<Idle>(&script_.front())) {
        if (--idle->passes <= 0) script_.pop_front();
        break;
      }
      Step step = std::move(script_.front());
      script_.pop_front();
      if (auto* k = std::get_if<KeyEvent>(&step)) {
        if (box.key(*k)) hand_back.push_back(step);
      } else if (auto* m = std::get_if<MouseEvent>(&step)) {
        if (box.mouse(*m)) hand_back.push_back(step);
      } else if (std::holds_alternative<Close>(step)) {
        box.close_request();
        hand_back.push_back(step);
      } else if (auto* f = std::get_if<std::function<void()>>(&step)) {
        if (*f) (*f)();
      }
      // Typed text has no place in the box.
    }
    return true;
  };
  // Each frame of the box is recorded through present(), so it is also counted and kept.
  const bool yes = widgets::run_question_box(box, pump, [this](const Bitmap& b) { present(b); });
  // What the box does not take reaches the window next, in its order.
  script_.insert(script_.begin(), hand_back.begin(), hand_back.end());
  // The window shows its own picture again, as the SDL host does.
  present(frame);
  return yes;
}

void HeadlessHost::queue_key(int vk, bool down, unsigned mods) {
  KeyEvent e;
  e.vk = vk;
  e.down = down;
  e.mods = mods;
  script_.emplace_back(e);
}

void HeadlessHost::queue_key_press(int vk, unsigned mods) {
  queue_key(vk, true, mods);
  queue_key(vk, false, mods);
}

void HeadlessHost::queue_mouse(MouseEvent::Kind kind, int x, int y, MouseButton button, unsigned mods) {
  MouseEvent e;
  e.kind = kind;
  e.x = x;
  e.y = y;
  e.button = button;
  e.mods = mods;
  script_.emplace_back(e);
}

void HeadlessHost::queue_click(int x, int y, MouseButton button) {
  queue_mouse(MouseEvent::Down, x, y, button);
  queue_mouse(MouseEvent::Up, x, y, button);
}

void HeadlessHost::queue_text(const std::string& utf8) { script_.emplace_back(utf8); }
void HeadlessHost::queue_close() { script_.emplace_back(Close{}); }

void HeadlessHost::queue_idle(int passes) {
  // A count of zero or less queues nothing.
  if (passes > 0) script_.emplace_back(Idle{passes});
}

void HeadlessHost::queue_call(std::function<void()> fn) { script_.emplace_back(std::move(fn)); }

// One turn of the loop: the events that are due, the loop's sleep, one idle call.
void HeadlessHost::pass(AppHandler& app) {
  // Runs every step due before the next Idle, which stays queued; a close request the app accepts
  // stops the turn before its idle call.
  while (!script_.empty() && !quit_) {
    Step& s = script_.front();
    if (std::holds_alternative<Idle>(s)) break;
    Step step = std::move(s);
    script_.pop_front();
    if (auto* k = std::get_if<KeyEvent>(&step)) {
      app.on_key(*k);
    } else if (auto* m = std::get_if<MouseEvent>(&step)) {
      app.on_mouse(*m);
    } else if (auto* t = std::get_if<std::string>(&step)) {
      app.on_text_input(*t);
    } else if (std::holds_alternative<Close>(step)) {
      if (app.on_close_request()) quit_ = true;
    } else if (auto* f = std::get_if<std::function<void()>>(&step)) {
      if (*f) (*f)();
    }
  }
  if (quit_) return;
  // The clock moves only when the game clock is a FixedClock, so timed code sees idle_sleep_ms_
  // pass per turn.
  if (auto* fixed = dynamic_cast<FixedClock*>(&game_clock())) fixed->advance_ms(idle_sleep_ms_);
  app.on_idle();
  ++idles_;
  if (!script_.empty()) {
    // Each turn takes one pass from a leading Idle, so Idle{3} holds later steps back for three
    // idle calls.
    if (auto* idle = std::get_if<Idle>(&script_.front())) {
      if (--idle->passes <= 0) script_.pop_front();
    }
  }
}

void HeadlessHost::run(AppHandler& app) {
  // Always runs at least one turn, even on an empty script, then continues until the script is
  // used up or the app quits.
  quit_ = false;
  do {
    pass(app);
  } while (!script_.empty() && !quit_);
}

void HeadlessHost::run_frames(AppHandler& app, int n) {
  // Runs exactly n turns unless a close request is accepted first.
  quit_ = false;
  for (int i = 0; i < n && !quit_; ++i) pass(app);
}
