#include "game/map/island_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/core/core.h"
#include "game/events/hint_topics.h"
#include "game/events/requests.h"
#include "game/map/autotiles.h"
#include "game/map/cells.h"
#include "game/map/chip_attr.h"
#include "game/map/chips.h"
#include "game/map/generator.h"
#include "game/map/queries.h"
#include "game/map/renderer.h"
#include "game/sim/man.h"
#include "game/sim/obj.h"
#include "game/sim/ruins.h"
#include "game/ui/refresh.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/random.h"

int island_load_failed = 0;

namespace {

// ---------------------------------------------------------------------------
// The world as the file sees it. Saving walks the live tables; loading walks a
// staging copy that is applied only when the whole file read and checked clean.

struct World {
  decltype(man)* men;
  decltype(thing)* things;
  decltype(obj)* objs;
  tcell* (*cell)(World&, int x, int y);
  std::vector<tcell>* staged_cells;  // loading only
  decltype(ruin_table)* ruins;
  decltype(treasure_table)* treasures;
  tmy_island* isl;
  int* view_x;
  int* view_y;
  int* pending;
  std::string* icon;
};

// The early sections hold buildings 0..999 only; the rest follow whole in a late section.
constexpr int early_objs_last = 999;
// Likewise building kinds 0..299; 300 and up follow in a late section.
constexpr int early_kinds_last = 299;

tcell* live_cell(World&, int x, int y) { return &map_d[x][y]; }
tcell* staged_cell(World& w, int x, int y) {
  return &(*w.staged_cells)[static_cast<size_t>(x * map_rows + y)];
}

// ---------------------------------------------------------------------------
// Writing.

class Writer {
 public:
  static constexpr bool loading = false;
  Writer() { out_.reserve(6u << 20); }

  void i(const int& v) {
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out_.append(buf, r.ptr);
    out_ += "\r\n";
  }
  void s(const std::string& v) {
    // A line break inside a value would shift every later line.
    if (v.find_first_of("\r\n") == std::string::npos) {
      out_ += v;
    } else {
      std::string t = v;
      std::replace_if(t.begin(), t.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
      out_ += t;
    }
    out_ += "\r\n";
  }
  void r(const double& v) {
    out_ += format_home_time(v);
    out_ += "\r\n";
  }
  void kw(const int& v) { i(v); }
  void rt(const int& v) { i(v); }

  std::string take() { return std::move(out_); }

 private:
  std::string out_;
};

// ---------------------------------------------------------------------------
// Reading. Past the end every value reads as 0 or empty; a line that does not
// start with a number where one is expected stops the reading.

class Reader {
 public:
  static constexpr bool loading = true;
  explicit Reader(std::string_view text) : text_(text) {}

  bool failed() const { return failed_; }
  const std::string& why() const { return why_; }

  void i(int& v) {
    std::string_view line;
    if (!next(line)) {
      v = 0;
      return;
    }
    if (!leading_int(line, v)) fail("line " + std::to_string(line_no_) + " is not a number");
  }
  void s(std::string& v) {
    std::string_view line;
    if (!next(line)) {
      v.clear();
      return;
    }
    v.assign(line);
  }
  void r(double& v) {
    std::string_view line;
    if (!next(line)) {
      v = 0.0;
      return;
    }
    if (!leading_real(line, v)) fail("line " + std::to_string(line_no_) + " is not a number");
  }
  // Text converted whole; anything else is 0.
  void kw(int& v) {
    std::string_view line;
    if (!next(line)) {
      v = 0;
      return;
    }
    if (!parse_int(line, v)) v = 0;
  }
  // A real number truncated toward zero.
  void rt(int& v) {
    double d = 0.0;
    r(d);
    if (failed_) return;
    if (d >= 2147483647.0 || d <= -2147483648.0) {
      fail("line " + std::to_string(line_no_) + " is out of range");
      return;
    }
    v = static_cast<int>(std::trunc(d));
  }

