#include "platform/sdl/sdl_host.h"

#include <SDL.h>

#include <cstring>
#include <string>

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
  bool ask_yes_no(const std::string& title, const std::string& text) override;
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
  void render();
  int display_index() const;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  Size texture_size_;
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

int SdlHost::display_index() const {
  int d = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
  return d < 0 ? 0 : d;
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
    window_ = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, client.w,
                               client.h, flags);
    if (!window_) return false;
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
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
  const int d = display_index();
  SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(d), SDL_WINDOWPOS_CENTERED_DISPLAY(d));
  render();
  return true;
}

void SdlHost::present(const Bitmap& image) {
  if (!renderer_ || image.empty()) return;
  if (!texture_ || texture_size_.w != image.width() || texture_size_.h != image.height()) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_BGR24, SDL_TEXTUREACCESS_STREAMING, image.width(),
                                 image.height());
    if (!texture_) {
      texture_size_ = {};
      has_frame_ = false;
      return;
    }
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    texture_size_ = {image.width(), image.height()};
  }
  if (SDL_UpdateTexture(texture_, nullptr, image.data(), static_cast<int>(image.stride())) < 0) return;
  has_frame_ = true;
  render();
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
    SDL_Delay(1);
    app.on_idle();
  }
}

bool SdlHost::ask_yes_no(const std::string& title, const std::string& text) {
  // Without a real display there is nobody to ask.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0) return false;
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
  };
  SDL_MessageBoxData box{};
  box.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
  box.window = window_;
  box.title = title.c_str();
  box.message = text.c_str();
  box.numbuttons = 2;
  box.buttons = buttons;
  int pressed = 0;
  if (SDL_ShowMessageBox(&box, &pressed) < 0) return false;
  // The box swallowed the release of whatever button the player held.
  held_buttons_ = 0;
  SDL_CaptureMouse(SDL_FALSE);
  return pressed == 1;
}

}  // namespace

std::unique_ptr<Host> make_sdl_host() {
  auto host = std::make_unique<SdlHost>();
  if (!host->init()) return nullptr;
  return host;
}
