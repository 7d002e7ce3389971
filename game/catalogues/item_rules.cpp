// The item fill: base rows, the four values that follow the island, then the
// descriptions that quote a value.
#include <string>

#include "game/catalogues/base_rows.h"
#include "game/catalogues/kinds.h"
#include "game/core/my.h"
#include "game/core/text.h"

namespace {

int cleared(int challenge) {
  // A challenge number outside challenge_clears counts as zero clears.
  return challenge >= 0 && challenge < int(my.challenge_clears.size()) ? my.challenge_clears[challenge] : 0;
}

void island_values() {
  // The island's own crop gets a higher value than its base row: tomato 20, grape 19 or potato 21.
  if (my.special_crop == 1) item_table[item_kind::tomato].value = 20;
  if (my.special_crop == 2) item_table[item_kind::grape].value = 19;
  if (my.special_crop == 3) item_table[item_kind::potato].value = 21;
  if (cleared(7) >= 1)
    for (int k : {item_kind::recycled_fuel, item_kind::soylent_blue}) item_table[k].value = item_table[k].value * 3 / 2;
}

// Only the current language is kept; unlike the building fill, no later step edits the pair.
void describe(int k, const std::string& en, const std::string& jp) { item_table[k].desc = pick_lang(en, jp); }

void descriptions() {
  describe(item_kind::grass_mat, "Furniture: Reduce fuel reduction rate", "家具：燃料減少率を抑制");
  describe(item_kind::wool_coat, "Furniture: worn by residents. Suppress health decline",
           "家具：住人が着用。健康減衰を抑制");
  for (int k : {item_kind::red_beer, item_kind::wine, item_kind::vodka})
    describe(k, "Furniture: House environmental degree +", "家具：家の環境度+");
  describe(item_kind::boots, "Furniture: worn by residents. Movement speed up", "家具：住人が着用。移動速度up");
  describe(item_kind::tart, "Furniture: The pregnancy rate of resident women is UP", "家具：住民の女性の妊娠率がUP");
  // The range assumes the longevity kinds are numbered one after another; each description quotes
  // that kind's own value.
  for (int k = item_kind::longevity_secrets; k <= item_kind::longevity_secrets_lv5; ++k) {
    const std::string v = std::to_string(item_table[k].value);
    describe(k, "Extend the life of one citizen by " + v + " years", "民一人の寿命を" + v + "年延ばす");
  }
  const std::string aged = std::to_string(item_table[item_kind::aging_medicine].value);
  describe(item_kind::aging_medicine,
           "A person is aged by " + aged + " years. Become an adult as soon as you use it for children",
           "民一人を " + aged + "歳分老化させる。子供に使うとすぐに大人になる");
  const std::string young = std::to_string(item_table[item_kind::rejuvenating_medicine].value);
  describe(item_kind::rejuvenating_medicine, "Rejuvenate a person for " + young + " years",
           "民一人を " + young + "歳分若返らせる。");
  describe(item_kind::time_medicine,
           "People who use this medicine will be able to move 25% faster, but life span will be 10 years shorter.",
           "この薬を使った民は移動が25%速くなるが、寿命が10年縮む");
  describe(item_kind::time_medicine_lv2,
           "People who use this medicine will be able to move 50% faster, but life span will be 20 years shorter.",
           "この薬を使った民は移動が50%速くなるが、寿命が20年縮む");
  describe(item_kind::slowly_medicine,
           "People who used this medicine have 25% reduction in movement speed, but stomach loss slows down",
           "この薬を使った民は移動速度が25%落ちるが、お腹が減りにくくなる");
  const std::string full = std::to_string(item_table[item_kind::stomach_medicine].value);
  describe(item_kind::stomach_medicine, full + " up the stomach of one person.",
           "民一人のお腹を " + full + "回復させる");
  describe(item_kind::stomach_medicine_lv2, "Fill up the stomach of one person.", "民一人のお腹を満タンにする");
  for (int k = item_kind::medicine_for_wisdom; k <= item_kind::medicine_for_wisdom_lv3; ++k) {
    const std::string v = std::to_string(item_table[k].value);
    describe(k, "Increase the intelligence of one " + v + " and reduce unnecessary rest time",
             "民一人の知能を " + v + "上昇させ、無駄な休憩時間を短縮させる");
  }
  struct Seed {
    int kind;
    const char* en;
    const char* jp;
  };
  static constexpr Seed seeds[] = {
      {item_kind::mushroom_seeds, "mushrooms", "キノコ"}, {item_kind::herb_seeds, "herbs", "山菜"},
      {item_kind::grass_seeds, "grasses", "草"},          {item_kind::tree_seeds, "trees", "木"},
      {item_kind::stone_seeds, "stones", "石"},           {item_kind::mountain_seeds, "mountains", "岩山"},
      {item_kind::grass_big_seeds, "Grasses", "草"},      {item_kind::grass_small_seeds, "grasses", "草"},
      {item_kind::tree_small_seeds, "trees", "木"},       {item_kind::stone_small_seeds, "stones", "石"},
  };
  for (const Seed& s : seeds) {
    // effect_val holds the spread radius plus 1, so an effect_val of 4 is quoted as radius 3.
    const std::string r = std::to_string(item_table[s.kind].effect_val - 1);
    describe(s.kind, std::string("Grow ") + s.en + " on the green space in the radius " + r + " from the specified position",
             "指定位置から半径" + r + "マス内の緑地に" + s.jp + "を生やす");
  }
}

}  // namespace

// Resets every record, so kinds without a row stay undefined. island_values must run before
// descriptions because several descriptions quote value.
void fill_item_table() {
  for (int k = 0; k <= item_table.last; ++k) item_table[k] = titem{};
  for (const ItemRow& row : item_rows()) item_table[row.id] = make_item_record(row);
  island_values();
  descriptions();
}
