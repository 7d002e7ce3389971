#pragma once
// Interface layers the world view runs inside its frame, in its fixed order.

void draw_book();             // redraws the Books page while asked
void update_map_cursor();     // cell under the mouse, placement preview, map clicks
void update_gather_points();  // gather marks and their gatherers
void draw_man_marks();        // the selected islander's markers
void draw_obj_marks();        // building status icons and gauges
void draw_debug_info();       // developer lines
void draw_editor_info();      // chip-editor header

// What tobj.gauge asks draw_obj_marks to show on a building for one frame.
namespace gauge_asked {
constexpr int none = 0;
constexpr int food = 1;
constexpr int fuel = 2;
constexpr int stock = 3;
constexpr int env = 4;
}  // namespace gauge_asked
