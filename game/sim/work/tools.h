#pragma once
// Applying a building kind or the destroy tool to one map cell.

// Kind `kind` for building o (made by add_obj; -1 for the destroy tool) at cell (x, y).
void apply_tool_at(int kind, int o, int x, int y);

// Creates a building site of `kind` over its footprint at (x, y) and applies the
// kind to every footprint cell, column by column; the slot, or -1 when none was free.
int place_kind_at(int kind, int x, int y);

// A ready-made building of `kind` with its top-left cell at (x, y), finished at once
// (stage 3); nothing when no building slot is free.
void place_finished_obj(int kind, int x, int y);

// Places the armed building kind sel_build with its top-left corner at cell
// (x, y), as a click in a build tool mode does.
void place_selected_kind(int x, int y);

// The destroy tool marks trees, rocks and plants for gathering only in small
// rectangles and up to a number of marks: the cells of the rectangle being
// applied, and the marks counted by the gather-mark overlay plus those set since.
extern int gather_area;
extern int gather_mark_count;
inline int& destroy_drag_area = gather_area;
