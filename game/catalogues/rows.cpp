#include <cstring>
#include <sstream>

#include "game/catalogues/base_rows.h"

std::vector<std::string> expand_pictures(const char* list) {
  std::vector<std::string> out;
  std::istringstream words(list ? list : "");
  std::string word;
  while (words >> word) {
    const auto dots = word.find("..");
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

tbuild make_build_record(const BuildRow& r) {
  tbuild b;
  const auto pics = expand_pictures(r.pics);
  for (size_t i = 0; i < pics.size() && i + 1 < b.pic.size(); ++i) b.pic[i + 1] = pics[i];
  if (*r.anime) b.anime = std::string(r.anime) + ".bmp";
  b.name = b.base_name = r.name;
  b.name_jp = b.base_name_jp = r.name_jp;
  b.anime_frames = r.anime_frames;
  b.anime_wait = r.anime_wait;
  b.area_drag = r.area_drag;
  b.xw = r.xw;
  b.yw = r.yw;
  b.chip = r.chip;
  b.chip2 = r.chip2;
  b.sub_list = r.sub_list;
  b.category = r.category;
  b.facility_menu = r.facility_menu;
  b.worker_max_done = r.worker_max_done;
  b.worker_max = r.worker_max;
  b.residents = r.residents;
  b.capacity = r.capacity;
  b.make_work = r.make_work;
  for (int i = 0; i < 4; ++i) {
    b.use_item[i] = r.inputs[i].item;
    b.use_num[i] = r.inputs[i].num;
  }
  b.store_item = r.store_item;
  b.build_step = r.build_step;
  b.solid = r.solid;
  b.build_job = r.build_job;
  b.work_job = r.work_job;
  for (int i = 0; i < 5; ++i) {
    b.sozai[i] = r.materials[i].item;
    b.sozai_num[i] = r.materials[i].num;
  }
  b.food_store = r.food_store;
  b.offer_need = r.offer_need;
  b.to_home = r.to_home;
  b.fuel_store = r.fuel_store;
  b.grow_time = r.grow_time;
  b.fruit_item = r.fruit_item;
  b.crop = r.crop;
  b.crop2 = r.crop2;
  b.ground_work = r.ground_work;
  b.is_house = r.is_house;
  b.fuel_use = r.fuel_use;
  b.center_search = r.center_search;
  b.radius = r.radius;
  b.need_fire = r.need_fire;
  b.need_ill = r.need_ill;
  b.need_event = r.need_event;
  b.need_build = r.need_build;
  b.price = r.price;
  b.recipe_group = r.recipe_group;
  b.auto_hire = r.auto_hire;
  b.offer_item = r.offer_item;
  b.animal = r.animal;
  b.animal2 = r.animal2;
  b.own_chip = r.own_chip;
  b.no_menu = r.no_menu;
  b.upgrade_to = r.upgrade_to;
  return b;
}

titem make_item_record(const ItemRow& r) {
  titem t;
  std::istringstream sounds(r.sounds);
  std::string* slots[] = {&t.se1, &t.se2, &t.se3, &t.se4, &t.se5};
  std::string se;
  for (auto* slot : slots) {
    if (!(sounds >> se)) break;
    *slot = se + ".wav";
  }
  t.name_jp = r.name_jp;
  if (*r.anime) t.anime = std::string(r.anime) + ".bmp";
  if (*r.pic) t.pic = std::string(r.pic) + ".bmp";
  t.name = r.name;
  t.book_food = r.book_food;
  t.fruit = r.fruit;
  t.treasure = r.treasure;
  t.use_kind = r.use_kind;
  t.use_value = r.use_value;
  t.trade_offer = r.trade_offer;
  t.trade_ask = r.trade_ask;
  t.effect_val = r.effect_val;
  t.edible = r.edible;
  t.home_good = r.home_good;
  t.move_kind = r.move_kind;
  t.anime_frames = r.anime_frames;
  t.animal_kind = r.animal_kind;
  t.store_build2 = r.store_build2;
  t.store_build = r.store_build;
  t.value = r.value;
  t.size = r.size;
  return t;
}

std::string fill_in(std::string text, const char* key, const std::string& value) {
  const std::string mark = std::string("{") + key + "}";
  for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
    text.replace(at, mark.size(), value);
  return text;
}
