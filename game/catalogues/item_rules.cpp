// The item fill: base rows, the four values that follow the island, then the
// descriptions that quote a value.
#include <string>

#include "game/catalogues/base_rows.h"
#include "game/core/my.h"
#include "game/core/text.h"

namespace {

int cleared(int challenge) {
  return challenge >= 0 && challenge < int(my.challenge_clears.size()) ? my.challenge_clears[challenge] : 0;
}

void island_values() {
  if (my.special_crop == 1) item_table[16].value = 20;
  if (my.special_crop == 2) item_table[24].value = 19;
  if (my.special_crop == 3) item_table[25].value = 21;
  if (cleared(7) >= 1)
    for (int k : {44, 95}) item_table[k].value = item_table[k].value * 3 / 2;
}

void describe(int k, const std::string& en, const std::string& jp) { item_table[k].desc = pick_lang(en, jp); }

void descriptions() {
  describe(12, "Furniture: Reduce fuel reduction rate", "家具：燃料減少率を抑制");
  describe(15, "Furniture: worn by residents. Suppress health decline", "家具：住人が着用。健康減衰を抑制");
  for (int k : {22, 26, 27}) describe(k, "Furniture: House environmental degree +", "家具：家の環境度+");
  describe(29, "Furniture: worn by residents. Movement speed up", "家具：住人が着用。移動速度up");
  describe(33, "Furniture: The pregnancy rate of resident women is UP", "家具：住民の女性の妊娠率がUP");
  for (int k = 100; k <= 104; ++k) {
    const std::string v = std::to_string(item_table[k].value);
    describe(k, "Extend the life of one citizen by " + v + " years", "民一人の寿命を" + v + "年延ばす");
  }
  const std::string aged = std::to_string(item_table[105].value);
  describe(105, "A person is aged by " + aged + " years. Become an adult as soon as you use it for children",
           "民一人を " + aged + "歳分老化させる。子供に使うとすぐに大人になる");
  const std::string young = std::to_string(item_table[106].value);
  describe(106, "Rejuvenate a person for " + young + " years", "民一人を " + young + "歳分若返らせる。");
  describe(107, "People who use this medicine will be able to move 25% faster, but life span will be 10 years shorter.",
           "この薬を使った民は移動が25%速くなるが、寿命が10年縮む");
  describe(108, "People who use this medicine will be able to move 50% faster, but life span will be 20 years shorter.",
           "この薬を使った民は移動が50%速くなるが、寿命が20年縮む");
  describe(109, "People who used this medicine have 25% reduction in movement speed, but stomach loss slows down",
           "この薬を使った民は移動速度が25%落ちるが、お腹が減りにくくなる");
  const std::string full = std::to_string(item_table[110].value);
  describe(110, full + " up the stomach of one person.", "民一人のお腹を " + full + "回復させる");
  describe(111, "Fill up the stomach of one person.", "民一人のお腹を満タンにする");
  for (int k = 112; k <= 114; ++k) {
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
      {150, "mushrooms", "キノコ"}, {151, "herbs", "山菜"},     {152, "grasses", "草"}, {153, "trees", "木"},
      {154, "stones", "石"},        {155, "mountains", "岩山"}, {156, "Grasses", "草"}, {157, "grasses", "草"},
      {158, "trees", "木"},         {159, "stones", "石"},
  };
  for (const Seed& s : seeds) {
    const std::string r = std::to_string(item_table[s.kind].effect_val - 1);
    describe(s.kind, std::string("Grow ") + s.en + " on the green space in the radius " + r + " from the specified position",
             "指定位置から半径" + r + "マス内の緑地に" + s.jp + "を生やす");
  }
}

}  // namespace

void fill_item_table() {
  for (int k = 0; k <= item_table.last; ++k) item_table[k] = titem{};
  for (const ItemRow& row : item_rows()) item_table[row.id] = make_item_record(row);
  island_values();
  descriptions();
}