 private:
  bool next(std::string_view& line) {
    if (failed_ || pos_ >= text_.size()) return false;
    const size_t end = text_.find('\n', pos_);
    const size_t stop = end == std::string_view::npos ? text_.size() : end;
    line = text_.substr(pos_, stop - pos_);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    pos_ = end == std::string_view::npos ? text_.size() : end + 1;
    ++line_no_;
    return true;
  }
  void fail(std::string why) {
    if (failed_) return;
    failed_ = true;
    why_ = std::move(why);
  }
  static bool leading_int(std::string_view line, int& v) {
    size_t p = 0;
    while (p < line.size() && (line[p] == ' ' || line[p] == '\t')) ++p;
    if (p < line.size() && line[p] == '+') ++p;
    const char* b = line.data() + p;
    const char* e = line.data() + line.size();
    auto r = std::from_chars(b, e, v);
    return r.ec == std::errc() && r.ptr != b;
  }
  static bool leading_real(std::string_view line, double& v) {
    size_t p = 0;
    while (p < line.size() && (line[p] == ' ' || line[p] == '\t')) ++p;
    size_t q = p;
    while (q < line.size() && line[q] != ' ' && line[q] != '\t') ++q;
    return parse_double(line.substr(p, q - p), v);
  }

  std::string_view text_;
  size_t pos_ = 0;
  int line_no_ = 0;
  bool failed_ = false;
  std::string why_;
};

// ---------------------------------------------------------------------------
// The sections, in file order. The same walk writes and reads.

template <class IO>
void walk_cells(IO& io, World& w, int tcell::*field) {
  for (int x = 0; x < map_cols; ++x) {
    for (int y = 0; y < map_rows; ++y) io.i(w.cell(w, x, y)->*field);
  }
}

template <class IO>
void walk_men(IO& io, World& w, int tman::*field) {
  for (int m = 0; m <= man.last; ++m) io.i((*w.men)[m].*field);
}

template <class IO>
void walk_objs_low(IO& io, World& w, int tobj::*field) {
  for (int b = 0; b <= early_objs_last; ++b) io.i((*w.objs)[b].*field);
}

template <class IO>
void walk_table(IO& io, auto& t, int first, int last) {
  for (int k = first; k <= last; ++k) io.i(t[k]);
}

// A counter table whole.
template <class IO>
void walk_table(IO& io, auto& t) {
  walk_table(io, t, t.first, t.last);
}

template <class IO>
void walk_places(IO& io, decltype(ruin_table)& t, int first, int last) {
  for (int k = first; k <= last; ++k) {
    io.i(t[k].x);
    io.i(t[k].y);
    io.i(t[k].placed);
    io.i(t[k].found);
  }
}

template <class IO>
void walk_obj_head(IO& io, tobj& o, int slots) {
  io.s(o.name);
  io.i(o.created);
  io.i(o.food);
  io.i(o.energy);
  io.i(o.x);
  io.i(o.y);
  io.i(o.xw);
  io.i(o.yw);
  io.i(o.cx);
  io.i(o.cy);
  io.i(o.build);
  io.i(o.stage);
  io.i(o.build_exp);
  io.i(o.done);
  for (int k = 0; k <= 9; ++k) io.i(o.member[k]);
  for (int k = 0; k < slots; ++k) {
    io.i(o.item[k]);
    io.i(o.item_num[k]);
  }
}

template <class IO>
void walk_island(IO& io, World& w) {
  tmy_island& my_ = *w.isl;
  auto& men = *w.men;
  auto& things = *w.things;
  auto& objs = *w.objs;

  // 1 map cells
  for (int x = 0; x < map_cols; ++x) {
    for (int y = 0; y < map_rows; ++y) {
      tcell& c = *w.cell(w, x, y);
      io.i(c.chip);
      io.i(c.chip2);
      io.i(c.flug);
      io.i(c.grow);
    }
  }
  // 2 islanders
  for (int m = 0; m <= men.last; ++m) {
    tman& p = men[m];
    io.s(p.name);
    io.s(p.name_j);
    io.i(p.tick);
    io.i(p.dead);
    io.i(p.job);
    for (int k = 0; k <= p.skill_lv.last; ++k) {
      io.i(p.skill_lv[k]);
      io.i(p.skill_exp[k]);
    }
    io.i(p.x);
    io.i(p.dest_x);
    io.i(p.y);
    io.i(p.dest_y);
    if constexpr (IO::loading) {
      p.step_x = p.dest_x;
      p.step_y = p.dest_y;
    }
    io.i(p.life_obj);
    io.i(p.target);
    io.i(p.reserve);
    io.i(p.stomach);
    io.i(p.age);
    io.i(p.sex);
    io.i(p.work_cx);
    io.i(p.work_cy);
    io.i(p.work_r);
    io.i(p.house);
    io.i(p.spouse);
    io.i(p.pregnant);
    io.i(p.birth_season);
    io.i(p.birth_day);
    if constexpr (IO::loading) {
      if (p.birth_season == 0) p.birth_season = random(4) + 1;
      if (p.birth_day == 0) p.birth_day = random(30) + 1;
    }
    io.i(p.coat_life);
    io.i(p.koudou);
    io.i(p.work_item);
    io.i(p.home);
    io.i(p.work);
    io.i(p.work_n);
    io.r(p.home_time);
    io.i(p.main);
  }
  // 3 things
  for (int t = 0; t <= things.last; ++t) {
    tman& p = things[t];
    io.s(p.name);
    io.i(p.tick);
    io.i(p.decay);
    io.i(p.x);
    io.i(p.y);
    io.i(p.dest_x);
    io.i(p.dest_y);
    io.i(p.size);
    io.i(p.item);
    io.s(p.sprite);
    io.i(p.anime);
    io.i(p.target);
  }
  // 4 buildings 0..999
  for (int b = 0; b <= early_objs_last; ++b) walk_obj_head(io, objs[b], 5);
  // 5
  io.i(my_.year);
  io.i(my_.season);
  io.i(my_.day);
  io.i(my_.hour);
  io.i(my_.body_mode);
  io.i(my_.ark);
  // 6
  for (int k = 0; k <= early_kinds_last; ++k) {
    io.i(my_.build_open[k]);
    io.i(my_.build_count[k]);
  }
  // 7
  io.i(my_.deaths);
  io.i(my_.births);
  // 8
  walk_table(io, my_.event_state);
  // 9
  io.i(my_.fires);
  io.i(my_.fire_year);
  io.i(my_.event_year);
  // 10
  walk_table(io, my_.hint_seen);
  // 11
  walk_table(io, my_.menu_click_count);
  // 12
  io.i(my_.play_level);
  // 13
  for (int b = 0; b <= early_objs_last; ++b) io.kw(objs[b].keep_workers);
  // 14
  for (int b = 0; b <= early_objs_last; ++b) {
    tobj& o = objs[b];
    io.s(o.name_j);
    if constexpr (IO::loading) {
      if (!o.name.empty() && o.name_j.empty()) {
        const tbuild& k = build_table[o.build];
        o.name_j = k.name_jp.empty() ? k.base_name_jp : k.name_jp;
      }
    }
  }
  // 15
  io.i(*w.pending);
  io.s(*w.icon);
  // 16
  io.i(my_.island_fix_level);
  // 17
  for (int m = 0; m <= men.last; ++m) {
    io.i(men[m].carry);
    io.i(men[m].life_span);
  }
  // 18
  for (int t = 0; t <= things.last; ++t) io.i(things[t].carrier);
  // 19
  io.i(*w.view_x);
  io.i(*w.view_y);
  // 20
  walk_objs_low(io, w, &tobj::env);
  // 21
  io.i(my_.culture_level);
  // 22, 23
  walk_men(io, w, &tman::intel);
  walk_men(io, w, &tman::ill);
  // 24
  io.i(my_.illnesses);
  io.i(my_.tree_variant);
  io.i(my_.special_crop);
  io.i(my_.start_year);
  io.i(my_.friendly_animal);
  // 25
  for (int b = 0; b <= early_objs_last; ++b) {
    for (int k = 5; k <= 9; ++k) {
      io.i(objs[b].item[k]);
      io.i(objs[b].item_num[k]);
    }
  }
  // 26
  walk_men(io, w, &tman::boots_life);
  // 27
  io.i(my_.top_population);
  io.i(my_.cold_wave);
  io.i(my_.drought);
  io.i(my_.cold_wave_year);
  io.i(my_.drought_year);
  io.i(my_.culture_up_year);
  // 28
  walk_men(io, w, &tman::order);
  // 29
  io.i(my_.race);
  // 30
  walk_men(io, w, &tman::kind);
  // 31
  io.i(my_.accident_deaths);
  io.i(my_.hunger_deaths);
  io.i(my_.illness_deaths);
  io.i(my_.age_deaths);
  io.i(my_.meteor_deaths);
  // 32
  walk_cells(io, w, &tcell::ruin);
  // 33
  walk_places(io, *w.ruins, 1, w.ruins->last);
  // 34
  walk_table(io, my_.item_made);
  // 35
  io.i(my_.bomb_deaths);
  // 36
  for (int b = 0; b <= early_objs_last; ++b) {
    io.i(objs[b].link);
    io.i(objs[b].lv);
  }
  // 37
  io.i(my_.port_requests);
  // 38
  walk_table(io, my_.offering_level, 0, early_kinds_last);
  // 39
  io.i(my_.offering_clears);
  // 40
  walk_men(io, w, &tman::children);
  // 41
  io.i(my_.population_new_year);
  // 42
  walk_objs_low(io, w, &tobj::lock);
  // 43
  walk_men(io, w, &tman::away);
  // 44
  io.i(my_.ufo_year);
  io.i(my_.missing_people);
  // 45
  walk_objs_low(io, w, &tobj::extra);
  // 46
  walk_men(io, w, &tman::tool_life);
  // 47
  io.i(my_.quake_deaths);
  // 48
  io.s(my_.backup_label);
  // 49, 50, 51
  walk_men(io, w, &tman::favourite);
  walk_men(io, w, &tman::monument_bonus);
  walk_men(io, w, &tman::flag_bonus);
  // 52
  for (int b = 0; b <= early_objs_last; ++b) io.rt(objs[b].auto_employ);
  // 53
  io.i(my_.ambient_off);
  // 54
  walk_table(io, my_.item_held);
  // 55
  walk_men(io, w, &tman::life_bonus);
  // 56
  walk_cells(io, w, &tcell::treasure);
  // 57
  walk_places(io, *w.treasures, 0, w.treasures->last);
  // 58
  io.i(my_.treasures_found);
  // 59
  walk_men(io, w, &tman::speed);
  // 60
  walk_objs_low(io, w, &tobj::garbage);
  // 61
  io.i(my_.edge_mountains_done);
  io.i(my_.ufo_abductions);
  // 62 buildings 1000..1999, whole
  for (int b = early_objs_last + 1; b <= objs.last; ++b) {
    tobj& o = objs[b];
    walk_obj_head(io, o, 10);
    io.kw(o.keep_workers);
    io.s(o.name_j);
    io.i(o.env);
    io.i(o.link);
    io.i(o.lv);
    io.i(o.extra);
    io.i(o.lock);
    io.i(o.auto_employ);
    io.i(o.garbage);
  }
  // 63
  for (int k = early_kinds_last + 1; k <= my_.offering_level.last; ++k) {
    io.i(my_.offering_level[k]);
    io.i(my_.build_count[k]);
    io.i(my_.build_open[k]);
  }
  // 64
  io.i(my_.ark_converted);
  io.i(my_.achieve_at_start);
  io.i(my_.mod_balloon);
  io.i(my_.dock_reliefs);
  // 65
  walk_table(io, my_.build_seen);
  // 66
  io.i(my_.mod_auto_employ_all);
  io.i(my_.challenge_failed);
  io.i(my_.immigrants);
  // 67
  walk_men(io, w, &tman::profile);
  // 68
  io.i(my_.hurricane_on);
  io.i(my_.hurricane_damage);
  io.i(my_.mod_no_bad_env);
}

// ---------------------------------------------------------------------------
// Checking a staged island: every value that indexes a table must lie in it.

bool in(int v, int lo, int hi) { return v >= lo && v <= hi; }

bool link_is_thing(int kind) {
  return kind == build_kind::port || kind == build_kind::station || kind == build_kind::cat_house ||
         kind == build_kind::mistery_circle || kind == build_kind::dock || kind == build_kind::immigration_bureau;
}

std::string check_world(World& w) {
  for (int x = 0; x < map_cols; ++x) {
    for (int y = 0; y < map_rows; ++y) {
      const tcell& c = *w.cell(w, x, y);
      const std::string at = " at cell " + std::to_string(x) + "," + std::to_string(y);
      if (!in(c.chip, 0, chip_attr.last) || !in(c.chip2, 0, chip2_attr.last)) return "chip out of range" + at;
      if (!in(c.flug, 0, obj.last)) return "building out of range" + at;
      if (!in(c.ruin, 0, ruin_table.last)) return "ruin out of range" + at;
      if (!in(c.treasure, 0, treasure_table.last)) return "treasure out of range" + at;
    }
  }
  for (int m = 0; m <= man.last; ++m) {
    const tman& p = (*w.men)[m];
    const std::string who = " of islander " + std::to_string(m);
    if (!in(p.job, 0, job_table.last)) return "job out of range" + who;
    if (!in(p.house, 0, obj.last)) return "house out of range" + who;
    if (!in(p.target, -1, obj.last)) return "workplace out of range" + who;
    if (!in(p.life_obj, -1, obj.last)) return "building out of range" + who;
    if (!in(p.spouse, 0, man.last)) return "spouse out of range" + who;
    if (!in(p.carry, -1, thing.last)) return "carried thing out of range" + who;
    if (!in(p.work_item, -1, item_table.last)) return "item kind out of range" + who;
  }
  for (int t = 0; t <= thing.last; ++t) {
    const tman& p = (*w.things)[t];
    const std::string what = " of thing " + std::to_string(t);
    if (!in(p.item, 0, item_table.last)) return "item kind out of range" + what;
    if (!in(p.carrier, -1, man.last)) return "carrier out of range" + what;
    if (!in(p.target, -1, obj.last)) return "target out of range" + what;
    if (!is_safe_file_name(p.sprite)) return "bad picture name" + what;
  }
  for (int b = 0; b <= obj.last; ++b) {
    const tobj& o = (*w.objs)[b];
    const std::string what = " of building " + std::to_string(b);
    if (!in(o.build, 0, build_table.last)) return "building kind out of range" + what;
    // `link` and `lv` point at a thing, building or islander only for some kinds;
    // workshops, fields and farms count their output in `link`.
    if (link_is_thing(o.build) && !in(o.link, -1, thing.last)) return "link out of range" + what;
    if (o.build == build_kind::balloon_site && (!in(o.link, -1, obj.last) || !in(o.lv, -1, obj.last)))
      return "link out of range" + what;
    if (o.build == build_kind::mistery_circle && !in(o.lv, -1, man.last)) return "link out of range" + what;
    // The footprint is walked cell by cell; it must lie on the map.
    if (!in(o.x, map_first, map_last) || !in(o.y, map_first, map_last) || !in(o.xw, 0, map_span) ||
        !in(o.yw, 0, map_span)) {
      return "footprint out of range" + what;
    }
    for (int k = 0; k <= 9; ++k) {
      if (!in(o.member[k], 0, man.last)) return "member out of range" + what;
      if (!in(o.item[k], 0, item_table.last)) return "item kind out of range" + what;
    }
  }
  // A request is one of the events.
  if (!in(*w.pending, -1, event_counts::last)) return "request out of range";
  if (!is_safe_file_name(*w.icon)) return "bad picture name of the request";
  return {};
}

// ---------------------------------------------------------------------------
// Repairs after a load, in their fixed order.

void dev_log(const std::string& line, const std::string& color = "red") {
  if (is_dev_mode()) add_message_color(line, "", color);
}

int clampc(int c) { return std::clamp(c, map_first, map_last); }

void repair_world() {
  if (my.edge_mountains_done == 0) make_edge_mountains(get_map_size_value());

  if (my.island_fix_level == 6) {
    my.island_fix_level = 7;
    for (int i = 1; i <= obj.last; ++i) {
      tobj& o = obj[i];
      if (o.name.empty() || build_table[o.build].is_house < 1) continue;
      int boots = 0;
      for (int k = 0; k <= 9; ++k) {
        if (o.item[k] == item_kind::boots) boots += o.item_num[k];
      }
      if (boots != 0) continue;
      bool fixed = false;
      for (int k = 0; k <= 9; ++k) {
        if (o.item[k] == item_kind::boots) {
          o.item[k] = 0;
          fixed = true;
        }
      }
      if (fixed) add_message(o.name + " fixed item boots 0", "");
    }
  }
  if (my.island_fix_level == 7) my.island_fix_level = 8;

  for (int m = 0; m <= man.last; ++m) {
    tman& p = man[m];
    if (p.house >= 1 && obj[p.house].name.empty()) {
      const std::string line = p.name + "の家が消えている obj +" + std::to_string(p.house);
      add_message(line, line);
      p.house = 0;
    }
  }

  for (int r = 0; r <= ruin_table.last; ++r) {
    const truin& ru = ruin_table[r];
    if (ru.placed == 0) continue;
    for (int x = clampc(ru.x); x <= clampc(ru.x + ru.xw - 1) && ru.xw > 0; ++x) {
      for (int y = clampc(ru.y); y <= clampc(ru.y + ru.yw - 1) && ru.yw > 0; ++y) {
        if (map_d[x][y].ruin != 0) continue;
        map_d[x][y].ruin = r;
        add_message("Fixed ruin no." + std::to_string(r) + " (x" + std::to_string(x) + " y" + std::to_string(y) + ")",
                    "");
      }
    }
  }

  for (int i = 1; i <= obj.last; ++i) {
    tobj& o = obj[i];
    if (!o.name.empty() && o.build == build_kind::precious_metal_storage && o.item[6] == 0) {
      o.item[6] = item_kind::copper;
      add_message(o.name + " fixed map item3 Copper", "");
    }
  }

  for (int i = 1; i <= obj.last; ++i) {
    tobj& o = obj[i];
    if (o.name.empty() || o.done != 0) continue;
    const tbuild& b = build_table[o.build];
    for (int k = 0; k <= 9; ++k) {
      const int want = k <= 4 ? b.sozai[static_cast<size_t>(k)] : 0;
      if (o.item[k] == want) continue;
      dev_log(o.name + " fixed > build sozai[" + std::to_string(k) + "]=" + std::to_string(want) +
              " obj=" + std::to_string(o.item[k]));
      o.item[k] = want;
    }
  }

  int c = 0;
  for (int i = 1; i <= obj.last; ++i) {
    tobj& o = obj[i];
    if (o.done < 1 || build_table[o.build].is_house < 1) continue;
    for (int k = 0; k <= 9; ++k) {
      const int m = o.member[k];
      if (m == 0 || man[m].house == i) continue;
      o.member[k] = 0;
      add_message(std::to_string(c) + "-" + man[m].name + " home fixed", "");
      ++c;
    }
  }

  if (my.special_crop == 0) my.special_crop = random(3) + 1;

  load_chip_sets(0);
  make_auto_chips();
  load_chip_dat();
  place_ruins();
  place_treasures();

  for (int i = 1; i <= obj.last; ++i) {
    if (!obj[i].name.empty() && obj[i].xw == 0) dev_log("obj " + std::to_string(i) + " > non xw error");
  }

  for (int i = 1; i <= obj.last; ++i) {
    tobj& o = obj[i];
    const tbuild& b = build_table[o.build];
    if (b.area_drag != 0) continue;
    for (int x = clampc(o.x); x <= clampc(o.x + b.xw - 1) && b.xw > 0; ++x) {
      for (int y = clampc(o.y); y <= clampc(o.y + b.yw - 1) && b.yw > 0; ++y) {
        if (map_d[x][y].flug == i) continue;
        map_d[x][y].flug = i;
        dev_log("map_d[" + std::to_string(x) + "," + std::to_string(y) + "].flug is not obj " + std::to_string(i) +
                " " + o.name + " > fixed");
      }
    }
    if (o.xw != b.xw) {
      o.xw = b.xw;
      o.cx = footprint_centre(o.x, o.xw);
      dev_log("obj " + std::to_string(i) + " xw not build xw > " + o.name + "fixed");
    }
    if (o.yw != b.yw) {
      o.yw = b.yw;
      o.cy = footprint_centre(o.y, o.yw);
      dev_log("obj " + std::to_string(i) + " yw not build yw > " + o.name + "fiyed");
    }
  }

  for (int i = 1; i <= obj.last; ++i) {
    const tobj& o = obj[i];
    if (build_table[o.build].area_drag == 0) continue;
    for (int x = clampc(o.x); x <= clampc(o.x + o.xw - 1) && o.xw > 0; ++x) {
      for (int y = clampc(o.y); y <= clampc(o.y + o.yw - 1) && o.yw > 0; ++y) {
        if (map_d[x][y].flug != 0) continue;
        map_d[x][y].flug = i;
        dev_log("map_d[" + std::to_string(x) + "," + std::to_string(y) + "].flug is not obj " + std::to_string(i) +
                " " + o.name + " > fixed");
      }
    }
  }

  for (int m = 1; m <= man.last; ++m) {
    tman& p = man[m];
    if (p.name.empty() || obj[p.house].done != 0) continue;
    if (p.house != 0) dev_log(p.name + " is build done=0 house live in,fixed");
    p.house = 0;
  }

  for (int i = 1; i <= obj.last; ++i) {
    tobj& o = obj[i];
    if (o.name.empty() || o.done < 1 || o.build != build_kind::dairy_farm_storage) continue;
    const tbuild& b = build_table[build_kind::dairy_farm_storage];
    if (o.item[0] == b.store_item[0] && o.item[1] < 1 && o.item[2] != 0) continue;
    o.item[0] = b.store_item[0];
    o.item[1] = 0;
    o.item_num[1] = 0;
    o.item[2] = b.store_item[1];
    add_message("Fixed Dairyfarm storage", "");
  }

  if (my.hint_seen[hint_topic::culture_lv2] >= 1 && my.culture_level == 0) my.hint_seen[hint_topic::culture_lv2] = 0;

  for (int x = 0; x <= 200; ++x) {
    for (int y = 0; y <= 120; ++y) update_cell_surround(x, y);
  }

  init_build_item_tables();
  redraw_map();

  const double now = now_days();
  for (int m = 1; m <= man.last; ++m) {
    if (!man[m].name.empty() && man[m].stomach >= 40) man[m].home_time = now;
  }
}

// ---------------------------------------------------------------------------

struct Staging {
  decltype(man) men = man;
  decltype(thing) things = thing;
  decltype(obj) objs = obj;
  std::vector<tcell> cells;
  decltype(ruin_table) ruins = ruin_table;
  decltype(treasure_table) treasures = treasure_table;
  tmy_island isl = static_cast<const tmy_island&>(my);
  int view_x = my.x;
  int view_y = my.y;
  int pending = event_pending;
  std::string icon = event_icon;

