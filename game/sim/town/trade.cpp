// The goods a visiting ship asks for and offers: asked kinds lean towards what
// the island holds plenty of, offered kinds towards what it lacks.
#include "game/sim/town/trade.h"

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/core/capped.h"
#include "game/core/core.h"
#include "game/sim/town/stock.h"
#include "platform/random.h"

namespace {

constexpr int trade_kinds = 100;  // kinds 0..99 are traded
constexpr int max_draws = 999;
constexpr int random_mode_stock = 10;  // a randomly drawn ask needs this much on the island
constexpr int plenty = 12;             // an offer the island holds this much of is taken on a coin toss
constexpr int no_kind = -1;

enum class Weight { plain, food_heavy, goods_heavy };

// The later applicable rule wins: a household good weighs as one even if edible.
// The island's stock may be as large as an int holds: the weights are made wide.
int weight_of(Weight rule, int k, int64_t stock) {
  const titem& it = item_table[k];
  switch (rule) {
    case Weight::plain:
      return clamp_to_int(stock);
    case Weight::food_heavy:
      if (it.home_good >= 1) return clamp_to_int(stock / 2);
      if (it.edible >= 1) return clamp_to_int(stock * it.edible * 2);
      return clamp_to_int(stock / 2);
    case Weight::goods_heavy:
      if (it.home_good >= 1) {
        const int bonus = random(15);
        return clamp_to_int(stock * (bonus + 10));
      }
      if (it.edible >= 1) return clamp_to_int(stock * (it.edible / 2));
      return clamp_to_int(stock / 2);
  }
  return 0;
}

// The first kind with a positive weight; each later heavier one replaces it one
// time in n.
int weighted_choice(Weight rule, int n) {
  int best = 0;
  int result = no_kind;
  for (int k = 0; k < trade_kinds; ++k) {
    const titem& it = item_table[k];
    if (it.name.empty() || it.trade_ask < 1) continue;
    const int stock = count_item_in_objs(k);
    if (stock < 1) continue;
    const int w = weight_of(rule, k, stock);
    if (w <= best) continue;
    const int draw = random(n);
    if (draw == 0 || result == no_kind) {
      result = k;
      best = w;
    }
  }
  return result;
}

int random_held_kind() {
  for (int n = 0; n < max_draws; ++n) {
    const int k = random(trade_kinds);
    const titem& it = item_table[k];
    if (!it.name.empty() && it.trade_ask != 0 && count_item_in_objs(k) >= random_mode_stock) return k;
  }
  return no_kind;
}

template <class Allowed>
int pick_offer(int a, int fallback, Allowed allowed) {
  for (int n = 0; n < max_draws; ++n) {
    const int b = random(trade_kinds);
    const titem& it = item_table[b];
    if (b == a || it.name.empty() || it.trade_offer == 0 || !allowed(it)) continue;
    const int coin = random(2);
    if (coin != 0 || count_item_in_objs(b) < plenty) return b;
  }
  return fallback;
}

}  // namespace

int pick_item_kind_random() {
  const int mode = random(5);
  switch (mode) {
    case 1:
      return weighted_choice(Weight::plain, 5);
    case 2:
      return weighted_choice(Weight::food_heavy, 5);
    case 3:
      return weighted_choice(Weight::goods_heavy, 5);
    default:
      return random_held_kind();
  }
}

int pick_item_kind_weighted() {
  const int mode = random(3);
  int k = no_kind;
  if (mode == 0) k = weighted_choice(Weight::plain, 6);
  if (mode == 1) k = weighted_choice(Weight::food_heavy, 5);
  if (mode == 2) k = weighted_choice(Weight::plain, 3);
  return k == no_kind ? item_kind::mushroom : k;
}

int pick_other_item_kind(int a) {
  return pick_offer(a, no_kind, [](const titem&) { return true; });
}

int pick_other_item_kind_in_class(int a) {
  // Only goods whose storage building the island has completed.
  return pick_offer(a, item_kind::stone, [](const titem& it) { return my.build_count[it.store_build] > 0; });
}
