#pragma once
// Applying a building kind or the destroy tool to one map cell.

// Kind `kind` for building o (made by add_obj; -1 for the destroy tool) at cell (x, y).
void apply_tool_at(int kind, int o, int x, int y);

// Places the armed building kind sel_build with its top-left corner at cell
// (x, y), as a click in a build tool mode does.
void place_selected_kind(int x, int y);
