#pragma once
// The window, input and idle loop the game runs in. platform/sdl implements it on
// SDL2; platform/headless scripts it for tests. Game code sees only this interface.
#include <functional>
#include <string>
#include <utility>

#include "platform/audio.h"
#include "platform/bitmap.h"

// Windows virtual-key codes, which the game's key handlers compare against.
namespace vk {
constexpr int Back = 0x08, Tab = 0x09, Return = 0x0D, Shift = 0x10, Control = 0x11, Escape = 0x1B,
              Space = 0x20, Prior = 0x21 /*Page Up*/, Next = 0x22 /*Page Down*/, End = 0x23, Home = 0x24,
              Left = 0x25, Up = 0x26, Right = 0x27, Down = 0x28, Delete = 0x2E,
              Numpad0 = 0x60, Numpad1 = 0x61, Numpad2 = 0x62, Numpad3 = 0x63, Numpad4 = 0x64,
              F1 = 0x70, F2 = 0x71, F3 = 0x72, F4 = 0x73, F5 = 0x74, F12 = 0x7B,
              OemComma = 0xBC, OemPeriod = 0xBE, OemOpenBracket = 0xDB /*[*/, OemCloseBracket = 0xDD /*]*/;
// Letters and digits are their ASCII upper-case codes ('A'..'Z', '0'..'9').
}  // namespace vk

enum KeyMod : unsigned { ModShift = 1, ModCtrl = 2, ModAlt = 4 };

struct KeyEvent {
  int vk = 0;
  bool down = true;
  unsigned mods = 0;
  bool repeat = false;  // a held key's automatic repeat (down events only)
};

enum class MouseButton { Left, Right, Middle };

struct MouseEvent {
  enum Kind { Down, Move, Up } kind = Move;
  MouseButton button = MouseButton::Left;
  int x = 0, y = 0;  // pixels of the window image
  unsigned mods = 0;
};

struct Size {
  int w = 0, h = 0;
};

// The buttons of a Yes/No question, in the game's language.
struct YesNoCaptions {
  std::string yes = "Yes", no = "No";
};

// What the game provides to the host.
class AppHandler {
 public:
  virtual ~AppHandler() = default;
  virtual void on_idle() = 0;  // called after every event pump (about every 1 ms)
  virtual void on_key(const KeyEvent&) {}
  virtual void on_mouse(const MouseEvent&) {}
  virtual void on_text_input(const std::string& /*utf8*/) {}
  // Close button / window manager request. Return true to let the loop end.
  virtual bool on_close_request() { return true; }
};

class Host {
 public:
  virtual ~Host() = default;
  // Creates or reshapes the main window. client = size of the window image.
  // borderless: a screen-sized window without decoration (full-screen mode).
  virtual bool set_window(Size client, const std::string& caption, bool borderless) = 0;
  virtual Size desktop_size() = 0;
  // Shows the window image, scaled (nearest) to the client area.
  virtual void present(const Bitmap& image) = 0;
  // Pumps events and calls on_idle until quit() or an accepted close request.
  virtual void run(AppHandler& app) = 0;
  virtual void quit() = 0;
  // A modal Yes/No box drawn over the window image; true = Yes. It runs its own
  // loop until answered, so the game's idle pass does not run meanwhile. Where no
  // box can be shown (no window) the answer is No and the refusal is reported.
  virtual bool ask_yes_no(const std::string& title, const std::string& text, const YesNoCaptions& captions) = 0;
  // Text input (IME) on/off for the edit widget.
  virtual void start_text_input() = 0;
  virtual void stop_text_input() = 0;
  // Where the edit being typed into lies (window-image pixels), so the input
  // method shows its candidate list beside it.
  virtual void set_text_input_area(int /*x*/, int /*y*/, int /*w*/, int /*h*/) {}
  virtual SoundDevice& sound() = 0;
  virtual MusicDevice& music() = 0;

  // Who hears of a question that could not be shown (the host answered it No).
  void set_question_refused(std::function<void(const std::string& text)> report) {
    question_refused_ = std::move(report);
  }

 protected:
  void report_question_refused(const std::string& text) const {
    if (question_refused_) question_refused_(text);
  }

 private:
  std::function<void(const std::string&)> question_refused_;
};
