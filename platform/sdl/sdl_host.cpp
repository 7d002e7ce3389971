#include "platform/sdl/sdl_host.h"

#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/question_box.h"
#include "platform/window_position.h"

#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_keys.h"

namespace {

class SdlHost : public Host {
 public:
  SdlHost() = default;
  ~SdlHost() override;
  bool init();

  bool set_window(Size client, const std::string& caption, bool borderless) override;
  Size desktop_size() override;
  void present(const Bitmap& image) override;
  void run(AppHandler& app) override;
  void quit() override { quit_ = true; }
  bool ask_yes_no(const std::string& title, const std::string& text, const YesNoCaptions& captions) override;
  void start_text_input() override { SDL_StartTextInput(); }
  void stop_text_input() override { SDL_StopTextInput(); }
  void set_text_input_area(int x, int y, int w, int h) override;
  SoundDevice& sound() override { return *audio_.sound; }
  MusicDevice& music() override { return *audio_.music; }

 private:
  void handle(const SDL_Event& e, AppHandler& app);
  void handle_mouse_button(const SDL_MouseButtonEvent& b, AppHandler& app);
  void handle_mouse_motion(const SDL_MouseMotionEvent& m, AppHandler& app);
  bool image_point(int wx, int wy, int& ix, int& iy) const;
  bool show(const Bitmap& image);
  void render();
  // Hands one event to the question box; true when the window gets it afterwards.
  bool box_event(const SDL_Event& e, widgets::QuestionBox& box);
  int display_index() const;
  Display display() const;
  void await_frame(bool borderless);
  WindowFrame frame() const;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  Size texture_size_;
  Bitmap last_image_;  // the question box is drawn over it
  bool has_frame_ = false;
  SdlAudio audio_;
  unsigned held_buttons_ = 0;
  bool quit_ = false;
  bool video_ = false;
};

SdlHost::~SdlHost() {
  // Sounds end before the mixer closes, and the mixer before SDL itself.
  audio_.music.reset();
  audio_.sound.reset();
  audio_.mixer.reset();
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (video_) SDL_Quit();
}

bool SdlHost::init() {
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
  // The first click on an inactive window is a click like any other.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) < 0) return false;
  video_ = true;
  audio_ = open_sdl_audio();
  return true;
}

namespace {
// A GPU the renderer can use: a render node, or a card, under /dev/dri.
bool has_render_device() {
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec)) {
    const std::string name = e.path().filename().string();
    if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
  }
  return false;
}
}  // namespace

int SdlHost::display_index() const {
  int d = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
  return d < 0 ? 0 : d;
}

Display SdlHost::display() const {
  const int d = display_index();
  Display out;
  SDL_Rect r;
  if (SDL_GetDisplayBounds(d, &r) == 0) out.bounds = {r.x, r.y, r.w, r.h};
  // The usable part leaves out the desktop's panels; without one the whole display is usable.
  if (SDL_GetDisplayUsableBounds(d, &r) == 0) out.usable = {r.x, r.y, r.w, r.h};
  return out;
}

void SdlHost::await_frame(bool borderless) {
  // The window manager frames or unframes a window in its own time, and SDL hears
  // of the new frame through events; a move made before then lands off by the old
  // frame. Without a window manager no frame ever comes: wait a moment at most.
  constexpr Uint64 longest_wait_ms = 200;
  const Uint64 until = SDL_GetTicks64() + longest_wait_ms;
  for (;;) {
    SDL_PumpEvents();
    WindowFrame f;
    if (SDL_GetWindowBordersSize(window_, &f.top, &f.left, &f.bottom, &f.right) < 0) return;
    const bool framed = (f.top | f.left | f.bottom | f.right) != 0;
    if (framed != borderless || SDL_GetTicks64() >= until) return;
    SDL_Delay(5);
  }
}

WindowFrame SdlHost::frame() const {
  WindowFrame f;
  if (window_ && SDL_GetWindowBordersSize(window_, &f.top, &f.left, &f.bottom, &f.right) == 0 &&
      (f.top | f.left | f.bottom | f.right) != 0)
    return f;
  // Before the window manager has framed the window its frame is unknown: room
  // for a common title bar keeps it in reach.
  constexpr int assumed_title_bar = 32;
  return {0, assumed_title_bar, 0, 0};
}

Size SdlHost::desktop_size() {
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(display_index(), &mode) < 0) return {800, 600};
  return {mode.w, mode.h};
}

