#pragma once
// The map tools: what a click on the map does while `tool_active` is set,
// chosen by `tool_mode`. The menus arm them, the map cursor previews them and
// the click dispatcher or the cursor carries them out.

namespace map_tool {
constexpr int apply_kind = 0;  // apply `sel_build` at the cell (HUMAN: an islander); also no tool
constexpr int place_house = 1;
constexpr int place_field = 2;
constexpr int place_center = 3;
constexpr int destroy = 4;  // destroy by rectangle
constexpr int gather_wood = 5;
constexpr int gather_stone = 6;
constexpr int gather_herbs = 7;
constexpr int gather_mushrooms = 8;
constexpr int gather_grass = 9;
constexpr int place_factory = 10;
constexpr int put_deer = 11;
constexpr int bury = 12;
constexpr int place_event = 13;
constexpr int place_public = 14;
constexpr int gather_all = 16;
constexpr int spread_item = 19;  // a map item (seeds) over an area
constexpr int plant_tree = 20;
constexpr int put_item = 21;
constexpr int balloon_origin = 30;       // balloon transport: the storage goods leave
constexpr int balloon_destination = 31;  // balloon transport: the storage they go to

}  // namespace map_tool
