/*
 * Builds the 47 autotile variants of six terrain families from their sheets, then draws each map
 * cell with the variant its neighbours select. build_auto_variants paints each variant of a pool
 * by running its row of rules. A rule copies whole, half or quarter areas of the sheet, or mirrors
 * or turns a variant already in the pool. When drawing, a terrain predicate turns the eight
 * neighbours into a mask. auto_variant maps the mask to a variant through a table filled once at
 * start-up, and put_cell copies that picture into the map image. make_auto_chips must fill the
 * pools before draw_auto_chip reads them.
 */
#include "game/map/autotiles.h"

#include <algorithm>
#include <cstring>

#include "game/catalogues/kinds.h"
#include "game/core/surfaces.h"
#include "game/map/cells.h"
#include "game/map/chips.h"
#include "game/world/obj_fields.h"
#include "platform/canvas.h"

// Each pool holds fifty 16 x 16 pictures. Entries 1..47 hold the variants; entries 0, 48 and 49
// are only whitened by init_auto_pools.
AutoPool auto_road_pic, auto_hill_pic, auto_sea_pic, auto_road2_pic, auto_road3_pic, auto_rail_pic;

namespace {
constexpr int U = nb_U, D = nb_D, L = nb_L, R = nb_R;
constexpr int UL = nb_UL, UR = nb_UR, DL = nb_DL, DR = nb_DR;

// How a variant is painted: copies from the sheet (area, sheet x, sheet y), or a
// mirror or turn of a variant built earlier.
enum class Op { Whole, TopHalf, BottomHalf, LeftHalf, RightHalf, QuarterTL, QuarterTR, QuarterBL, QuarterBR,
                MirrorLR, MirrorTB, HalfTurn, End };
// One painting instruction; a rule's unused slots keep Op::End and do nothing.
struct Step {
  Op op = Op::End;
  int a = 0, b = 0;  // sheet position, or the source variant in a
};
// The key of a variant is its matching edge bits and the corner bits that pass the both-edges
// test. Up to three steps follow, applied in order, so a later copy overwrites part of an earlier
// one.
struct VariantRule {
  int edges;
  int corners;
  std::array<Step, 3> steps;
};

// Row v - 1 is variant v.
const VariantRule rules[47] = {
    {U | D | L | R, UL | UR | DL | DR, {{{Op::Whole, 8, 24}}}},
    {U | D | L | R, UR | DL | DR, {{{Op::Whole, 8, 24}, {Op::QuarterTL, 16, 0}}}},
    {U | D | L | R, UL | DL | DR, {{{Op::MirrorLR, 2}}}},
    {U | D | L | R, UL | UR | DR, {{{Op::MirrorTB, 2}}}},
    {U | D | L | R, UL | UR | DL, {{{Op::MirrorLR, 4}}}},
    {U | D | L | R, DL | DR, {{{Op::Whole, 8, 24}, {Op::TopHalf, 16, 0}}}},
    {U | D | L | R, UL | UR, {{{Op::MirrorTB, 6}}}},
    {U | D | L | R, UR | DR, {{{Op::Whole, 8, 24}, {Op::LeftHalf, 16, 0}}}},
    {U | D | L | R, UL | DL, {{{Op::MirrorLR, 8}}}},
    {U | D | L | R, UR | DL, {{{Op::Whole, 8, 24}, {Op::QuarterTL, 16, 0}, {Op::QuarterBR, 24, 8}}}},
    {U | D | L | R, UL | DR, {{{Op::MirrorLR, 10}}}},
    {U | D | L | R, DR, {{{Op::Whole, 16, 0}, {Op::QuarterBR, 16, 32}}}},
    {U | D | L | R, DL, {{{Op::MirrorLR, 12}}}},
    {U | D | L | R, UR, {{{Op::HalfTurn, 13}}}},
    {U | D | L | R, UL, {{{Op::MirrorLR, 14}}}},
    {U | D | L | R, 0, {{{Op::Whole, 16, 0}}}},
    {D | L | R, DL | DR, {{{Op::Whole, 8, 16}}}},
    {D | L | R, DR, {{{Op::MirrorTB, 22}}}},
    {D | L | R, DL, {{{Op::Whole, 8, 16}, {Op::QuarterBR, 24, 8}}}},
    {D | L | R, 0, {{{Op::MirrorTB, 24}}}},
    {U | L | R, UL | UR, {{{Op::Whole, 8, 32}}}},
    {U | L | R, UR, {{{Op::MirrorLR, 23}}}},
    {U | L | R, UL, {{{Op::Whole, 8, 32}, {Op::QuarterTR, 24, 0}}}},
    {U | L | R, 0, {{{Op::Whole, 8, 32}, {Op::TopHalf, 16, 0}}}},
    {U | D | R, UR | DR, {{{Op::MirrorLR, 29}}}},
    {U | D | R, DR, {{{Op::MirrorTB, 27}}}},
    {U | D | R, UR, {{{Op::MirrorLR, 31}}}},
    {U | D | R, 0, {{{Op::MirrorLR, 32}}}},
    {U | D | L, UL | DL, {{{Op::Whole, 16, 24}}}},
    {U | D | L, DL, {{{Op::MirrorTB, 31}}}},
    {U | D | L, UL, {{{Op::Whole, 16, 24}, {Op::QuarterBL, 16, 8}}}},
    {U | D | L, 0, {{{Op::RightHalf, 24, 24}, {Op::QuarterTL, 16, 0}, {Op::QuarterBL, 16, 8}}}},
    {D | R, DR, {{{Op::Whole, 0, 16}}}},
    {D | R, 0, {{{Op::MirrorLR, 36}}}},
    {D | L, DL, {{{Op::Whole, 16, 16}}}},
    {D | L, 0, {{{Op::HalfTurn, 38}}}},
    {U | R, UR, {{{Op::MirrorLR, 39}}}},
    {U | R, 0, {{{Op::MirrorLR, 40}}}},
    {U | L, UL, {{{Op::Whole, 16, 32}}}},
    {U | L, 0, {{{Op::Whole, 16, 32}, {Op::QuarterTL, 16, 0}}}},
    {U | D, 0, {{{Op::LeftHalf, 0, 24}, {Op::RightHalf, 24, 24}}}},
    {L | R, 0, {{{Op::TopHalf, 8, 16}, {Op::BottomHalf, 8, 40}}}},
    {U, 0, {{{Op::LeftHalf, 0, 32}, {Op::RightHalf, 24, 32}}}},
    {D, 0, {{{Op::LeftHalf, 0, 16}, {Op::RightHalf, 24, 16}}}},
    {L, 0, {{{Op::MirrorLR, 46}}}},
    {R, 0, {{{Op::TopHalf, 0, 16}, {Op::BottomHalf, 0, 40}}}},
    {0, 0, {{{Op::Whole, 0, 0}}}},
};

// Maps each 8-bit neighbour mask to a variant. A corner is dropped unless both edges beside it are
// set, then the rule with equal edges and corners is taken. The 47 rows cover each reachable edge
// and corner pair once, so no mask is left at 0. Example: mask 93 (U, L, R, UL, DL) gives edges
// U|L|R and keeps UL. It drops DL because D is missing, and so matches row 23, variant 23.
struct VariantLookup {
  std::array<int, 256> of_mask{};
  VariantLookup() {
    for (int mask = 0; mask < 256; ++mask) {
      int e = mask & 15;
      int c = 0;
      if ((mask & UL) && (e & U) && (e & L)) c |= UL;
      if ((mask & UR) && (e & U) && (e & R)) c |= UR;
      if ((mask & DL) && (e & D) && (e & L)) c |= DL;
      if ((mask & DR) && (e & D) && (e & R)) c |= DR;
      for (int v = 1; v <= 47; ++v)
        if (rules[v - 1].edges == e && rules[v - 1].corners == c) of_mask[mask] = v;
    }
  }
};
const VariantLookup lookup;

// Copies a w x h area of the sheet at (sx, sy) to (dx, dy) of a 16 x 16 variant.
void copy_area(const Bitmap& sheet, int sx, int sy, int w, int h, Bitmap& dst, int dx, int dy) {
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) dst.set_pixel(dx + c, dy + r, sheet.pixel(sx + c, sy + r));
}