bool SdlHost::set_window(Size client, const std::string& caption, bool borderless) {
  if (client.w <= 0 || client.h <= 0) return false;
  if (!window_) {
    Uint32 flags = SDL_WINDOW_SHOWN | (borderless ? SDL_WINDOW_BORDERLESS : 0);
    const ScreenPoint at = window_position(client, borderless, display(), frame());
    window_ = SDL_CreateWindow(caption.c_str(), at.x, at.y, client.w, client.h, flags);
    if (!window_) return false;
    // Without a graphics device an OpenGL renderer runs in software: slow to make
    // and to feed. SDL's own software renderer copies into the window directly.
    const bool gpu = has_render_device();
    if (gpu) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    // The software renderer draws into the window's surface, which SDL would
    // otherwise back with an OpenGL texture (in software too): the plain X
    // image is cheaper to make and to present.
    if (!renderer_ && !gpu) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
      SDL_DestroyWindow(window_);
      window_ = nullptr;
      return false;
    }
    // SDL starts with text input on; only the edit fields want it.
    SDL_StopTextInput();
  } else {
    SDL_SetWindowTitle(window_, caption.c_str());
    SDL_SetWindowBordered(window_, borderless ? SDL_FALSE : SDL_TRUE);
    SDL_SetWindowSize(window_, client.w, client.h);
  }
  // Placed by the frame the window manager has now given it.
  await_frame(borderless);
  const ScreenPoint at = window_position(client, borderless, display(), frame());
  SDL_SetWindowPosition(window_, at.x, at.y);
  render();
  return true;
}

void SdlHost::present(const Bitmap& image) {
  if (!renderer_ || image.empty()) return;
  if (show(image)) last_image_ = image;
}

bool SdlHost::show(const Bitmap& image) {
  if (!texture_ || texture_size_.w != image.width() || texture_size_.h != image.height()) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_BGR24, SDL_TEXTUREACCESS_STREAMING, image.width(),
                                 image.height());
    if (!texture_) {
      texture_size_ = {};
      has_frame_ = false;
      return false;
    }
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    texture_size_ = {image.width(), image.height()};
  }
  if (SDL_UpdateTexture(texture_, nullptr, image.data(), static_cast<int>(image.stride())) < 0) return false;
  has_frame_ = true;
  render();
  return true;
}

void SdlHost::render() {
  if (!renderer_) return;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (has_frame_ && texture_) {
    Size out;
    SDL_GetRendererOutputSize(renderer_, &out.w, &out.h);
    const ImagePlacement p = place_image(out, texture_size_);
    const SDL_Rect dst{p.x, p.y, p.w, p.h};
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
  }
  SDL_RenderPresent(renderer_);
}

bool SdlHost::image_point(int wx, int wy, int& ix, int& iy) const {
  Size client;
  SDL_GetWindowSize(window_, &client.w, &client.h);
  // Before the first picture the window image is the client area itself.
  const Size image = has_frame_ ? texture_size_ : client;
  window_to_image(place_image(client, image), image, wx, wy, ix, iy);
  return ix >= 0 && iy >= 0 && ix < image.w && iy < image.h;
}

void SdlHost::set_text_input_area(int x, int y, int w, int h) {
  if (!window_) return;
  Size client;
  SDL_GetWindowSize(window_, &client.w, &client.h);
  const Size image = has_frame_ ? texture_size_ : client;
  const ImagePlacement p = place_image(client, image);
  if (image.w <= 0 || image.h <= 0 || p.w <= 0 || p.h <= 0) return;
  SDL_Rect r{p.x + x * p.w / image.w, p.y + y * p.h / image.h, w * p.w / image.w, h * p.h / image.h};
  SDL_SetTextInputRect(&r);
}

void SdlHost::handle_mouse_button(const SDL_MouseButtonEvent& b, AppHandler& app) {
  if (b.which == SDL_TOUCH_MOUSEID || !window_) return;
  MouseEvent m;
  switch (b.button) {
    case SDL_BUTTON_LEFT: m.button = MouseButton::Left; break;
    case SDL_BUTTON_RIGHT: m.button = MouseButton::Right; break;
    case SDL_BUTTON_MIDDLE: m.button = MouseButton::Middle; break;
    default: return;
  }
  const unsigned bit = 1u << static_cast<unsigned>(m.button);
  const bool inside = image_point(b.x, b.y, m.x, m.y);
  m.mods = mods_from_sdl(static_cast<Uint16>(SDL_GetModState()));
  if (b.type == SDL_MOUSEBUTTONDOWN) {
    if (!inside) return;  // a press on the border around a centred picture
    m.kind = MouseEvent::Down;
    held_buttons_ |= bit;
    SDL_CaptureMouse(SDL_TRUE);
  } else {
    // A release reaches the picture that saw the press, wherever the pointer went.
    if (!(held_buttons_ & bit)) return;
    m.kind = MouseEvent::Up;
    held_buttons_ &= ~bit;
    if (!held_buttons_) SDL_CaptureMouse(SDL_FALSE);
  }
  app.on_mouse(m);
}

