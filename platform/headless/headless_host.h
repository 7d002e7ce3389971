#pragma once
// A window that exists only in memory, for tests. Events are scripted ahead of
// time; the loop delivers them between idle passes, remembers what was shown,
// and advances an installed FixedClock by the loop's own sleep.
#include <deque>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "platform/headless/recording_audio.h"
#include "platform/host.h"
#include "platform/window_position.h"

class HeadlessHost : public Host {
 public:
  struct WindowCall {
    Size client;
    std::string caption;
    bool borderless = false;
    ScreenPoint position;  // the client area's top-left on the screen, placed as the SDL host does
  };
  struct Question {
    std::string title, text;
    YesNoCaptions captions;
    bool answer = false;
  };

  HeadlessHost();

  // Host
  bool set_window(Size client, const std::string& caption, bool borderless) override;
  Size desktop_size() override { return desktop_; }
  void present(const Bitmap& image) override;
  // Runs idle passes until the script is used up (one pass at least), quit() or
  // an accepted close request.
  void run(AppHandler& app) override;
  void quit() override { quit_ = true; }
  // A scripted answer when one is queued. Otherwise, with draw_questions, the box
  // the SDL host shows is drawn over the last presented image and answered by the
  // script's next events (a script that runs out answers No); without a presented
  // image the question is refused. Otherwise default_answer.
  bool ask_yes_no(const std::string& title, const std::string& text, const YesNoCaptions& captions) override;
  void start_text_input() override { text_input_ = true; }
  void stop_text_input() override { text_input_ = false; }
  void set_text_input_area(int x, int y, int w, int h) override { text_input_area_ = {x, y, w, h}; }
  SoundDevice& sound() override { return sound_; }
  MusicDevice& music() override { return music_; }

  // Runs exactly n idle passes (fewer after quit()), delivering scripted events
  // as they come due.
  void run_frames(AppHandler& app, int n);

  // Script. Events queued one after another arrive in the same pump, before the
  // next idle pass; queue_idle(n) puts n idle passes between them.
  void queue_key(int vk, bool down = true, unsigned mods = 0);
  void queue_key_press(int vk, unsigned mods = 0);  // down, then up
  void queue_mouse(MouseEvent::Kind kind, int x, int y, MouseButton button = MouseButton::Left,
                   unsigned mods = 0);
  void queue_click(int x, int y, MouseButton button = MouseButton::Left);  // down, then up
  void queue_text(const std::string& utf8);
  void queue_close();
  void queue_idle(int passes);
  void queue_call(std::function<void()> fn);  // runs test code at that point of the script
  bool script_empty() const { return script_.empty(); }

  // Answers for ask_yes_no, in order; when they run out, the drawn box or default_answer.
  void queue_answer(bool yes) { answers_.push_back(yes); }
  bool default_answer = false;
  bool draw_questions = false;
  // Off, present() only counts: a benchmark that never looks at the picture saves
  // copying the whole window every frame (the question box then has none to draw on).
  bool keep_images = true;
  const std::vector<Question>& questions() const { return questions_; }

  // The screen is one display at (0, 0) of the desktop size; its usable part is
  // all of it unless set (a panel takes the rest).
  void set_desktop_size(Size s) { desktop_ = s; }
  void set_usable_area(ScreenRect r) { usable_ = r; }
  // The frame a window manager would draw around a bordered window (none unless set).
  void set_window_frame(WindowFrame f) { frame_ = f; }
  // Milliseconds each idle pass sleeps (advances an installed FixedClock).
  void set_idle_sleep_ms(int ms) { idle_sleep_ms_ = ms; }

  const std::vector<WindowCall>& window_calls() const { return window_calls_; }
  bool has_window() const { return !window_calls_.empty(); }
  const WindowCall& window() const { return window_calls_.back(); }
  const Bitmap& last_image() const { return last_image_; }
  int present_count() const { return presents_; }
  int idle_count() const { return idles_; }
  bool text_input_active() const { return text_input_; }
  struct Area {
    int x = 0, y = 0, w = 0, h = 0;
  };
  Area text_input_area() const { return text_input_area_; }
  bool quit_requested() const { return quit_; }

  RecordingSoundDevice& recorded_sound() { return sound_; }
  RecordingMusicDevice& recorded_music() { return music_; }

 private:
  struct Idle {
    int passes;
  };
  struct Close {};
  using Step = std::variant<KeyEvent, MouseEvent, std::string, Close, Idle, std::function<void()>>;

  void pass(AppHandler& app);
  bool ask_in_box(const std::string& title, const std::string& text, const YesNoCaptions& captions);

  std::deque<Step> script_;
  std::deque<bool> answers_;
  std::vector<Question> questions_;
  std::vector<WindowCall> window_calls_;
  Bitmap last_image_;
  Size desktop_{1920, 1080};
  ScreenRect usable_;  // empty: the whole screen
  WindowFrame frame_;
  RecordingSoundDevice sound_;
  RecordingMusicDevice music_;
  int idle_sleep_ms_ = 1;
  int presents_ = 0, idles_ = 0;
  bool quit_ = false, text_input_ = false;
  Area text_input_area_;
};
