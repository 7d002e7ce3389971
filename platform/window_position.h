#pragma once
// Where the main window goes on the screen. Both hosts use it, so a test sees the
// position the real window gets.
#include "platform/host.h"

// A rectangle of the screen, in screen pixels (a second display starts at an offset).
struct ScreenRect {
  int x = 0, y = 0, w = 0, h = 0;
};

// A display: all of it, and the part the desktop's panels and docks leave free.
struct Display {
  ScreenRect bounds, usable;
};

// The frame the window manager draws around a bordered window's client area.
struct WindowFrame {
  int left = 0, top = 0, right = 0, bottom = 0;
};

struct ScreenPoint {
  int x = 0, y = 0;
};

// Top-left of the client area. A bordered window is centred in the usable part of
// the display, but its frame never starts above or left of that part, so the title
// bar stays in reach however large the window (the right and bottom then run off
// the screen). A borderless (screen-sized) window is centred on the whole display,
// never starting before its top-left.
ScreenPoint window_position(Size client, bool borderless, const Display& display, const WindowFrame& frame);