void SdlHost::handle_mouse_motion(const SDL_MouseMotionEvent& mm, AppHandler& app) {
  if (mm.which == SDL_TOUCH_MOUSEID || !window_) return;
  MouseEvent m;
  m.kind = MouseEvent::Move;
  const bool inside = image_point(mm.x, mm.y, m.x, m.y);
  if (!inside && !held_buttons_) return;
  if (mm.state & SDL_BUTTON_LMASK)
    m.button = MouseButton::Left;
  else if (mm.state & SDL_BUTTON_RMASK)
    m.button = MouseButton::Right;
  else if (mm.state & SDL_BUTTON_MMASK)
    m.button = MouseButton::Middle;
  m.mods = mods_from_sdl(static_cast<Uint16>(SDL_GetModState()));
  app.on_mouse(m);
}

void SdlHost::handle(const SDL_Event& e, AppHandler& app) {
  switch (e.type) {
    case SDL_QUIT:
      if (app.on_close_request()) quit_ = true;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      KeyEvent k;
      k.vk = vk_from_scancode(e.key.keysym.scancode);
      if (!k.vk) break;
      k.down = e.type == SDL_KEYDOWN;
      k.repeat = k.down && e.key.repeat != 0;
      k.mods = mods_from_sdl(e.key.keysym.mod);
      app.on_key(k);
      break;
    }
    case SDL_TEXTINPUT:
      app.on_text_input(std::string(e.text.text, strnlen(e.text.text, sizeof(e.text.text))));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      handle_mouse_button(e.button, app);
      break;
    case SDL_MOUSEMOTION:
      handle_mouse_motion(e.motion, app);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) render();
      break;
    default:
      break;
  }
}

void SdlHost::run(AppHandler& app) {
  quit_ = false;
  while (!quit_) {
    SDL_Event e;
    while (!quit_ && SDL_PollEvent(&e)) handle(e, app);
    if (quit_) break;
    // The game sleeps a millisecond in its idle handler; a handler that returns
    // at once (a halted game) gets that sleep here, so the loop never spins,
    // and a running game is polled every millisecond, not every two.
    const Uint64 start = SDL_GetPerformanceCounter();
    app.on_idle();
    if (SDL_GetPerformanceCounter() - start < SDL_GetPerformanceFrequency() / 2000) SDL_Delay(1);
  }
}

bool SdlHost::box_event(const SDL_Event& e, widgets::QuestionBox& box) {
  switch (e.type) {
    case SDL_QUIT:
      box.close_request();
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      KeyEvent k;
      k.vk = vk_from_scancode(e.key.keysym.scancode);
      k.down = e.type == SDL_KEYDOWN;
      k.repeat = k.down && e.key.repeat != 0;
      k.mods = mods_from_sdl(e.key.keysym.mod);
      return box.key(k);
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const SDL_MouseButtonEvent& b = e.button;
      if (b.which == SDL_TOUCH_MOUSEID) return false;
      MouseEvent m;
      switch (b.button) {
        case SDL_BUTTON_LEFT: m.button = MouseButton::Left; break;
        case SDL_BUTTON_RIGHT: m.button = MouseButton::Right; break;
        case SDL_BUTTON_MIDDLE: m.button = MouseButton::Middle; break;
        default: return false;
      }
      const bool inside = image_point(b.x, b.y, m.x, m.y);
      m.kind = e.type == SDL_MOUSEBUTTONDOWN ? MouseEvent::Down : MouseEvent::Up;
      if (m.kind == MouseEvent::Down && !inside) return false;
      return box.mouse(m);
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      MouseEvent m;
      m.kind = MouseEvent::Move;
      image_point(e.motion.x, e.motion.y, m.x, m.y);
      return box.mouse(m);
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) render();
      return false;
    default:
      // Typed text and the rest have no place in the box.
      return false;
  }
}

bool SdlHost::ask_yes_no(const std::string& title, const std::string& text, const YesNoCaptions& captions) {
  // Without a real display nobody could answer; without a picture there is no window to draw on.
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool no_display =
      !driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0;
  if (no_display || !window_ || !renderer_ || last_image_.empty()) {
    report_question_refused(text);
    return false;
  }
  widgets::QuestionBox box(last_image_, title, text, captions);
  std::vector<SDL_Event> hand_back;
  auto pump = [&] {
    SDL_Event e;
    while (!box.answered() && SDL_PollEvent(&e))
      if (box_event(e, box)) hand_back.push_back(e);
    return true;
  };
  const bool yes = widgets::run_question_box(box, pump, [this](const Bitmap& b) { show(b); });
  show(last_image_);
  // Releases and a close request go on to the window, which handles them as ever.
  for (SDL_Event& e : hand_back) SDL_PushEvent(&e);
  return yes;
}

}  // namespace

std::unique_ptr<Host> make_sdl_host() {
  auto host = std::make_unique<SdlHost>();
  if (!host->init()) return nullptr;
  return host;
}
