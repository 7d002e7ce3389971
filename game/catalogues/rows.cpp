/*
 * Turns source rows into catalogue records. make_build_record and make_item_record expand picture
 * and sound lists into file names, set names by hand, and copy the int fields that share a name
 * through member-pointer tables. expand_pictures reads a space-separated list that may hold
 * numbered ranges, and fill_in substitutes named {key} marks in text.
 */
#include <cstring>
#include <sstream>

#include "game/catalogues/base_rows.h"

// Each word becomes one picture name, or several if it holds "..". So "house" gives house.bmp,
// "tree0..3" gives tree0.bmp to tree3.bmp, and "t1..12" gives t1.bmp to t12.bmp. A null list gives
// no names, and a range whose end is below its start gives none for that word.
std::vector<std::string> expand_pictures(const char* list) {
  std::vector<std::string> out;
  std::istringstream words(list ? list : "");
  std::string word;
  while (words >> word) {
    const auto dots = word.find("..");
    // A word that begins with ".." has no digit before the dots, so it is taken whole.
    if (dots == std::string::npos || dots == 0) {
      out.push_back(word + ".bmp");
      continue;
    }
    // "stem0..3": the digit before the dots starts the range, the number after ends it.
    const std::string stem = word.substr(0, dots - 1);
    const int from = word[dots - 1] - '0';
    const int to = std::atoi(word.c_str() + dots + 2);
    for (int i = from; i <= to; ++i) out.push_back(stem + std::to_string(i) + ".bmp");
  }
  return out;
}

namespace {

// A number a record takes from its row as it stands, under the same name.
template <class Record, class Row>
struct SameField {
  int Record::*to;
  int Row::*from;
};

// Assigns each listed Record field from its Row field. A new int field present under one name in
// both types therefore needs only one entry in the tables below.
template <class Record, class Row, size_t N>
void copy_same_fields(Record& record, const Row& row, const SameField<Record, Row> (&fields)[N]) {
  for (const auto& f : fields) record.*f.to = row.*f.from;
}

// Fields whose names or shapes differ, such as pictures, names, inputs, materials, store_item and
// solid, are set by hand in make_build_record instead.
constexpr SameField<tbuild, BuildRow> build_same_fields[] = {
    {&tbuild::anime_frames, &BuildRow::anime_frames},
    {&tbuild::anime_wait, &BuildRow::anime_wait},
    {&tbuild::area_drag, &BuildRow::area_drag},
    {&tbuild::xw, &BuildRow::xw},
    {&tbuild::yw, &BuildRow::yw},
    {&tbuild::chip, &BuildRow::chip},
    {&tbuild::chip2, &BuildRow::chip2},
    {&tbuild::sub_list, &BuildRow::sub_list},
    {&tbuild::category, &BuildRow::category},
    {&tbuild::facility_menu, &BuildRow::facility_menu},
    {&tbuild::worker_max_done, &BuildRow::worker_max_done},
    {&tbuild::worker_max, &BuildRow::worker_max},
    {&tbuild::residents, &BuildRow::residents},
    {&tbuild::capacity, &BuildRow::capacity},
    {&tbuild::make_work, &BuildRow::make_work},
    {&tbuild::build_step, &BuildRow::build_step},
    {&tbuild::build_job, &BuildRow::build_job},
    {&tbuild::work_job, &BuildRow::work_job},
    {&tbuild::food_store, &BuildRow::food_store},
    {&tbuild::offer_need, &BuildRow::offer_need},
    {&tbuild::to_home, &BuildRow::to_home},
    {&tbuild::fuel_store, &BuildRow::fuel_store},
    {&tbuild::grow_time, &BuildRow::grow_time},
    {&tbuild::fruit_item, &BuildRow::fruit_item},
    {&tbuild::crop, &BuildRow::crop},
    {&tbuild::crop2, &BuildRow::crop2},
    {&tbuild::ground_work, &BuildRow::ground_work},
    {&tbuild::is_house, &BuildRow::is_house},
    {&tbuild::fuel_use, &BuildRow::fuel_use},
    {&tbuild::center_search, &BuildRow::center_search},
    {&tbuild::radius, &BuildRow::radius},
    {&tbuild::need_fire, &BuildRow::need_fire},
    {&tbuild::need_ill, &BuildRow::need_ill},
    {&tbuild::need_event, &BuildRow::need_event},
    {&tbuild::need_build, &BuildRow::need_build},
    {&tbuild::price, &BuildRow::price},
    {&tbuild::recipe_group, &BuildRow::recipe_group},
    {&tbuild::auto_hire, &BuildRow::auto_hire},
    {&tbuild::offer_item, &BuildRow::offer_item},
    {&tbuild::animal, &BuildRow::animal},
    {&tbuild::animal2, &BuildRow::animal2},
    {&tbuild::own_chip, &BuildRow::own_chip},
    {&tbuild::no_menu, &BuildRow::no_menu},
    {&tbuild::upgrade_to, &BuildRow::upgrade_to},
};

constexpr SameField<titem, ItemRow> item_same_fields[] = {
    {&titem::book_food, &ItemRow::book_food},
    {&titem::fruit, &ItemRow::fruit},
    {&titem::treasure, &ItemRow::treasure},
    {&titem::use_kind, &ItemRow::use_kind},
    {&titem::use_value, &ItemRow::use_value},
    {&titem::trade_offer, &ItemRow::trade_offer},
    {&titem::trade_ask, &ItemRow::trade_ask},
    {&titem::effect_val, &ItemRow::effect_val},
    {&titem::edible, &ItemRow::edible},
    {&titem::home_good, &ItemRow::home_good},
    {&titem::move_kind, &ItemRow::move_kind},
    {&titem::anime_frames, &ItemRow::anime_frames},
    {&titem::animal_kind, &ItemRow::animal_kind},
    {&titem::store_build2, &ItemRow::store_build2},
    {&titem::store_build, &ItemRow::store_build},
    {&titem::value, &ItemRow::value},
    {&titem::size, &ItemRow::size},
};

}  // namespace

