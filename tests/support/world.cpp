/*
 * Builds small, repeatable worlds for tests. reset_world clears the game state, paints the whole
 * map with one ground character, refills the catalogues and name lists, and seeds the random
 * source. Maps are drawn from ASCII rows through the single legend in draw_cell. The place_
 * functions fill a table slot directly with just enough fields for the record to count as live,
 * tying home membership by hand. place_camera, make_canvases and shown_menu_captions set up or
 * read the view and the menus.
 */
#include "tests/support/world.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/core/core.h"
#include "game/core/resets.h"
#include "game/map/cells.h"
#include "game/map/chip_attr.h"
#include "game/map/chips.h"
#include "game/map/world_view.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/ui/menus/menu.h"
#include "game/ui/menus/refresh.h"
#include "platform/random.h"
#include "platform/table.h"

namespace {

void fill_catalogues_for_the_world() {
  build_table.reset_all();  // also the menu builder's marks, which a fill keeps
  item_table.reset_all();
  init_job_data();
  init_build_item_tables();
  init_ruin_table();
}

// The first unnamed slot from 1, or -1 when all are taken, which place_building turns into
// out_of_range.
int lowest_free_building() {
  for (int i = 1; i <= obj.last; ++i)
    if (obj[i].name.empty()) return i;
  return -1;
}

// Searches from the top, so placed islanders fill the table downward from man.last.
int highest_free_islander() {
  for (int i = man.last; i >= 1; --i)
    if (man[i].name.empty()) return i;
  return -1;
}

}  // namespace

// Every other chip goes back to its default attributes; only these get tuuka 1.
void set_legend_chip_attrs() {
  chip_attr.reset_all();
  chip2_attr.reset_all();
  chip_attr[ground_chip::sea].tuuka = 1;
  chip_attr[ground_chip::field].tuuka = 1;
  chip2_attr[upper_chip::tree].tuuka = 1;
  chip2_attr[upper_chip::iron_ore].tuuka = 1;
  chip2_attr[upper_chip::tree2].tuuka = 1;
  chip2_attr[upper_chip::rock].tuuka = 1;
}

// The ground is land unless ch names another ground; '#', 'T' and 'o' keep land and set an upper
// chip over it. Any other character, a space included, throws and names it.
void draw_cell(int x, int y, char ch) {
  int chip = ground_chip::land, chip2 = 0;
  switch (ch) {
    case '.': break;
    case '~': chip = ground_chip::sea; break;
    case '#': chip2 = upper_chip::rock; break;
    case 'T': chip2 = upper_chip::tree; break;
    case 'o': chip2 = upper_chip::iron_ore; break;
    case 'f': chip = ground_chip::field; break;
    case '=': chip = ground_chip::road; break;
    case 'p': chip = ground_chip::paved_road; break;
    case 'b': chip = ground_chip::bridge_row; break;
    case 'B': chip = ground_chip::bridge_column; break;
    case 's': chip = ground_chip::shore; break;
    case 'F': chip = ground_chip::flower_bed; break;
    default: throw std::invalid_argument(std::string("no map legend for '") + ch + "'");
  }
  // Only chip and chip2 change; flug, ruin and the cell's other fields keep their values.
  tcell& c = map_d[x][y];
  c.chip = chip;
  c.chip2 = chip2;
}

// Rows run down in y and characters across in x, from ox, oy. A space leaves its cell untouched,
// and there is no bounds check here.
void load_ascii_map(const std::vector<std::string>& rows, int ox, int oy) {
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c)
      if (rows[r][c] != ' ') draw_cell(ox + static_cast<int>(c), oy + static_cast<int>(r), rows[r][c]);
}

// Paints one cell past every edge, -1 through map_cols and map_rows, so the border ring gets the
// ground as well.
void reset_map(char ground) {
  map_d.reset_all();
  set_legend_chip_attrs();
  for (int x = -1; x <= map_cols; ++x)
    for (int y = -1; y <= map_rows; ++y) draw_cell(x, y, ground);
}

// Gives every index distinct, repeatable names, such as "M3,男3" and "F3,女3" for index 3.
void fill_test_name_lists() {
  for (size_t k = 0; k < name_list.size(); ++k) {
    const std::string n = std::to_string(k);
    name_list[k] = "M" + n + ",男" + n;
    name2_list[k] = "F" + n + ",女" + n;
    profile_e_list[k] = "text " + n;
    profile_list[k] = "人物" + n;
  }
}

