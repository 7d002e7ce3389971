#pragma once
// Sizes at window resolution. Menus, panels and windows are laid out in units of
// an 800 x 480 window and scaled by the screen mode or the window width.
#include <string>
#include <string_view>
#include <vector>

struct FontSpec;

// mode 0: v; 1: 2v; 2: 1.5v; 3 and 4: 2v (truncated). Window pixels.
int scale_ui_by_2(int v);
// mode 0: v; 1: 1.75v; 2: 1.4v; 3 and 4: 1.75v. Font sizes of the menus and panels.
int scale_ui_by_175(int v);
// mode 0: v; 1: 1.4v; 2: 1.2v; 3 and 4: 1.4v.
int scale_ui_by_14(int v);
// v + 2 in modes 1, 3 and 4; v + 1 in mode 2; v in mode 0.
int scale_ui_offset(int v);
// By the window width class: up to 800 v; 801..1599 1.5v; from 1600 2v.
int scale_by_window_width(int v);

// The mouse in window pixels, from its canvas position, by screen mode.
int mouse_window_x();
int mouse_window_y();

// Writes text on the window image at (scale_ui_by_175 of x, of y) with the window
// canvas's current font.
void draw_text_scaled(int x, int y, std::string_view text);

// The picture variant of small pictures on panels and pages: half size in mode 0,
// x0.8 in mode 2, as stored otherwise.
int small_picture_variant();
// The picture variant of full pictures on panels: as stored in mode 0, x1.25 in
// mode 2, x1.5 otherwise.
int large_picture_variant();
// The picture variant of window-sized icons and panel frames: as stored in mode 0,
// variant 10 in mode 2, variant 9 otherwise.
int window_picture_variant();

// Text word-wrapped to `width` pixels in `font`, kept by text, font and width:
// panels and menus drawn every frame wrap each description once.
const std::vector<std::string>& wrapped_cached(const std::string& text, const FontSpec& font, int width);