// Runs one step on variant v. A mirror step reads pool[s.a] and rewrites all 16 x 16 pixels:
// MirrorLR flips columns (sc = 15 - c), MirrorTB flips rows and HalfTurn flips both. The source
// must therefore already hold its final picture.
void apply(const Step& s, const Bitmap& sheet, AutoPool& pool, Bitmap& v) {
  switch (s.op) {
    case Op::Whole: copy_area(sheet, s.a, s.b, 16, 16, v, 0, 0); break;
    case Op::TopHalf: copy_area(sheet, s.a, s.b, 16, 8, v, 0, 0); break;
    case Op::BottomHalf: copy_area(sheet, s.a, s.b, 16, 8, v, 0, 8); break;
    case Op::LeftHalf: copy_area(sheet, s.a, s.b, 8, 16, v, 0, 0); break;
    case Op::RightHalf: copy_area(sheet, s.a, s.b, 8, 16, v, 8, 0); break;
    case Op::QuarterTL: copy_area(sheet, s.a, s.b, 8, 8, v, 0, 0); break;
    case Op::QuarterTR: copy_area(sheet, s.a, s.b, 8, 8, v, 8, 0); break;
    case Op::QuarterBL: copy_area(sheet, s.a, s.b, 8, 8, v, 0, 8); break;
    case Op::QuarterBR: copy_area(sheet, s.a, s.b, 8, 8, v, 8, 8); break;
    case Op::MirrorLR:
    case Op::MirrorTB:
    case Op::HalfTurn: {
      const Bitmap& src = pool[s.a];
      for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c) {
          int sc = (s.op == Op::MirrorTB) ? c : 15 - c;
          int sr = (s.op == Op::MirrorLR) ? r : 15 - r;
          v.set_pixel(c, r, src.pixel(sc, sr));
        }
      break;
    }
    case Op::End: break;
  }
}