void reset_world(char ground, uint32_t seed) {
  reset_game_state();
  reset_map(ground);
  fill_catalogues_for_the_world();
  fill_test_name_lists();

  // The scripted values are emptied before seeding, so draws come only from the seeded sequence.
  rng().script({});
  rng().seed(seed);
}

namespace {
// A kind, item or building number a test hands in must name a real record: the
// blank record at -1 is shared by every clear.
void check_index(int i, int last, const char* what) {
  // Rejects 0, -1 and anything past last.
  if (i < 1 || i > last) throw std::invalid_argument(std::string("no ") + what + " " + std::to_string(i));
}
}  // namespace

// The size and solid options change the kind's catalogue row itself, so later placements of that
// kind see them too. For area-drag kinds the row keeps its size and the option sizes go to the
// building alone.
int place_building(int kind, int x, int y, const BuildingOptions& options) {
  check_index(kind, build_table.last, "building kind");
  tbuild& b = build_table[kind];
  const bool dragged = b.area_drag != 0;
  if (options.xw > 0 && !dragged) b.xw = options.xw;
  if (options.yw > 0 && !dragged) b.yw = options.yw;
  if (options.solid >= 0) b.solid = options.solid;
  const int slot = options.slot > 0 ? options.slot : lowest_free_building();
  if (slot < 1 || slot > obj.last) throw std::out_of_range("no free building slot");

  obj.clear(slot);
  tobj& o = obj[slot];
  const std::string& en = b.name.empty() ? b.base_name : b.name;
  const std::string& jp = b.name_jp.empty() ? b.base_name_jp : b.name_jp;
  // A kind named "Hut" placed in slot 5 gives "Hut 5"; the Japanese name gets no space.
  o.name = (en.empty() ? std::string("Building") : en) + " " + std::to_string(slot);
  o.name_j = jp + std::to_string(slot);
  o.build = kind;
  o.created = 1;
  o.x = x;
  o.y = y;
  // Each side is at least 1 cell.
  o.xw = dragged && options.xw > 0 ? options.xw : std::max(b.xw, 1);
  o.yw = dragged && options.yw > 0 ? options.yw : std::max(b.yw, 1);
  // The centre is in pixels: with 16-pixel cells, x 4 and xw 2 give 4*16 + 2*16/2 = 80.
  o.cx = x * cell_px + o.xw * cell_px / 2;
  o.cy = y * cell_px + o.yw * cell_px / 2;
  // Without finished, the building is a site with done 0 and stage 0.
  o.done = options.finished ? 1 : 0;
  o.stage = options.finished ? 3 : 0;
  // Cells outside the map array are skipped; with mark_cells false the map is left alone.
  for (int cx = x; cx < x + o.xw && options.mark_cells; ++cx)
    for (int cy = y; cy < y + o.yw; ++cy)
      if (MapCells::in_array(cx, cy)) map_d[cx][cy].flug = slot;
  return slot;
}

int place_man(int cx, int cy, const ManOptions& options) {
  // A nonzero home or work outside 1..obj.last throws; 0 means none.
  if (options.home != 0) check_index(options.home, obj.last, "home building");
  if (options.work != 0) check_index(options.work, obj.last, "workplace");
  const int slot = options.slot > 0 ? options.slot : highest_free_islander();
  if (slot < 1 || slot > man.last) throw std::out_of_range("no free islander slot");

  static const tman blank{};
  man[slot] = blank;
  tman& m = man[slot];
  const std::string n = std::to_string(slot);
  // With no name given, the name is "M" or "F" plus the slot by sex, and a given name serves as
  // both names.
  m.name = options.name.empty() ? (options.sex == 1 ? "F" : "M") + n : options.name;
  m.name_j = options.name.empty() ? (options.sex == 1 ? "女" : "男") + n : options.name;
  // Position, destination, step and path goal all sit on the cell centre, so the islander starts
  // standing still.
  m.x = m.dest_x = m.step_x = m.path_goal_x = cell_centre(cx);
  m.y = m.dest_y = m.step_y = m.path_goal_y = cell_centre(cy);
  m.fx = m.last_fx = m.x;
  m.fy = m.last_fy = m.y;
  m.draw_x = canvas_x(m.x);
  m.draw_y = canvas_y(m.y);
  m.age = options.age;
  m.sex = options.sex;
  m.job = options.job;
  m.tick = 1;
  m.reserve = 100;
  m.stomach = 100;
  m.birth_season = 1;
  m.birth_day = 1;
  if (options.work > 0) m.target = options.work;
  if (options.home > 0) {
    m.house = options.home;
    take_member_place(options.home, slot);
  }
  return slot;
}