  Staging() {
    cells.resize(static_cast<size_t>(map_cols * map_rows));
    for (int x = 0; x < map_cols; ++x) {
      for (int y = 0; y < map_rows; ++y) cells[static_cast<size_t>(x * map_rows + y)] = map_d[x][y];
    }
  }
  World world() {
    return World{&men, &things, &objs, staged_cell, &cells, &ruins, &treasures, &isl, &view_x, &view_y, &pending, &icon};
  }
  void apply() {
    man = men;
    thing = things;
    obj = objs;
    for (int x = 0; x < map_cols; ++x) {
      for (int y = 0; y < map_rows; ++y) map_d[x][y] = cells[static_cast<size_t>(x * map_rows + y)];
    }
    for (int k = 0; k <= ruin_table.last; ++k) {
      ruin_table[k].x = ruins[k].x;
      ruin_table[k].y = ruins[k].y;
      ruin_table[k].placed = ruins[k].placed;
      ruin_table[k].found = ruins[k].found;
      treasure_table[k].x = treasures[k].x;
      treasure_table[k].y = treasures[k].y;
      treasure_table[k].placed = treasures[k].placed;
      treasure_table[k].found = treasures[k].found;
    }
    static_cast<tmy_island&>(my) = isl;
    my.x = view_x;
    my.y = view_y;
    event_pending = pending;
    event_icon = icon;
  }
};

World live_world() {
  return World{&man,           &thing,          &obj,  live_cell, nullptr, &ruin_table,
               &treasure_table, static_cast<tmy_island*>(&my), &my.x, &my.y, &event_pending, &event_icon};
}

bool read_into_world(std::string_view text, std::string* why) {
  auto stage = std::make_unique<Staging>();
  World w = stage->world();
  Reader reader(text);
  walk_island(reader, w);
  if (reader.failed()) {
    if (why) *why = reader.why();
    return false;
  }
  const std::string bad = check_world(w);
  if (!bad.empty()) {
    if (why) *why = bad;
    return false;
  }
  stage->apply();
  return true;
}

// Decodes one UTF-8 code point; false on a malformed sequence.
bool next_code_point(std::string_view s, size_t& i, uint32_t& cp) {
  const auto b = static_cast<unsigned char>(s[i]);
  int extra = 0;
  if (b < 0x80) {
    cp = b;
  } else if ((b & 0xE0) == 0xC0) {
    cp = b & 0x1F;
    extra = 1;
  } else if ((b & 0xF0) == 0xE0) {
    cp = b & 0x0F;
    extra = 2;
  } else if ((b & 0xF8) == 0xF0) {
    cp = b & 0x07;
    extra = 3;
  } else {
    return false;
  }
  if (extra > 0 && i + static_cast<size_t>(extra) >= s.size()) return false;
  for (int k = 1; k <= extra; ++k) {
    const auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
    if ((c & 0xC0) != 0x80) return false;
    cp = (cp << 6) | (c & 0x3F);
  }
  static constexpr uint32_t min_for[] = {0, 0x80, 0x800, 0x10000};
  if (cp < min_for[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  i += static_cast<size_t>(extra) + 1;
  return true;
}

// Counts code points of a name that can stand as a file name; -1 when it cannot.
int file_name_length(std::string_view name) {
  if (name == "." || name == "..") return -1;
  if (!name.empty() && name.front() == '.') return -1;
  int n = 0;
  size_t i = 0;
  while (i < name.size()) {
    uint32_t cp = 0;
    if (!next_code_point(name, i, cp)) return -1;
    if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) return -1;
    if (cp == '/' || cp == '\\') return -1;
    if (cp == 0x2028 || cp == 0x2029 || cp == 0xFEFF) return -1;
    ++n;
  }
  return n;
}

void log_refused(const std::string& name, const std::string& why) {
  add_message_color("Island file " + name + " is damaged and was not loaded (" + why + ")",
                    "島ファイル " + name + " が壊れているため読み込みませんでした (" + why + ")", "red");
}

}  // namespace

bool is_safe_file_name(std::string_view name) { return file_name_length(name) >= 0; }

bool is_valid_island_name(std::string_view name) {
  const int n = file_name_length(name);
  return n >= 1 && n <= 12;
}

std::string backup_label_for_year(int year) { return "Year " + std::to_string(year) + " Spring"; }

std::string format_home_time(double v) {
  if (!std::isfinite(v)) v = 0.0;
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 14);
  std::string_view t(buf, static_cast<size_t>(r.ptr - buf));
  const size_t e = t.find('e');
  std::string mantissa(t.substr(0, e));
  int exponent = 0;
  std::string_view ex = t.substr(e + 1);
  if (!ex.empty() && ex.front() == '+') ex.remove_prefix(1);
  std::from_chars(ex.data(), ex.data() + ex.size(), exponent);
  std::string out;
  out += v < 0 ? '-' : ' ';
  out += mantissa;
  out += 'E';
  out += exponent < 0 ? '-' : '+';
  std::string digits = std::to_string(std::abs(exponent));
  out += std::string(digits.size() < 4 ? 4 - digits.size() : 0, '0') + digits;
  return out;
}

std::string island_file_name(int backup) {
  std::string name =
      my.challenge >= 1 ? "challenge" + std::to_string(my.challenge) + ".dat_challenge" : my.last_island + ".dat";
  if (backup == 1) name += "_bak";
  return name;
}

std::string island_file_text() {
  World w = live_world();
  Writer writer;
  walk_island(writer, w);
  return writer.take();
}

bool read_island_text(std::string_view text, std::string* why) { return read_into_world(text, why); }

void save_island(int backup) {
  if (halt != 0 || my.game_state < 2 || creative_mode != 0) return;
  if (island_load_failed != 0) return;
  if (my.challenge < 1 && !is_valid_island_name(my.last_island)) {
    add_message_color("Island not saved: the island name cannot be a file name",
                      "島の名前がファイル名に使えないため保存できませんでした", "red");
    return;
  }
  if (backup == 1) my.backup_label = backup_label_for_year(my.year);

  const std::string text = island_file_text();
  std::string error;
  if (!write_file_atomic(game_path("island/" + island_file_name(backup)), text, &error)) {
    add_message_color("Island save failed: " + error, "島の保存に失敗しました: " + error, "red");
  }
}

bool load_island(const std::string& name, int backup) {
  const std::string file = name + (backup == 1 ? "_bak" : "");
  if (!is_safe_file_name(name) || name.empty()) {
    island_load_failed = 1;
    log_refused(name, "bad file name");
    return false;
  }
  const fs::path path = game_path("island/" + file);
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) {
    island_load_failed = 1;
    add_message_color("Island file not found",
                      "Island FILE " + name + "がありません。エラーが発生したかもしれません。お手数ですが報告してください。",
                      "red");
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    island_load_failed = 1;
    log_refused(name, "read error");
    return false;
  }

  std::string why;
  if (!read_into_world(text, &why)) {
    island_load_failed = 1;
    log_refused(name, why);
    return false;
  }
  my.island_name = name;
  island_load_failed = 0;
  repair_world();
  return true;
}
