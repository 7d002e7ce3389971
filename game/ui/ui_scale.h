#pragma once
// Sizes of window-level drawing by screen mode.

int scale_ui_by_2(int v);   // window pixels: up to twice the 800 x 480 size
int scale_ui_by_14(int v);  // font sizes: up to 1.4 times