// The entry is recreated only when it is not 16 x 16; otherwise the steps draw over the old
// pixels. Each rule's steps together cover the whole picture, so nothing of an earlier build
// remains.
void build_variant(int v, const Bitmap& sheet, AutoPool& pool) {
  Bitmap& pic = pool[v];
  if (pic.width() != 16 || pic.height() != 16) pic = Bitmap(16, 16, colors::white);
  for (const Step& s : rules[v - 1].steps) apply(s, sheet, pool, pic);
}

// Sets a bit for each of the eight neighbours that member reports as the same family; the lookup
// trims the corner bits later.
int mask_of(int x, int y, int (*member)(int, int)) {
  int m = 0;
  if (member(x, y - 1)) m |= U;
  if (member(x, y + 1)) m |= D;
  if (member(x - 1, y)) m |= L;
  if (member(x + 1, y)) m |= R;
  if (member(x - 1, y - 1)) m |= UL;
  if (member(x + 1, y - 1)) m |= UR;
  if (member(x - 1, y + 1)) m |= DL;
  if (member(x + 1, y + 1)) m |= DR;
  return m;
}

Bitmap& pick(AutoPool& pool, int x, int y, int (*member)(int, int)) {
  return pool[auto_variant(mask_of(x, y, member))];
}

// Copies a 16 x 16 picture onto the cell, opaque.
void put_cell(Bitmap& world, const Bitmap& pic, int x, int y) {
  int px = x * 16, py = y * 16;
  // The fast path copies 16 rows of 48 bytes (3 bytes a pixel) straight into the map image. A cell
  // outside the image, or a picture smaller than 16 x 16, goes through the canvas copy instead.
  if (px < 0 || py < 0 || px + 16 > world.width() || py + 16 > world.height() || pic.width() < 16 ||
      pic.height() < 16) {
    world.canvas().copy_rect({px, py, px + 16, py + 16}, pic, {0, 0, 16, 16});
    return;
  }
  for (int r = 0; r < 16; ++r) std::memcpy(world.row(py + r) + px * 3, pic.row(r), 16 * 3);
}
}  // namespace

// Masking with 255 ignores higher bits, so any int indexes the 256-entry table; 257 reads as 1 (U
// alone), variant 43.
int auto_variant(int mask) { return lookup.of_mask[mask & 255]; }

void init_auto_pools() {
  for (AutoPool* pool : {&auto_road_pic, &auto_hill_pic, &auto_sea_pic, &auto_road2_pic, &auto_road3_pic, &auto_rail_pic})
    for (Bitmap& b : *pool) b = Bitmap(16, 16, colors::white);
}

void build_auto_variants(const Bitmap& sheet, AutoPool& pool) {
  // The order matters because mirrors read variants that are already built. In 16..47 each mirror
  // source has a higher number (18 reads 22, 36 reads 38), and in 1..15 a lower one (3 reads 2, 15
  // reads 14). Building 47 down to 16, then 1 up to 15, makes each source first.
  for (int v = 47; v >= 16; --v) build_variant(v, sheet, pool);
  for (int v = 1; v <= 15; ++v) build_variant(v, sheet, pool);
}

