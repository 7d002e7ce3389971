/*
 * Counts construction points for the panels. Done is stage times build_step, plus build_exp, plus
 * the amounts delivered to each used material slot. Need is three stages plus the amounts
 * required. For example, step 10, stage 1, exp 4 and 2 of 5 bricks gives 16 of 35.
 */
#include "game/sim/work/build_points.h"

#include "game/catalogues/catalogues.h"
#include "game/sim/town/obj.h"

namespace {
constexpr int stages = 3;
constexpr int material_slots = 5;
}  // namespace

int get_obj_build_done(int i) {
  const tobj& o = obj[i];
  const tbuild& b = build_table[o.build];
  // Delivered amounts count as they are, even beyond what was needed.
  int done = o.stage * b.build_step + o.build_exp;
  for (int j = 0; j < material_slots; ++j) {
    if (b.sozai[static_cast<size_t>(j)] != 0) done += o.item_num[j];
  }
  return done;
}

int get_obj_build_need(int i) {
  const tbuild& b = build_table[obj[i].build];
  int need = stages * b.build_step;
  for (int j = 0; j < material_slots; ++j) {
    if (b.sozai[static_cast<size_t>(j)] != 0) need += b.sozai_num[static_cast<size_t>(j)];
  }
  return need;
}
