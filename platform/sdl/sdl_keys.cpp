/*
 * Turns SDL keyboard input into the game's virtual-key codes and modifier bits, and relates window
 * pixels to the scaled, centred window image. place_image works out where the image lands in the
 * client area, and window_to_image undoes that placement, so a pointer position in window pixels
 * becomes an image pixel that may lie outside the image.
 */
#include "platform/sdl/sdl_keys.h"

#include <cmath>

int vk_from_scancode(SDL_Scancode sc) {
  // SDL numbers A..Z, 1..9, F1..F12 and keypad 1..9 as unbroken runs, so an offset from the first
  // scancode gives the code. The F-key and keypad lines also expect the vk codes to run in the
  // same order.
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return 'A' + (sc - SDL_SCANCODE_A);
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return '1' + (sc - SDL_SCANCODE_1);
  if (sc == SDL_SCANCODE_0) return '0';
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return vk::F1 + (sc - SDL_SCANCODE_F1);
  if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) return vk::Numpad1 + (sc - SDL_SCANCODE_KP_1);
  switch (sc) {
    case SDL_SCANCODE_KP_0: return vk::Numpad0;
    case SDL_SCANCODE_BACKSPACE: return vk::Back;
    case SDL_SCANCODE_TAB: return vk::Tab;
    // Both Enter keys give Return, and left and right Shift or Ctrl fold into one code each.
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return vk::Return;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT: return vk::Shift;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL: return vk::Control;
    case SDL_SCANCODE_ESCAPE: return vk::Escape;
    case SDL_SCANCODE_SPACE: return vk::Space;
    case SDL_SCANCODE_PAGEUP: return vk::Prior;
    case SDL_SCANCODE_PAGEDOWN: return vk::Next;
    case SDL_SCANCODE_END: return vk::End;
    case SDL_SCANCODE_HOME: return vk::Home;
    case SDL_SCANCODE_LEFT: return vk::Left;
    case SDL_SCANCODE_UP: return vk::Up;
    case SDL_SCANCODE_RIGHT: return vk::Right;
    case SDL_SCANCODE_DOWN: return vk::Down;
    case SDL_SCANCODE_DELETE: return vk::Delete;
    case SDL_SCANCODE_COMMA: return vk::OemComma;
    case SDL_SCANCODE_PERIOD: return vk::OemPeriod;
    case SDL_SCANCODE_LEFTBRACKET: return vk::OemOpenBracket;
    case SDL_SCANCODE_RIGHTBRACKET: return vk::OemCloseBracket;
    default: return 0;
  }
}

unsigned mods_from_sdl(Uint16 m) {
  unsigned out = 0;
  // KMOD_SHIFT, KMOD_CTRL and KMOD_ALT each cover both sides. Other SDL modifiers, such as Caps
  // Lock, are dropped.
  if (m & KMOD_SHIFT) out |= ModShift;
  if (m & KMOD_CTRL) out |= ModCtrl;
  if (m & KMOD_ALT) out |= ModAlt;
  return out;
}

ImagePlacement place_image(Size client, Size image) {
  // An all-zero placement tells window_to_image to pass coordinates through unchanged.
  if (client.w <= 0 || client.h <= 0 || image.w <= 0 || image.h <= 0) return {};
  if (client.w == image.w && client.h == image.h) return {0, 0, image.w, image.h};
  // Scale by the tighter side; compare cross products to stay exact.
  int w, h;
  // The products are taken in long long so large sizes cannot overflow int. For example, an
  // 800x600 client with a 640x400 image gives 320000 <= 384000, so the width limits: w 800, h 500,
  // y (600-500+1)/2 = 50.
  if (static_cast<long long>(client.w) * image.h <= static_cast<long long>(client.h) * image.w) {
    w = client.w;
    h = static_cast<int>(static_cast<long long>(image.h) * client.w / image.w);
  } else {
    h = client.h;
    w = static_cast<int>(static_cast<long long>(image.w) * client.h / image.h);
  }
  // Odd leftovers go to the left/top margin: a 1799-wide picture on a 1920 screen starts at 61.
  return {(client.w - w + 1) / 2, (client.h - h + 1) / 2, w, h};
}

void window_to_image(const ImagePlacement& p, Size image, int wx, int wy, int& ix, int& iy) {
  if (p.w <= 0 || p.h <= 0) {
    ix = wx;
    iy = wy;
    return;
  }
  // For example, with placement x 50, w 800 and an image 640 wide, window x 450 maps to
  // 400*640/800 = 320. Window x 49 gives -640/800, which truncation would make 0 and flooring
  // makes -1, outside the image.
  auto map = [](int v, int origin, int span, int size) {
    long long d = static_cast<long long>(v - origin) * size;
    // Floor division so pixels left of the picture map below 0.
    long long q = d / span;
    if (d % span != 0 && d < 0) --q;
    return static_cast<int>(q);
  };
  ix = map(wx, p.x, p.w, image.w);
  iy = map(wy, p.y, p.h, image.h);
}