void make_auto_chips() {
  build_auto_variants(chip_sheet(pool_slot::auto_road), auto_road_pic);
  build_auto_variants(chip_sheet(pool_slot::auto_hill), auto_hill_pic);
  build_auto_variants(chip_sheet(pool_slot::auto_sea), auto_sea_pic);
  build_auto_variants(chip_sheet(pool_slot::auto_road2), auto_road2_pic);
  build_auto_variants(chip_sheet(pool_slot::auto_road3), auto_road3_pic);
  build_auto_variants(chip_sheet(pool_slot::auto_rail), auto_rail_pic);
}

int is_sea_chip(int x, int y) {
  // Clamping makes a neighbour past the edge repeat the edge cell, so sea at the border shows no
  // coast there; x = -1 reads column 0.
  x = std::clamp(x, 0, map_cols - 1);
  y = std::clamp(y, 0, map_rows - 1);
  int c = map_d[x][y].chip;
  return (c == ground_chip::sea || c == ground_chip::bridge_row || c == ground_chip::bridge_column) ? 1 : 0;
}

int is_land_chip(int x, int y) {
  // There is no clamp here, so neighbour reads use the margin cells of map_d. Sea, bridges and the
  // shore chips are not land, so land next to them gets a coast edge.
  const tcell& cell = map_d[x][y];
  switch (cell.chip) {
    case ground_chip::sea:
    case ground_chip::flower_shore:
    case ground_chip::bridge_row:
    case ground_chip::bridge_column:
    case ground_chip::sand:
    case ground_chip::shore_dug:
    case ground_chip::shore:
      return 0;
    default: break;
  }
  if (cell.flug >= 1 && obj[cell.flug].build == build_kind::irrigation) return 0;  // irrigation work counts as water
  return 1;
}

int is_road_chip(int x, int y) {
  int c = map_d[x][y].chip;
  return (c == ground_chip::road || c == ground_chip::brick_road || c == ground_chip::paved_road) ? 1 : 0;
}

int is_rail_chip(int x, int y) {
  int c = map_d[x][y].chip;
  // Bridges count as rail here and as sea in is_sea_chip, so rails join onto bridges while the
  // bridge cell itself is drawn from the sea pool.
  return (c == ground_chip::bridge_row || c == ground_chip::bridge_column || c == ground_chip::rail) ? 1 : 0;
}

int is_shore_chip(int x, int y) {
  const int c = map_d[x][y].chip;
  const bool shore = c == ground_chip::flower_shore || c == ground_chip::sand || c == ground_chip::shore_dug ||
                     c == ground_chip::shore;
  return shore ? 1 : 0;
}

void draw_auto_chip(int chip, int x, int y) {
  Bitmap& world = map_image();
  switch (chip) {
    case ground_chip::sea:
    case ground_chip::bridge_row:
    case ground_chip::bridge_column:
      put_cell(world, pick(auto_sea_pic, x, y, is_sea_chip), x, y);
      return;
    case ground_chip::land:
    case ground_chip::flower_bed:
    case ground_chip::field:
      put_cell(world, pick(auto_hill_pic, x, y, is_land_chip), x, y);
      return;
    case ground_chip::road:
    case ground_chip::brick_road:
    case ground_chip::paved_road: {
      // The land variant goes down first, so near water its coast lies under the road.
      put_cell(world, pick(auto_hill_pic, x, y, is_land_chip), x, y);
      AutoPool& pool = chip == ground_chip::road         ? auto_road_pic
                       : chip == ground_chip::brick_road ? auto_road2_pic
                                                         : auto_road3_pic;
      Bitmap& road = pick(pool, x, y, is_road_chip);
      // Only the four edge neighbours are tested, with is_sea_chip's clamping; sea at a diagonal
      // alone still gets the opaque road.
      if (!is_sea_chip(x - 1, y) && !is_sea_chip(x + 1, y) && !is_sea_chip(x, y + 1) && !is_sea_chip(x, y - 1)) {
        put_cell(world, road, x, y);
      } else {
        // Beside water the road lets the coast of the land variant show through;
        // the picture stays see-through afterwards.
        road.set_transparent_auto();
        world.canvas().stretch_draw({x * 16, y * 16, x * 16 + 16, y * 16 + 16}, road);
      }
      return;
    }
    case ground_chip::rail:
      put_cell(world, pick(auto_rail_pic, x, y, is_rail_chip), x, y);
      return;
    default:
      // Any other chip is drawn whole from chip_pic, indexed by the chip stored in the cell.
      put_cell(world, chip_pic[map_d[x][y].chip], x, y);
      return;
  }
}