tbuild make_build_record(const BuildRow& r) {
  tbuild b;
  const auto pics = expand_pictures(r.pics);
  // Pictures fill pic from slot 1 onward, leaving slot 0 as built. Names beyond the last slot are
  // dropped, so three names fill slots 1 to 3.
  for (size_t i = 0; i < pics.size() && i + 1 < b.pic.size(); ++i) b.pic[i + 1] = pics[i];
  if (*r.anime) b.anime = std::string(r.anime) + ".bmp";
  // base_name keeps the row's name beside name, and both start equal.
  b.name = b.base_name = r.name;
  b.name_jp = b.base_name_jp = r.name_jp;
  // Exactly four inputs and five materials are copied, whatever else the row holds.
  for (int i = 0; i < 4; ++i) {
    b.use_item[i] = r.inputs[i].item;
    b.use_num[i] = r.inputs[i].num;
  }
  for (int i = 0; i < 5; ++i) {
    b.sozai[i] = r.materials[i].item;
    b.sozai_num[i] = r.materials[i].num;
  }
  b.store_item = r.store_item;
  copy_same_fields(b, r, build_same_fields);
  b.solid = r.solid;
  return b;
}

titem make_item_record(const ItemRow& r) {
  titem t;
  std::istringstream sounds(r.sounds);
  std::string* slots[] = {&t.se1, &t.se2, &t.se3, &t.se4, &t.se5};
  std::string se;
  for (auto* slot : slots) {
    // Sound words fill se1 to se5 in order, and the loop stops at the first missing word. Two
    // words set se1 and se2, and a sixth word is ignored.
    if (!(sounds >> se)) break;
    *slot = se + ".wav";
  }
  t.name = r.name;
  t.name_jp = r.name_jp;
  if (*r.anime) t.anime = std::string(r.anime) + ".bmp";
  if (*r.pic) t.pic = std::string(r.pic) + ".bmp";
  copy_same_fields(t, r, item_same_fields);
  return t;
}

std::string fill_in(std::string text, const char* key, const std::string& value) {
  const std::string mark = std::string("{") + key + "}";
  // The search resumes just past the inserted value, so a value that contains the mark is not
  // expanded again. For example, fill_in("{n} of {n}", "n", "3") gives "3 of 3".
  for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
    text.replace(at, mark.size(), value);
  return text;
}
