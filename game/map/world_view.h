#pragma once
// The world view: the map image blitted for the camera and zoom, the per-frame
// layers of every subsystem over it, and the camera and zoom easing.

#include "game/core/view.h"

// The view's own state with its start values.
struct WorldViewState {
  int book_redraw = 0;  // the Books page must be redrawn
  // Drag scrolling: a drag is in progress, and the camera target when it began.
  int drag_scroll = 0;
  int drag_x0 = 0, drag_y0 = 0;
};
extern WorldViewState world_view;

inline int& book_redraw = world_view.book_redraw;
inline int& drag_scroll = world_view.drag_scroll;
inline int& drag_x0 = world_view.drag_x0;
inline int& drag_y0 = world_view.drag_y0;

// One frame of the world view into the back buffer.
// The map image for the camera into the back buffer (the shrunken copy below 1:1).
void blit_map();

// Canvas pixel of the centre of a cell column or row.
int cell_canvas_x(int cx);
int cell_canvas_y(int cy);

// ORs the glow overlay bak onto the back buffer; its black pixels change nothing.
void combine_overlay();
// One frame of camera and zoom easing (the composer's camera step).
void ease_camera_and_zoom();
// Keeps the camera target within a third of the view of the island.
void clamp_camera_target();

// 1 when on screen, else -1.
int is_man_on_screen(int i);
int is_thing_on_screen(int i);
int is_thing_kind_on_screen(int k);
// 1 when a live thing of item kind k exists, else -1.
int has_thing_of_kind(int k);
