#pragma once
// Where the status bar keeps its Ark counter (canvas pixels); the Ark popup starts there.
extern int ark_icon_x, ark_icon_y;
