#pragma once
// The map cursor: the cell under the mouse, the preview of the armed map tool,
// whether a placement there is allowed, and the map actions no other handler
// takes (rectangles, gather orders, spreading seeds). update_map_cursor itself is
// declared with the world view's layers (game/ui/world_layers.h).

// The cell rectangle (inclusive) that waits for the destroy confirmation menu.
extern int destroy_x1, destroy_x2, destroy_y1, destroy_y2;

// Applies the tool `kind` (the destroy tool) to every cell of the rectangle
// (inclusive), for no building, as a released drag does: the rectangle's size
// counts against the gather-mark limit; then redraws it grown by one cell.
void apply_tool_to_rect(int kind, int x1, int y1, int x2, int y2);

// True when `kind` may be placed with its top-left cell at (x, y) by the
// footprint rules of the placement preview.
bool placement_allowed(int kind, int x, int y);

// Outline on the glow overlay, in blinking green, the bridge run through cell
// (x, y): across (ground chip 7) for the row, down (chip 8) for the column.
void draw_row_highlight(int x, int y);
void draw_column_highlight(int x, int y);

// Forgets the cached open-water answers (a test or a new island).
void forget_open_water_cache();