// Puts m into the first empty member place of b; with no place empty it does nothing and reports
// nothing.
void take_member_place(int b, int m) {
  tobj& o = obj[b];
  for (int k = o.member.first; k <= o.member.last; ++k) {
    if (o.member[k] != 0) continue;
    o.member[k] = m;
    return;
  }
}

// Takes the lowest slot whose tick is below 1; the tick of 1 set below marks the thing as live.
// Carrier and target stay 0.
int place_thing(int item, int cx, int cy) {
  check_index(item, item_table.last, "item kind");
  int slot = -1;
  for (int i = 1; i <= thing.last && slot < 0; ++i)
    if (thing[i].tick < 1) slot = i;
  if (slot < 0) throw std::out_of_range("no free thing slot");

  static const tman blank{};
  thing[slot] = blank;
  tman& t = thing[slot];
  const titem& it = item_table[item];
  t.name = get_item_name(item);
  t.sprite = it.pic;
  t.item = item;
  t.size = it.size;
  t.x = t.dest_x = cell_centre(cx);
  t.y = t.dest_y = cell_centre(cy);
  t.draw_x = canvas_x(t.x);
  t.draw_y = canvas_y(t.y);
  t.tick = 1;
  return slot;
}

// The caller picks the slot. An existing name is kept, and the ruin is marked placed and found.
truin& place_ruin(int slot, int x, int y, const RuinOptions& options) {
  check_index(slot, ruin_table.last, "ruin");
  truin& r = ruin_table[slot];
  if (r.name.empty()) r.name = "ruin";
  r.x = x;
  r.y = y;
  r.xw = options.xw;
  r.yw = options.yw;
  r.effect = options.effect;
  r.power = options.power;
  r.radius = options.radius;
  r.placed = 1;
  r.found = 1;
  if (options.mark_cells)
    for (int cx = x; cx < x + r.xw; ++cx)
      for (int cy = y; cy < y + r.yw; ++cy) map_d[cx][cy].ruin = slot;
  return r;
}

// Resets the row to a default tbuild and hands it back for the test to fill.
tbuild& blank_kind(int kind) {
  check_index(kind, build_table.last, "building kind");
  tbuild& b = build_table[kind];
  b = tbuild{};
  return b;
}

// The first kind whose base name matches, or -1 when none does.
int kind_named(const std::string& name) {
  for (int k = 1; k <= build_table.last; ++k)
    if (build_table[k].base_name == name) return k;
  return -1;
}

// The first item with this name, or -1 when none does.
int item_named(const std::string& name) {
  for (int k = 1; k <= item_table.last; ++k)
    if (item_table[k].name == name) return k;
  return -1;
}

// The target is clamped first, so MapX and MapY come from the clamped centre less half the view,
// truncated toward zero.
void place_camera(int cx, int cy, int zoom) {
  my.zoom = my.zoom_target = zoom;
  my.x = cell_centre(cx);
  my.y = cell_centre(cy);
  clamp_camera_target();
  my.MapX = static_cast<int>(std::trunc(my.x - map_wx() * 0.5));
  my.MapY = static_cast<int>(std::trunc(my.y - map_wy() * 0.5));
  my.cam_x = my.MapX;
  my.cam_y = my.MapY;
  my.small_map_ready = 0;
}

// A fixed 800 by 480 canvas for the three surfaces; the map image is sized to the whole world.
void make_canvases() {
  canvas_w = 800;
  canvas_h = 480;
  surfaces.cg = Bitmap(canvas_w, canvas_h);
  surfaces.bak = Bitmap(canvas_w, canvas_h);
  surfaces.bak2 = Bitmap(canvas_w, canvas_h);
  map_image() = Bitmap(world_w, world_h);
}

// Captions of entries 0..menu_entry_last-1 whose visible is 1, in table order.
std::vector<std::string> shown_menu_captions() {
  std::vector<std::string> out;
  for (int k = 0; k < menu_entry_last; ++k)
    if (menu_table[k].visible == 1) out.push_back(menu_table[k].caption_en);
  return out;
}
