#pragma once
// Base rows of the catalogues as written data, and the helpers that turn them
// into table records. Island-dependent values are applied on top by the rules.
#include <array>
#include <span>
#include <string>
#include <vector>

#include "game/catalogues/catalogues.h"

struct Amount {
  int item = 0;
  int num = 0;
};

// One building kind as written; fields in the order every row uses.
struct BuildRow {
  int id = 0;
  const char* name = "";
  const char* name_jp = "";
  int category = 0;
  int xw = 0, yw = 0;
  int chip = 0, chip2 = 0;
  int solid = 0;
  int area_drag = 0, ground_work = 0, own_chip = 0, is_house = 0;
  int sub_list = 0, food_store = 0, to_home = 0, fuel_store = 0, facility_menu = 0;
  int residents = 0, capacity = 0;
  std::array<int, 3> store_item{};
  int crop = 0, crop2 = 0, fruit_item = 0, animal = 0, animal2 = 0, grow_time = 0;
  std::array<Amount, 4> inputs{};
  int make_work = 0, fuel_use = 0;
  int work_job = 0, center_search = 0, radius = 0;
  int worker_max = 0, worker_max_done = 0;
  int build_job = 0, build_step = 0;
  std::array<Amount, 5> materials{};
  int recipe_group = 0, auto_hire = 0, upgrade_to = 0;
  int offer_item = 0, offer_need = 0;
  int need_build = 0, need_event = 0, need_fire = 0, need_ill = 0, price = 0, no_menu = 0;
  const char* pics = "";  // e.g. "mugi_naya0..2 itigo_naya": pic[1..] in order
  const char* anime = "";
  int anime_frames = 0, anime_wait = 0;
};

// Description of a kind. "{radius}", "{grow_time}", "{capacity}" and "{island}"
// are filled in from the record when the text is composed.
struct BuildText {
  int id = 0;
  const char* en = "";
  const char* jp = "";
};

struct ItemRow {
  int id = 0;
  const char* name = "";
  const char* name_jp = "";
  const char* pic = "";
  const char* anime = "";
  int anime_frames = 0;
  int size = 0;
  int value = 0;
  int store_build = 0, store_build2 = 0;
  int book_food = 0, fruit = 0, treasure = 0, edible = 0, home_good = 0;
  int trade_ask = 0, trade_offer = 0;
  int use_kind = 0, use_value = 0, effect_val = 0;
  int move_kind = 0, animal_kind = 0;
  const char* sounds = "";  // space-separated stems
};

std::span<const BuildRow> build_rows();
std::span<const BuildText> build_texts();
std::span<const ItemRow> item_rows();

// "stem0..3 other" -> {"stem0.bmp", "stem1.bmp", "stem2.bmp", "stem3.bmp", "other.bmp"}.
std::vector<std::string> expand_pictures(const char* list);

tbuild make_build_record(const BuildRow& row);
titem make_item_record(const ItemRow& row);
// Replaces every "{key}" in text by value.
std::string fill_in(std::string text, const char* key, const std::string& value);

// The two halves of fill_catalogues.
void fill_build_table(const IslandFacts& facts);
void fill_item_table();
