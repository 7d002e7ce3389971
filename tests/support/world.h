#pragma once
// The world every test and benchmark starts from, and the few calls that put an
// island together: a ground, cells drawn from text, buildings, islanders and
// things. Pure memory: nothing here reads or writes files.
#include <cstdint>
#include <string>
#include <vector>

struct tbuild;
struct truin;

// The seed reset_world gives the generator.
constexpr uint32_t default_test_seed = 1;

// Everything back to a fresh island in memory:
// - the islander, thing, building, ruin and treasure tables empty;
// - the map blank, then `ground` (see draw_cell) over the game area and the ring
//   of margin cells around it; the chip attributes of the legend;
// - every subsystem's state back to its start values (reset_game_state): `my`
//   at its defaults (English), nothing selected, no tool, no menu, the census,
//   island list, requests, weather, banner, world view, chip editor, sound slots
//   and picture caches as at start-up, the message log empty;
// - the catalogues filled for that state: buildings and items, jobs and costume
//   styles, ruins; the challenge and achievement tables empty (the window's
//   start-up fills them; init_challenge_table / init_achieve_table otherwise);
//   the name lists filled with synthetic names (see fill_test_name_lists);
// - rng() seeded with `seed`, no scripted draws left.
void reset_world(char ground = '.', uint32_t seed = default_test_seed);

// Blanks every cell and lays `ground` over the game area and the margin ring
// (-1..200 x -1..120); sets the legend's chip attributes.
void reset_map(char ground = '.');

// One cell by the legend:
//   '.' land            '~' sea             '#' rock (land, upper chip 29)
//   'T' tree (chip2 9)  'o' ore (chip2 10)  'f' field ground (chip 6)
//   '=' road (chip 3)   'p' paved road (29) 'b' bridge, across (chip 7)
//   'B' bridge, down (chip 8)               's' shore sand (chip 12)
//   'F' flower bed (chip 4)
// Sea, field ground, trees, rock and ore block walking (set_legend_chip_attrs).
// Throws std::invalid_argument for any other character.
void draw_cell(int x, int y, char ch);

// Draws rows of legend characters with the first row's first character at cell
// (ox, oy). A space leaves its cell as it is.
void load_ascii_map(const std::vector<std::string>& rows, int ox = 0, int oy = 0);

// Passability of the chips the legend uses, as the game's chip list sets them:
// sea and field ground, trees, rock and ore block; the rest is open.
void set_legend_chip_attrs();

// name.dat and name2.dat stand-ins ("M<k>,男<k>", "F<k>,女<k>") and character
// texts ("text <k>", "人物<k>") for k = 0..999.
void fill_test_name_lists();

// A building of `kind` with its top-left cell at (x, y).
struct BuildingOptions {
  int slot = 0;          // 0: the lowest free slot, as the game picks one
  bool finished = true;  // false: a site under construction (stage 0, done 0)
  // The footprint and solidity change the kind's catalogue entry (every building
  // of the kind reads them there; reset_world fills the catalogue again), except
  // that a kind laid by dragging (roads) keeps its footprint in the building.
  // 0 / -1: as the catalogue has it; a kind without a footprint is 1 x 1.
  int xw = 0, yw = 0;
  int solid = -1;  // 1: blocks walking
  bool mark_cells = true;  // false: a building its cells forgot (repair tests)
};
// Fills the record (name as the game gives it, footprint, centre, stage) and
// marks its cells' `flug`. Does not draw: call redraw_obj_cells or redraw_map
// where the map image matters. Returns the slot. A kind, home, workplace or
// item outside its table (kind_named's -1, say) throws std::invalid_argument.
int place_building(int kind, int x, int y, const BuildingOptions& options = {});

// An islander standing still at the centre of cell (cx, cy), fed and rested.
struct ManOptions {
  int slot = 0;  // 0: the highest free slot, as the game picks one
  int age = 20;
  int sex = 0;  // 0 male, 1 female
  int job = 0;
  int home = 0;  // a building: he lives there and takes a free member place
  int work = 0;  // a building: his workplace (`target`)
  std::string name = "";  // empty: "M<slot>" / "F<slot>" with the Japanese "男<slot>" / "女<slot>"
};
int place_man(int cx, int cy, const ManOptions& options = {});

// Islander m takes the first free member place of building b (a worker's, say:
// `work` alone only sets his workplace).
void take_member_place(int b, int m);

// A thing of item kind `item` lying at the centre of cell (cx, cy) in the lowest
// free slot (no scatter, no random draw). Returns the slot.
int place_thing(int item, int cx, int cy);

// Ruin `slot` dug up (found, placed) with its top-left cell at (x, y); its name
// stays the catalogue's (one is given where the catalogue has none). Returns it.
struct RuinOptions {
  int xw = 1, yw = 1;
  int effect = 0;  // 0 environment, 1 fertility, 2 fish catch
  int power = 0;
  int radius = 0;
  bool mark_cells = false;  // true: the cells under it record the slot in `ruin`
};
truin& place_ruin(int slot, int x, int y, const RuinOptions& options = {});

// Kind `kind` emptied, for a test that describes a kind of its own (only the
// fields it sets); reset_world fills the catalogue again.
tbuild& blank_kind(int kind);

// The building kind whose English catalogue name is `name` (hidden kinds
// included), the item kind likewise; -1 when none.
int kind_named(const std::string& name);
int item_named(const std::string& name);

// The English captions of the entries the open menu has laid out, in index order.
std::vector<std::string> shown_menu_captions();

// The camera settled on cell (cx, cy) at `zoom` (cell size in canvas pixels), as
// the world view leaves it once the easing is done.
void place_camera(int cx, int cy, int zoom);

// The back buffer, its two overlays and the map image at their game sizes, as
// the window makes them at start-up, for tests that draw without a window.
void make_canvases();
