/*
 * Saves and loads the island as text, one value per line, in a fixed list of 68 sections. The
 * templated walkers describe that order once and run with three IO types. Writer turns the live
 * world into text, and Reader parses text into a staging copy. Sweeper writes while forcing one
 * field to a given value, or lists each field with the range its reader accepts. A load reads the
 * whole file into Staging, checks links and footprints with check_world, copies the staging into
 * the live tables only when both pass, and then runs the repairs in their fixed order.
 */
#include "game/map/island_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <array>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "game/catalogues/catalogues.h"
#include "game/catalogues/kinds.h"
#include "game/core/capped.h"
#include "game/core/core.h"
#include "game/core/requests.h"
#include "game/core/hint_topics.h"
#include "game/world/event_globals.h"
#include "game/map/autotiles.h"
#include "game/map/cells.h"
#include "game/map/chip_attr.h"
#include "game/map/chips.h"
#include "game/map/generator.h"
#include "game/map/queries.h"
#include "game/map/renderer.h"
#include "game/core/core.h"
#include "game/core/resets.h"
#include "game/world/man_fields.h"
#include "game/world/obj_fields.h"
#include "game/world/records.h"
#include "platform/clock.h"
#include "platform/background_write.h"
#include "platform/files.h"
#include "platform/random.h"

// Set to 1 by every refusal in load_island and cleared by a successful load or an island-scope
// reset; while it is non-zero, save_island returns without writing.
int island_load_failed = 0;

namespace {

// A fresh world is nobody's failed load.
void forget_failed_load() { island_load_failed = 0; }
// The constant exists only so the registration runs during static initialisation.
[[maybe_unused]] const bool registered = register_state_reset(StateScope::island, forget_failed_load);

// ---------------------------------------------------------------------------
// The world as the file sees it. Saving walks the live tables; loading walks a
// staging copy that is applied only when the whole file read and checked clean.

struct World {
  // Pointers to every table the walkers touch, so the same walk works on the live globals
  // (live_world) or on a staging copy (Staging::world) without the walkers knowing which.
  decltype(man)* men;
  decltype(thing)* things;
  decltype(obj)* objs;
  // Finds a cell's storage. live_cell indexes map_d, and staged_cell indexes staged_cells column
  // by column as x * map_rows + y, the same order Staging fills and applies.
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

// The range a value of the file may take. Indexes into tables are checked whole
// after the read (check_world); everything else is checked as it is read, so no
// value the game adds to, multiplies or draws with can overflow.
//
// Whatever play makes of an accepted value is accepted again, so an island
// always loads after the next save. Each range is one of three kinds:
// - a counter play keeps raising (deaths, births, items made, units made, the
//   year, an age, a work counter) stops at its limit where it is raised
//   (add_capped, game/core/capped.h);
// - a value play only sets, or keeps inside bounds of its own (flags, states,
//   satiety, stores, the calendar's day and hour), takes the range the rules
//   keep it in, or a wider one;
// - a value worked out from others (a lifespan, a monument bonus, a position
//   or cell taken from another) has a range that holds whatever the rules make
//   of accepted values, or is kept inside it where it is worked out.
struct Range {
  // Both ends are inclusive: check accepts lo <= v <= hi.
  int lo;
  int hi;
};
constexpr int amount_max = saved_limit::amount;
constexpr int total_max = saved_limit::total;
// Spans all of int, so check never refuses a value read with it.
constexpr Range unchecked{std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
constexpr Range flag{0, 1};
constexpr Range amount{0, amount_max};
constexpr Range signed_amount{-amount_max, amount_max};
constexpr Range total{0, total_max};
constexpr Range signed_total{-total_max, total_max};
// Walkers are kept on the map and things inside it; what is worked out from a
// building centre or a nudge is kept inside these (keep_px_x, keep_px_y).
constexpr Range pixel_x{kept_px_x_first, kept_px_x_last};
constexpr Range pixel_y{kept_px_y_first, kept_px_y_last};
constexpr Range map_cell{map_first, map_last};
constexpr Range cells_radius{0, map_span};
constexpr Range cells_across{0, map_span};
// Indexes into tables: a slot, or a slot or none (0 or -1).
template <class T>
constexpr Range slot_of(const T&) {
  // Uses the table type's static last: slot_of gives 0..last, and slot_or_none below adds -1.
  return {0, T::last};
}
template <class T>
constexpr Range slot_or_none(const T&) {
  return {-1, T::last};
}
constexpr Range building_slot = slot_of(obj);
constexpr Range building_or_none = slot_or_none(obj);
constexpr Range islander_slot = slot_of(man);
constexpr Range islander_or_none = slot_or_none(man);
constexpr Range thing_or_none = slot_or_none(thing);
constexpr Range item_kind = slot_of(item_table);
constexpr Range item_kind_or_none = slot_or_none(item_table);
constexpr Range building_kind = slot_of(build_table);
constexpr Range job = slot_of(job_table);
// Frame counters wrap at 9999 in the loops.
constexpr Range tick{0, 9999};
// Skills and intelligence stop at 99.
constexpr Range level_99{0, 99};
constexpr Range percent{0, 100};
// The year and ages stop at the limit; a lifespan is kept inside it where it is
// worked out. No age is below 0: an illness lasts longer with age.
constexpr Range years{-saved_limit::years, saved_limit::years};
constexpr Range ages{0, saved_limit::years};
// No level outside 0..3 was ever written by the game; lifespans, chances and
// bonuses worked out from a level stay small.
constexpr Range offering_levels{0, offering_level_max};
// The race is every newcomer's and many a newborn's lineage: it takes the
// lineage range (the game writes 0..2).
constexpr Range lineage{0, 4};

// ---------------------------------------------------------------------------
// Writing.

class Writer {
 public:
  // Tells the walkers at compile time whether values are being filled; the load-only steps inside
  // if constexpr drop out for Writer and Sweeper.
  static constexpr bool loading = false;
  // Reserves 6 << 20 bytes, that is 6 MiB, up front.
  Writer() { out_.reserve(6u << 20); }

  // Writing needs no record context because it never reports a range error.
  void at(const char*, int, int = -1) {}
  template <class Rule>
  void i(const WatchedInt<Rule>& v, const char* name = nullptr, Range range = unchecked) {
    i(int{v}, name, range);
  }
  // Names and ranges are ignored when writing. The 16-byte buffer holds the longest int,
  // -2147483648 at 11 characters, plus CR LF, so every written line ends in CR LF.
  void i(const int& v, const char* = nullptr, Range = unchecked) {
    char buf[16];
    char* end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    *end++ = '\r';
    *end++ = '\n';
    out_.append(buf, end);
  }
  void s(const std::string& v) {
    // A line break inside a value would shift every later line.
    if (v.find_first_of("\r\n") == std::string::npos) {
      out_ += v;
    } else {
      std::string t = v;
      // Each CR or LF becomes a space, so the value keeps its length and stays on one line.
      std::replace_if(t.begin(), t.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
      out_ += t;
    }
    out_ += "\r\n";
  }
  void r(const double& v, const char* = nullptr) {
    out_ += format_home_time(v);
    out_ += "\r\n";
  }
  // kw and rt values are written as plain integers; only Reader treats them differently, as a
  // whole-line integer or a truncated real.
  void kw(const int& v, const char* name, Range range) { i(v, name, range); }
  void rt(const int& v, const char* name, Range range) { i(v, name, range); }

  // Moves the text out, leaving the writer empty.
  std::string take() { return std::move(out_); }

 private:
  std::string out_;
};

// ---------------------------------------------------------------------------
// Reading. Past the end every value reads as 0 or empty; a line that does not
// start with a number where one is expected, or a value outside its range, stops
// the reading. Lines end in CR LF, LF, or (a whole file of them) CR alone.

class Reader {
 public:
  static constexpr bool loading = true;
  // CR alone counts as the line end only when the text has no LF at all but does have a CR.
  // Otherwise LF ends lines, and a CR before it is stripped in next. So "1\r2\r" splits on CR and
  // "1\r\n2" on LF.
  explicit Reader(std::string_view text)
      : text_(text), eol_(text.find('\n') == std::string_view::npos && text.find('\r') != std::string_view::npos
                              ? '\r'
                              : '\n') {}

  bool failed() const { return failed_; }
  const std::string& why() const { return why_; }
  // Every line was read.
  bool exhausted() const { return pos_ >= text_.size(); }
  // A value was asked for past the end.
  bool ran_out() const { return ran_out_; }
  int line() const { return line_no_; }
  // Whatever follows the last line read holds only blanks and empty lines.
  bool rest_is_blank() const {
    for (size_t k = pos_; k < text_.size(); ++k) {
      const char c = text_[k];
      if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
    }
    return true;
  }
  // The first reason is kept and later failures change nothing, so why() names the first problem
  // found.
  void fail(std::string why) {
    if (failed_) return;
    failed_ = true;
    why_ = std::move(why);
  }

  // The record the next values belong to, for the log: "islander", 5.
  void at(const char* record, int index, int index2 = -1) {
    record_ = record;
    index_ = index;
    index2_ = index2;
  }

  // The tracked fields read through an int.
  template <class Rule>
  void i(WatchedInt<Rule>& v, const char* name = nullptr, Range range = unchecked) {
    // Reads into a plain int and assigns it back to the watched field once.
    int read = v;
    i(read, name, range);
    v = read;
  }
  // Past the end the value becomes 0 and ran_out is set without failing; this is how a short file
  // reads its later sections as zeros. A line that is present must start with an integer and
  // trailing text is ignored, so "12 apples" reads 12. "apples" or an overflowing number fails the
  // read.
  void i(int& v, const char* name = nullptr, Range range = unchecked) {
    std::string_view line;
    if (!next(line)) {
      v = 0;
      return;
    }
    if (!leading_int(line, v)) return fail(where() + " is not a number");
    check(v, name, range);
  }
  // Takes the whole line as it is, leading blanks included.
  void s(std::string& v) {
    std::string_view line;
    if (!next(line)) {
      v.clear();
      return;
    }
    v.assign(line);
  }
  // Only the first blank-separated token goes to parse_double. A rejected token fails the read,
  // and past the end the value is 0.
  void r(double& v, const char* = nullptr) {
    std::string_view line;
    if (!next(line)) {
      v = 0.0;
      return;
    }
    if (!leading_real(line, v)) fail(where() + " is not a number");
  }
  // Text converted whole; anything else is 0.
  void kw(int& v, const char* name, Range range) {
    std::string_view line;
    if (!next(line)) {
      v = 0;
      return;
    }
    if (!parse_int(line, v)) v = 0;
    // A line parse_int rejects becomes 0, and that 0 still has to pass the range check.
    check(v, name, range);
  }
  // A real number truncated toward zero.
  void rt(int& v, const char* name, Range range) {
    double d = 0.0;
    r(d);
    // A real that failed to parse leaves v unchanged; past the end d stays 0, so v becomes 0.
    if (failed_) return;
    // The bounds are checked before the cast because converting a double outside int's range is
    // undefined. Values between the bounds truncate toward zero, so -3.7 gives -3.
    if (d >= 2147483647.0 || d <= -2147483648.0) return fail(where() + " is out of range");
    v = static_cast<int>(std::trunc(d));
    check(v, name, range);
  }

 private:
  std::string where() const { return "line " + std::to_string(line_no_); }
  void check(int v, const char* name, Range range) {
    if (v >= range.lo && v <= range.hi) return;
    std::string what = name ? name : "value";
    if (record_) what += std::string(" of ") + record_;
    if (record_ && index_ >= 0) what += " " + std::to_string(index_);
    if (record_ && index2_ >= 0) what += "," + std::to_string(index2_);
    fail(what + " out of range (" + std::to_string(v) + ", " + where() + ")");
  }
  // After a failure nothing more is consumed, so pos_ and line_no_ stop at the bad line. A final
  // line with no terminator runs to the end of the text; pos_ then equals the size, and the next
  // call reports running out.
  bool next(std::string_view& line) {
    if (failed_) return false;
    if (pos_ >= text_.size()) {
      ran_out_ = true;
      return false;
    }
    const size_t end = text_.find(eol_, pos_);
    const size_t stop = end == std::string_view::npos ? text_.size() : end;
    line = text_.substr(pos_, stop - pos_);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    pos_ = end == std::string_view::npos ? text_.size() : end + 1;
    ++line_no_;
    return true;
  }
  // Skips spaces, tabs and one plus sign, because from_chars accepts a minus but not a plus; " +7"
  // reads 7.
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

  // The reader only views the text, so the text passed in must outlive it.
  std::string_view text_;
  char eol_;
  size_t pos_ = 0;
  int line_no_ = 0;
  bool failed_ = false;
  bool ran_out_ = false;
  // Set by at() and used only to name the record in range messages.
  const char* record_ = nullptr;
  int index_ = -1;
  int index2_ = -1;
  std::string why_;
};

// ---------------------------------------------------------------------------
// Sweeping. Writes as Writer does, with one field at one value in every record
// in use; on the way it lists every field with the range its reader takes.

class Sweeper {
 public:
  // Writes as Writer does, so the load-only steps are skipped.
  static constexpr bool loading = false;
  Sweeper(const IslandFileField* swept, double value) : swept_(swept), value_(value) {}

  // sweep_island calls this before each section's walk. It records the section name for listing
  // and notes whether the swept field belongs to this section.
  void section(const char* name) {
    section_ = name;
    in_swept_section_ = swept_ && swept_->section == name;
  }
  // Every record starts as in use. Islanders and buildings count only with a name, and things only
  // with a tick of 1 or more, so a forced value never lands in a free slot. Island fields, tables
  // and cells always count.
  void at(const char* record, int index, int = -1) {
    in_use_ = true;
    if (index < 0 || !record) return;
    const std::string_view r = record;
    if (r == "islander") in_use_ = !man[index].name.empty();
    if (r == "thing") in_use_ = thing[index].tick >= 1;
    if (r == "building") in_use_ = !obj[index].name.empty();
  }
  template <class Rule>
  void i(const WatchedInt<Rule>& v, const char* name = nullptr, Range range = unchecked) {
    i(int{v}, name, range);
  }
  void i(const int& v, const char* name = nullptr, Range range = unchecked) {
    note(name, range.lo, range.hi);
    // The forced value is truncated to int; every other value is written as it stands.
    writer_.i(swept(name) ? static_cast<int>(value_) : v);
  }
  void s(const std::string& v) { writer_.s(v); }
  void r(const double& v, const char* name = nullptr) {
    note(name, -std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
    writer_.r(swept(name) ? value_ : v);
  }
  void kw(const int& v, const char* name, Range range) { i(v, name, range); }
  void rt(const int& v, const char* name, Range range) { i(v, name, range); }

  std::string take() { return writer_.take(); }
  std::vector<IslandFileField> fields() { return std::move(fields_); }

 private:
  bool swept(const char* name) const { return in_swept_section_ && in_use_ && name && swept_->name == name; }
  void note(const char* name, double lo, double hi) {
    // Each walker names a field with one literal: most values are known by it.
    // A value with no name is listed nameless, so that it cannot go unswept.
    if (!name) name = "";
    // Nothing is listed while a field is being swept. noted_ compares the section and name
    // pointers, which cheaply catches each repeat of the same literal. A pair not yet seen is then
    // looked up by content, so two literals with the same text are listed once, with the range
    // seen first.
    if (swept_ || !noted_.insert({section_, name}).second) return;
    const bool known = std::any_of(fields_.begin(), fields_.end(),
                                   [&](const IslandFileField& f) { return f.name == name && f.section == section_; });
    if (!known) fields_.push_back({section_, name, lo, hi});
  }

  // Null when listing fields; otherwise the field whose values are replaced.
  const IslandFileField* swept_;
  double value_;
  const char* section_ = "";
  bool in_use_ = true;
  bool in_swept_section_ = false;
  std::set<std::pair<const char*, const char*>> noted_;
  Writer writer_;
  std::vector<IslandFileField> fields_;
};

// ---------------------------------------------------------------------------
// The sections, in file order. The same walk writes and reads.

template <class IO, class Field>
void walk_cells(IO& io, World& w, Field tcell::*field, const char* name, Range range) {
  // Cells go column by column, x outer and y inner. Every cell walk uses this order, and changing
  // it would shift every later line of the file.
  for (int x = 0; x < map_cols; ++x) {
    for (int y = 0; y < map_rows; ++y) {
      io.at("cell", x, y);
      io.i(w.cell(w, x, y)->*field, name, range);
    }
  }
}

template <class IO>
void walk_men(IO& io, World& w, int tman::*field, const char* name, Range range) {
  // Bounded by the live table's last; the staging copy has the same type, so both walk the same
  // slots.
  for (int m = 0; m <= man.last; ++m) {
    io.at("islander", m);
    io.i((*w.men)[m].*field, name, range);
  }
}

template <class IO>
void walk_objs_low(IO& io, World& w, int tobj::*field, const char* name, Range range) {
  // Walks only buildings 0..999; buildings 1000 and up are written whole by walk_late_buildings.
  for (int b = 0; b <= early_objs_last; ++b) {
    io.at("building", b);
    io.i((*w.objs)[b].*field, name, range);
  }
}

template <class IO>
void walk_table(IO& io, auto& t, int first, int last, const char* name, Range range) {
  // The record has no index, so a range error names the table but not the entry.
  io.at(name, -1);
  for (int k = first; k <= last; ++k) io.i(t[k], name, range);
}

// A counter table whole.
template <class IO>
void walk_table(IO& io, auto& t, const char* name, Range range) {
  walk_table(io, t, t.first, t.last, name, range);
}

template <class IO>
void walk_places(IO& io, decltype(ruin_table)& t, int first, int last, const char* record) {
  for (int k = first; k <= last; ++k) {
    io.at(record, k);
    // Only the position and the two flags are saved, and Staging::apply copies just these four
    // fields back.
    io.i(t[k].x, "x", map_cell);
    io.i(t[k].y, "y", map_cell);
    io.i(t[k].placed, "placed", flag);
    io.i(t[k].found, "found", flag);
  }
}

// Fields of the island record, each with its range.
struct CounterField {
  int* field;
  const char* name;
  Range range;
};
template <class IO>
void walk_island_fields(IO& io, std::initializer_list<CounterField> fields) {
  io.at("island", -1);
  // Each field is read in list order with its own name and range.
  for (const auto& [field, name, range] : fields) io.i(*field, name, range);
}

// slots is 5 for buildings 0..999, whose stores 5..9 come later in their own section. It is 10 for
// buildings 1000 and up, which carry all ten stores here.
template <class IO>
void walk_obj_head(IO& io, tobj& o, int slots) {
  io.s(o.name);
  io.i(o.created, "created", flag);
  io.i(o.food, "food", signed_amount);
  io.i(o.energy, "energy", signed_amount);
  // Each on its own here; the whole footprint is checked after the read.
  io.i(o.x, "x", map_cell);
  io.i(o.y, "y", map_cell);
  io.i(o.xw, "width", cells_across);
  io.i(o.yw, "height", cells_across);
  io.i(o.cx, "centre x", pixel_x);
  io.i(o.cy, "centre y", pixel_y);
  io.i(o.build, "kind", building_kind);
  io.i(o.stage, "stage", {0, 3});
  io.i(o.build_exp, "build points", amount);
  io.i(o.done, "done", amount);
  for (int k = 0; k <= 9; ++k) io.i(o.member[k], "member", islander_slot);
  for (int k = 0; k < slots; ++k) {
    io.i(o.item[k], "item kind", item_kind);
    io.i(o.item_num[k], "item amount", signed_amount);
  }
}

template <class IO>
void walk_map_cells(IO& io, World& w) {
  for (int x = 0; x < map_cols; ++x) {
    for (int y = 0; y < map_rows; ++y) {
      tcell& c = *w.cell(w, x, y);
      io.at("cell", x, y);
      // Chip numbers must be slots of the attribute tables.
      io.i(c.chip, "ground chip", slot_of(chip_attr));
      io.i(c.chip2, "upper chip", slot_of(chip2_attr));
      io.i(c.flug, "building", building_slot);
      io.i(c.grow, "growth", signed_amount);
    }
  }
}

template <class IO>
void walk_islanders(IO& io, World& w) {
  auto& men = *w.men;
  for (int m = 0; m <= men.last; ++m) {
    tman& p = men[m];
    io.at("islander", m);
    io.s(p.name);
    io.s(p.name_j);
    io.i(p.tick, "tick", tick);
    io.i(p.dead, "dead", flag);
    io.i(p.job, "job", job);
    for (int k = 0; k <= p.skill_lv.last; ++k) {
      io.i(p.skill_lv[k], "skill level", level_99);
      io.i(p.skill_exp[k], "skill points", amount);
    }
    io.i(p.x, "x", pixel_x);
    io.i(p.dest_x, "destination x", pixel_x);
    io.i(p.y, "y", pixel_y);
    io.i(p.dest_y, "destination y", pixel_y);
    if constexpr (IO::loading) {
      // The step itself is not saved, so a loaded walker starts with its step already at its
      // destination.
      p.step_x = p.dest_x;
      p.step_y = p.dest_y;
    }
    io.i(p.life_obj, "errand building", building_or_none);
    io.i(p.target, "workplace", building_or_none);
    io.i(p.reserve, "reserve", signed_amount);
    io.i(p.stomach, "stomach", signed_amount);
    io.i(p.age, "age", ages);
    io.i(p.sex, "sex", flag);
    io.i(p.work_cx, "work cell x", map_cell);
    io.i(p.work_cy, "work cell y", map_cell);
    io.i(p.work_r, "work radius", cells_radius);
    io.i(p.house, "house", building_slot);
    io.i(p.spouse, "spouse", islander_slot);
    io.i(p.pregnant, "pregnancy", {0, 60});
    io.i(p.birth_season, "birth season", {0, 4});
    io.i(p.birth_day, "birth day", {0, 30});
    // An older file has no birthday: a named islander draws one; a free slot
    // stays blank, so the file reads back as it was written.
    if constexpr (IO::loading) {
      if (!p.name.empty() && p.birth_season == 0) p.birth_season = random(4) + 1;
      if (!p.name.empty() && p.birth_day == 0) p.birth_day = random(30) + 1;
    }
    io.i(p.coat_life, "coat uses", amount);
    io.i(p.koudou, "action step", signed_amount);
    io.i(p.work_item, "work item", item_kind_or_none);
    io.i(p.home, "home state", signed_amount);
    io.i(p.work, "work state", signed_amount);
    io.i(p.work_n, "work counter", signed_amount);
    io.r(p.home_time, "home time");
    io.i(p.main, "forced action", signed_amount);
  }
}

template <class IO>
void walk_things(IO& io, World& w) {
  auto& things = *w.things;
  for (int t = 0; t <= things.last; ++t) {
    // Things use the islander record type; only the fields below are saved.
    tman& p = things[t];
    io.at("thing", t);
    io.s(p.name);
    io.i(p.tick, "tick", tick);
    io.i(p.decay, "decay", amount);
    io.i(p.x, "x", pixel_x);
    io.i(p.y, "y", pixel_y);
    io.i(p.dest_x, "destination x", pixel_x);
    io.i(p.dest_y, "destination y", pixel_y);
    io.i(p.size, "size", {0, 4096});
    io.i(p.item, "item kind", item_kind);
    io.s(p.sprite);
    io.i(p.anime, "animation frame", signed_amount);
    io.i(p.target, "building", building_or_none);
  }
}

template <class IO>
void walk_early_buildings(IO& io, World& w) {
  for (int b = 0; b <= early_objs_last; ++b) {
    io.at("building", b);
    walk_obj_head(io, (*w.objs)[b], 5);
  }
}

template <class IO>
void walk_late_buildings(IO& io, World& w) {
  auto& objs = *w.objs;
  for (int b = early_objs_last + 1; b <= objs.last; ++b) {
    tobj& o = objs[b];
    io.at("building", b);
    walk_obj_head(io, o, 10);
    io.kw(o.keep_workers, "keep workers", signed_total);
    io.s(o.name_j);
    io.i(o.env, "environment", percent);
    io.i(o.link, "link", signed_total);
    io.i(o.lv, "lv", signed_total);
    io.i(o.extra, "extra", signed_total);
    io.i(o.lock, "lock", {0, 2});
    io.i(o.auto_employ, "auto employ", {0, 3});
    io.i(o.garbage, "garbage", signed_amount);
  }
}

template <class IO>
struct Section {
  const char* name;
  void (*walk)(IO&, World&);
};

// The island file, section by section. Appending a section is the only change
// older files survive: they end before it and read it as zeros.
template <class IO>
const std::array<Section<IO>, 68>& island_sections() {
  using W = World;
  // Built once per IO type on first use. The count in the array type must equal the number of
  // entries. With fewer entries, the rest would be value-initialised with null walk pointers that
  // walk_island would call.
  static const std::array<Section<IO>, 68> sections = {{
      {"map cells", walk_map_cells<IO>},
      {"islanders", walk_islanders<IO>},
      {"things", walk_things<IO>},
      {"buildings 0-999", walk_early_buildings<IO>},
      {"calendar",
       [](IO& io, W& w) {
         tmy_island& my_ = *w.isl;
         io.at("island", -1);
         io.i(my_.year, "year", years);
         io.i(my_.season, "season", {0, 4});
         io.i(my_.day, "day", {0, 30});
         io.i(my_.hour, "hour", {0, 24});
         io.i(my_.body_mode, "body mode", signed_total);
         io.i(my_.ark, "Ark", signed_total);
       }},
      {"building kinds open and built",
       [](IO& io, W& w) {
         tmy_island& my_ = *w.isl;
         io.at("building kinds", -1);
         for (int k = 0; k <= early_kinds_last; ++k) {
           // Covers kinds 0..299 only; kinds 300 and up follow in "building kinds 300-399".
           io.i(my_.build_open[k], "open", signed_total);
           io.i(my_.build_count[k], "built", signed_total);
         }
       }},
      {"deaths and births",
       [](IO& io, W& w) {
         walk_island_fields(io, {{&w.isl->deaths, "deaths", total}, {&w.isl->births, "births", total}});
       }},
      {"event states", [](IO& io, W& w) { walk_table(io, w.isl->event_state, "event state", signed_total); }},
      {"fire and event years",
       [](IO& io, W& w) {
         walk_island_fields(io, {{&w.isl->fires, "fires", total},
                                 {&w.isl->fire_year, "fire year", years},
                                 {&w.isl->event_year, "event year", years}});
       }},
      {"hints seen", [](IO& io, W& w) { walk_table(io, w.isl->hint_seen, "hint seen", signed_total); }},
      {"menu clicks", [](IO& io, W& w) { walk_table(io, w.isl->menu_click_count, "menu clicks", signed_total); }},
      {"play level", [](IO& io, W& w) { walk_island_fields(io, {{&w.isl->play_level, "play level", signed_total}}); }},
      {"keep workers",
       [](IO& io, W& w) {
         for (int b = 0; b <= early_objs_last; ++b) {
           io.at("building", b);
           io.kw((*w.objs)[b].keep_workers, "keep workers", signed_total);
         }
       }},
      {"Japanese building names",
       [](IO& io, W& w) {
         for (int b = 0; b <= early_objs_last; ++b) {
           tobj& o = (*w.objs)[b];
           io.s(o.name_j);
           // Runs on load only. A named building with no Japanese name takes its kind's name_jp,
           // or base_name_jp when that is empty. The kind was range-checked in "buildings 0-999",
           // which reads earlier, so the catalogue index is in bounds.
           if constexpr (IO::loading) {
             if (!o.name.empty() && o.name_j.empty()) {
               const tbuild& k = build_table[o.build];
               o.name_j = k.name_jp.empty() ? k.base_name_jp : k.name_jp;
             }
           }
         }
       }},
      {"request waiting",
       [](IO& io, W& w) {
         io.at("request", -1);
         // Accepts -1 as well as any event number up to the last; check_world later tests the icon
         // read next as a file name.
         io.i(*w.pending, "event", {-1, event_counts::last});
         io.s(*w.icon);
       }},
      {"repair level",
       [](IO& io, W& w) { walk_island_fields(io, {{&w.isl->island_fix_level, "repair level", signed_total}}); }},
      {"carried things and lifespans",
       [](IO& io, W& w) {
         for (int m = 0; m <= man.last; ++m) {
           io.at("islander", m);
           io.i((*w.men)[m].carry, "carried thing", thing_or_none);
           io.i((*w.men)[m].life_span, "lifespan", years);
         }
       }},
      {"carriers",
       [](IO& io, W& w) {
         for (int t = 0; t <= thing.last; ++t) {
           io.at("thing", t);
           io.i((*w.things)[t].carrier, "carrier", islander_or_none);
         }
       }},
      {"view centre",
       [](IO& io, W& w) {
         io.at("view", -1);
         io.i(*w.view_x, "x", pixel_x);
         io.i(*w.view_y, "y", pixel_y);
       }},
      {"building environment", [](IO& io, W& w) { walk_objs_low(io, w, &tobj::env, "environment", percent); }},
      {"culture level",
       [](IO& io, W& w) { walk_island_fields(io, {{&w.isl->culture_level, "culture level", signed_total}}); }},
      {"intelligence", [](IO& io, W& w) { walk_men(io, w, &tman::intel, "intelligence", level_99); }},
      {"illness", [](IO& io, W& w) { walk_men(io, w, &tman::ill, "illness", amount); }},
      {"illnesses and island look",
       [](IO& io, W& w) {
         tmy_island& my_ = *w.isl;
         walk_island_fields(io, {{&my_.illnesses, "illnesses", total},
                                 {&my_.tree_variant, "tree variant", signed_total},
                                 {&my_.special_crop, "special crop", signed_total},
                                 {&my_.start_year, "start year", years},
                                 {&my_.friendly_animal, "friendly animal", signed_total}});
       }},
      {"building stores 5-9",
       [](IO& io, W& w) {
         for (int b = 0; b <= early_objs_last; ++b) {
           io.at("building", b);
           for (int k = 5; k <= 9; ++k) {
             io.i((*w.objs)[b].item[k], "item kind", item_kind);
             io.i((*w.objs)[b].item_num[k], "item amount", signed_amount);
           }
         }
       }},
      {"boots", [](IO& io, W& w) { walk_men(io, w, &tman::boots_life, "boots uses", amount); }},
      {"population and weather years",
       [](IO& io, W& w) {
         tmy_island& my_ = *w.isl;
         walk_island_fields(io, {{&my_.top_population, "top population", total},
                                 {&my_.cold_wave, "cold wave", signed_total},
                                 {&my_.drought, "drought", signed_total},
                                 {&my_.cold_wave_year, "cold wave year", years},
                                 {&my_.drought_year, "drought year", years},
                                 {&my_.culture_up_year, "culture up year", years}});
       }},
      {"gather orders", [](IO& io, W& w) { walk_men(io, w, &tman::order, "gather order", amount); }},
      {"race", [](IO& io, W& w) { walk_island_fields(io, {{&w.isl->race, "race", lineage}}); }},
      {"lineage", [](IO& io, W& w) { walk_men(io, w, &tman::kind, "lineage", lineage); }},
      {"deaths by cause",
       [](IO& io, W& w) {
         tmy_island& my_ = *w.isl;
         walk_island_fields(io, {{&my_.accident_deaths, "accident deaths", total},
                                 {&my_.hunger_deaths, "hunger deaths", total},
                                 {&my_.illness_deaths, "illness deaths", total},
                                 {&my_.age_deaths, "age deaths", total},
                                 {&my_.meteor_deaths, "meteor deaths", total}});
       }},
      {"ruin cells", [](IO& io, W& w) { walk_cells(io, w, &tcell::ruin, "ruin", slot_of(ruin_table)); }},
      {"ruins", [](IO& io, W& w) { walk_places(io, *w.ruins, 1, w.ruins->last, "ruin"); }},
      {"items made", [](IO& io, W& w) { walk_table(io, w.isl->item_made, "items made", signed_total); }},
      {"bomb deaths", [](IO& io, W& w) { walk_island_fields(io, {{&w.isl->bomb_deaths, "bomb deaths", total}}); }},
      {"building links",
       [](IO& io, W& w) {
         for (int b = 0; b <= early_objs_last; ++b) {
           io.at("building", b);
           io.i((*w.objs)[b].link, "link", signed_total);
           io.i((*w.objs)[b].lv, "lv", signed_total);
         }
       }},
      {"port requests",
       [](IO& io, W& w) { walk_island_fields(io, {{&w.isl->port_requests, "port requests", total}}); }},
      {"offering levels 0-299",
       [](IO& io, W& w) {
         // Offering levels for kinds 0..299; the rest are read with the late kinds.
         walk_table(io, w.isl->offering_level, 0, early_kinds_last, "offering level", offering_levels);
       }},
      {"offerings cleared",
       [](IO& io, W& w) { walk_island_fields(io, {{&w.isl->offering_clears, "offerings cleared", total}}); }},
      {"children", [](IO& io, W& w) { walk_men(io, w, &tman::children, "children", amount); }},
      {"population at new year",
       [](IO& io, W& w) { walk_island_fields(io, {{&w.isl->population_new_year, "population new year", total}}); }},
      {"storage locks", [](IO& io, W& w) { walk_objs_low(io, w, &tobj::lock, "lock", {0, 2}); }},
      {"away", [](IO& io, W& w) { walk_men(io, w, &tman::away, "away", {0, 2}); }},
      {"UFO",
       [](IO& io, W& w) {
         walk_island_fields(io, {{&w.isl->ufo_year, "UFO year", years},
                                 {&w.isl->missing_people, "missing people", total}});
       }},
      {"building extras", [](IO& io, W& w) { walk_objs_low(io, w, &tobj::extra, "extra", signed_total); }},
      {"tools", [](IO& io, W& w) { walk_men(io, w, &tman::tool_life, "tool uses", amount); }},
      {"quake deaths", [](IO& io, W& w) { walk_island_fields(io, {{&w.isl->quake_deaths, "quake deaths", total}}); }},
      {"backup label", [](IO& io, W& w) { io.s(w.isl->backup_label); }},
      {"favourites", [](IO& io, W& w) { walk_men(io, w, &tman::favourite, "favourite", flag); }},
      {"monument bonus", [](IO& io, W& w) { walk_men(io, w, &tman::monument_bonus, "monument bonus", amount); }},
      {"flag bonus", [](IO& io, W& w) { walk_men(io, w, &tman::flag_bonus, "flag bonus", flag); }},
      {"auto employ",
       [](IO& io, W& w) {
         for (int b = 0; b <= early_objs_last; ++b) {
           io.at("building", b);
           // Read through rt: the line is a real, truncated toward zero before the 0..3 check, so
           // "2.9" gives 2.
           io.rt((*w.objs)[b].auto_employ, "auto employ", {0, 3});
         }
       }},
      {"ambience", [](IO& io, W& w) { walk_island_fields(io, {{&w.isl->ambient_off, "ambient off", signed_total}}); }},
      {"items held", [](IO& io, W& w) { walk_table(io, w.isl->item_held, "items held", signed_total); }},
      {"life bonus", [](IO& io, W& w) { walk_men(io, w, &tman::life_bonus, "life bonus", years); }},
      {"treasure cells",
       [](IO& io, W& w) { walk_cells(io, w, &tcell::treasure, "treasure", slot_of(treasure_table)); }},
      {"treasures", [](IO& io, W& w) { walk_places(io, *w.treasures, 0, w.treasures->last, "treasure"); }},
      {"treasures found",
       [](IO& io, W& w) { walk_island_fields(io, {{&w.isl->treasures_found, "treasures found", total}}); }},
      {"walking pace", [](IO& io, W& w) { walk_men(io, w, &tman::speed, "walking pace", {-2, 2}); }},
      {"garbage", [](IO& io, W& w) { walk_objs_low(io, w, &tobj::garbage, "garbage", signed_amount); }},
      {"edge mountains and abductions",
       [](IO& io, W& w) {
         walk_island_fields(io, {{&w.isl->edge_mountains_done, "edge mountains done", signed_total},
                                 {&w.isl->ufo_abductions, "UFO abductions", total}});
       }},
      {"buildings 1000-1999", walk_late_buildings<IO>},
      {"building kinds 300-399",
       [](IO& io, W& w) {
         tmy_island& my_ = *w.isl;
         io.at("building kinds", -1);
         // Runs from kind 300 to the end of offering_level, with the fields in a different order
         // from the early kinds: offering level, built, open.
         for (int k = early_kinds_last + 1; k <= my_.offering_level.last; ++k) {
           io.i(my_.offering_level[k], "offering level", offering_levels);
           io.i(my_.build_count[k], "built", signed_total);
           io.i(my_.build_open[k], "open", signed_total);
         }
       }},
      {"Ark conversion and modes",
       [](IO& io, W& w) {
         tmy_island& my_ = *w.isl;
         walk_island_fields(io, {{&my_.ark_converted, "Ark conversions", signed_total},
                                 {&my_.achieve_at_start, "achievements at start", signed_total},
                                 {&my_.mod_balloon, "balloon mode", signed_total},
                                 {&my_.dock_reliefs, "dock reliefs", total}});
       }},
      {"building kinds seen", [](IO& io, W& w) { walk_table(io, w.isl->build_seen, "seen", signed_total); }},
      {"employment mode and immigrants",
       [](IO& io, W& w) {
         tmy_island& my_ = *w.isl;
         walk_island_fields(io, {{&my_.mod_auto_employ_all, "auto employ mode", signed_total},
                                 {&my_.challenge_failed, "challenge failed", signed_total},
                                 {&my_.immigrants, "immigrants", total}});
       }},
      {"character texts", [](IO& io, W& w) { walk_men(io, w, &tman::profile, "character text", {0, 999}); }},
      {"hurricane and environment mode",
       [](IO& io, W& w) {
         tmy_island& my_ = *w.isl;
         walk_island_fields(io, {{&my_.hurricane_on, "hurricanes on", signed_total},
                                 {&my_.hurricane_damage, "hurricane damage", total},
                                 {&my_.mod_no_bad_env, "no bad environment mode", signed_total}});
       }},
  }};
  return sections;
}

template <class IO>
void walk_island(IO& io, World& w) {
  // Used for writing. Reading goes through read_island instead, which watches for the end of the
  // text between sections.
  for (const Section<IO>& s : island_sections<IO>()) s.walk(io, w);
}

// Reads the sections in order. A file may end after any whole section (an older
// file); one that ends inside a section was cut, and is refused. ended_after
// names the last section read when the file was short.
void read_island(Reader& io, World& w, std::string& ended_after) {
  const auto& sections = island_sections<Reader>();
  // A file with no text at all is refused rather than read as all zeros.
  if (io.exhausted()) return io.fail("the file is empty");
  const char* last_whole = nullptr;
  for (const Section<Reader>& s : sections) {
    // A section counts as started when some text was left at its start. One that starts and then
    // runs out was cut short. One that never started reads all zeros and only records that the
    // file was short.
    const bool started = !io.exhausted();
    s.walk(io, w);
    if (io.failed()) return;
    if (started && io.ran_out()) {
      return io.fail(std::string("the file ends inside the section \"") + s.name + "\" after line " +
                     std::to_string(io.line()));
    }
    if (started) last_whole = s.name;
  }
  // A file that ends exactly after the last section never runs out, so ended_after stays empty and
  // no short-file warning follows.
  if (io.ran_out() && last_whole) ended_after = last_whole;
  // Anything but blanks after the last section refuses the file.
  if (!io.rest_is_blank()) io.fail("text after the last section, at line " + std::to_string(io.line() + 1));
}

// ---------------------------------------------------------------------------
// Checking a staged island: what one field's range cannot tell (a link by the
// building's kind, a footprint whole, a picture name).

bool in(int v, int lo, int hi) { return v >= lo && v <= hi; }

// Returns the first problem as text, or an empty string when the staged world passes;
// read_into_world refuses the load whenever text comes back.
std::string check_world(World& w) {
  for (int t = 0; t <= thing.last; ++t) {
    // Each sprite name must pass is_safe_file_name; the first thing that fails refuses the load.
    if (!is_safe_file_name((*w.things)[t].sprite)) return "bad picture name of thing " + std::to_string(t);
  }
  for (int b = 0; b <= obj.last; ++b) {
    const tobj& o = (*w.objs)[b];
    const std::string what = " of building " + std::to_string(b);
    // `link` and `lv` point at a thing, building or islander only for some kinds;
    // workshops, fields and farms count their output in `link`.
    if (link_names_a_thing(o.build) && !in(o.link, -1, thing.last)) return "link out of range" + what;
    // A balloon_site's link and lv must each name a building or be -1.
    if (o.build == build_kind::balloon_site && (!in(o.link, -1, obj.last) || !in(o.lv, -1, obj.last)))
      return "link out of range" + what;
    if (o.build == build_kind::mistery_circle && !in(o.lv, -1, man.last)) return "link out of range" + what;
    // The footprint is walked cell by cell; all of it must lie on the map. The
    // load gives a building its kind's size, unless it was laid by dragging.
    const Footprint f = footprint_of(o);
    // The start cells were range-checked when read, so only the far edges are tested. A building
    // at x map_last - 1 with width 3 ends at map_last + 1 and is refused.
    if (f.x + f.xw - 1 > map_last || f.y + f.yw - 1 > map_last) {
      return "footprint" + what + (o.name.empty() ? "" : " (" + o.name + ")") + " runs past the map (" +
             std::to_string(f.xw) + " x " + std::to_string(f.yw) + " cells from cell " + std::to_string(f.x) + "," +
             std::to_string(f.y) + ")";
    }
  }
  if (!is_safe_file_name(*w.icon)) return "bad picture name of the request";
  return {};
}

// ---------------------------------------------------------------------------
// Repairs after a load, in their fixed order.

void dev_log(const std::string& line, const std::string& color = "red") {
  // Shown only in dev mode, with the Japanese text left empty.
  if (is_dev_mode()) add_message_color(line, "", color);
}

// Keeps the repair loops inside map_first..map_last.
int clampc(int c) { return std::clamp(c, map_first, map_last); }

void repair_edge_mountains() {
  // A flag read as 0, for example from a short file, makes the mountains here once;
  // make_edge_mountains then sets the flag.
  if (my.edge_mountains_done == 0) make_edge_mountains(get_map_size_value());
}

void repair_boots_in_houses() {
  // Runs only at repair level 6 and moves it to 7. A house whose boot amounts total zero loses
  // every boots entry, for example a single boots entry with amount 0.
  if (my.island_fix_level != 6) return;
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

void repair_level_8() {
  // Moves level 7 to 8. Since the repairs run in order, a level-6 island reaches 8 in one load.
  if (my.island_fix_level == 7) my.island_fix_level = 8;
}

void repair_homes_gone() {
  for (int m = 0; m <= man.last; ++m) {
    tman& p = man[m];
    // A house number whose building slot has no name is reset to 0, with a log line.
    if (p.house >= 1 && obj[p.house].name.empty()) {
      const std::string line = p.name + "の家が消えている obj +" + std::to_string(p.house);
      add_message(line, line);
      p.house = 0;
    }
  }
}

void repair_ruin_cells() {
  for (int r = 0; r <= ruin_table.last; ++r) {
    const truin& ru = ruin_table[r];
    if (ru.placed == 0) continue;
    // The ruin's size comes from the live table, since the file carries only position and flags.
    // The bounds are clamped to the map, and a width or height of 0 walks nothing. Only cells with
    // no ruin yet are claimed, so where ruins overlap the first in table order keeps the cell.
    for (int x = clampc(ru.x); x <= clampc(ru.x + ru.xw - 1) && ru.xw > 0; ++x) {
      for (int y = clampc(ru.y); y <= clampc(ru.y + ru.yw - 1) && ru.yw > 0; ++y) {
        if (map_d[x][y].ruin != 0) continue;
        map_d[x][y].ruin = r;
        add_message("Fixed ruin no." + std::to_string(r) + " (x" + std::to_string(x) + " y" + std::to_string(y) + ")",
                    "");
      }
    }
  }
}

void repair_metal_storage_copper() {
  for (int i = 1; i <= obj.last; ++i) {
    tobj& o = obj[i];
    // Slot 6 of a named precious metal storage that holds no kind gets copper.
    if (!o.name.empty() && o.build == build_kind::precious_metal_storage && o.item[6] == 0) {
      o.item[6] = item_kind::copper;
      add_message(o.name + " fixed map item3 Copper", "");
    }
  }
}

void repair_construction_materials() {
  for (int i = 1; i <= obj.last; ++i) {
    tobj& o = obj[i];
    // Only named buildings with done 0 are checked. Stores 0..4 are set to the kind's sozai and
    // 5..9 to 0, with a dev log line for each change.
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
}

void repair_house_members() {
  int c = 0;
  for (int i = 1; i <= obj.last; ++i) {
    tobj& o = obj[i];
    // In a finished house, a member whose own house is another building is dropped from the list;
    // c numbers the log lines.
    if (o.done < 1 || build_table[o.build].is_house < 1) continue;
    for (int k = 0; k <= 9; ++k) {
      const int m = o.member[k];
      if (m == 0 || man[m].house == i) continue;
      o.member[k] = 0;
      add_message(std::to_string(c) + "-" + man[m].name + " home fixed", "");
      ++c;
    }
  }
}

void repair_special_crop() {
  // A crop of 0 is drawn again.
  if (my.special_crop == 0) my.special_crop = random(3) + 1;
}

void repair_chips_ruins_treasures() {
  // Runs after the staging is applied, so load_chip_sets sees the loaded tree_variant. Chip
  // pictures, autotiles and attributes are rebuilt before ruin placement is requested.
  load_chip_sets(0);
  make_auto_chips();
  load_chip_dat();
  ask({request_kind::place_ruins});
}

void report_widthless_buildings() {
  for (int i = 1; i <= obj.last; ++i) {
    if (!obj[i].name.empty() && obj[i].xw == 0) dev_log("obj " + std::to_string(i) + " > non xw error");
  }
}

void repair_footprints() {
  for (int i = 1; i <= obj.last; ++i) {
    tobj& o = obj[i];
    const tbuild& b = build_table[o.build];
    // Kinds placed by dragging are left to the next repair. For the others, every cell of the
    // kind's size at (x, y) is claimed for this building, so on overlap the higher slot wins. The
    // building's own size is then forced to the kind's and its centre worked out again.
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
}

void repair_drag_placed_footprints() {
  for (int i = 1; i <= obj.last; ++i) {
    const tobj& o = obj[i];
    if (build_table[o.build].area_drag == 0) continue;
    for (int x = clampc(o.x); x <= clampc(o.x + o.xw - 1) && o.xw > 0; ++x) {
      for (int y = clampc(o.y); y <= clampc(o.y + o.yw - 1) && o.yw > 0; ++y) {
        // Drag-placed buildings use their own size and take only free cells, after the fixed-size
        // buildings have claimed theirs.
        if (map_d[x][y].flug != 0) continue;
        map_d[x][y].flug = i;
        dev_log("map_d[" + std::to_string(x) + "," + std::to_string(y) + "].flug is not obj " + std::to_string(i) +
                " " + o.name + " > fixed");
      }
    }
  }
}

void repair_homes_unfinished() {
  for (int m = 1; m <= man.last; ++m) {
    tman& p = man[m];
    // An islander whose house slot is not finished is moved out. For house 0 this reads slot 0's
    // done, and setting house to 0 again changes nothing.
    if (p.name.empty() || obj[p.house].done != 0) continue;
    if (p.house != 0) dev_log(p.name + " is build done=0 house live in,fixed");
    p.house = 0;
  }
}

void repair_dairy_farm_storage() {
  for (int i = 1; i <= obj.last; ++i) {
    tobj& o = obj[i];
    if (o.name.empty() || o.done < 1 || o.build != build_kind::dairy_farm_storage) continue;
    const tbuild& b = build_table[build_kind::dairy_farm_storage];
    // A store is left alone when slot 0 holds the kind's first store item, slot 1 is empty and
    // slot 2 holds something. Otherwise slots 0..2 are reset to the kind's layout.
    if (o.item[0] == b.store_item[0] && o.item[1] < 1 && o.item[2] != 0) continue;
    o.item[0] = b.store_item[0];
    o.item[1] = 0;
    o.item_num[1] = 0;
    o.item[2] = b.store_item[1];
    add_message("Fixed Dairyfarm storage", "");
  }
}

void repair_culture_hint() {
  // A culture hint marked seen while the culture level is still 0 is marked unseen again.
  if (my.hint_seen[hint_topic::culture_lv2] >= 1 && my.culture_level == 0) my.hint_seen[hint_topic::culture_lv2] = 0;
}

void repair_shores() {
  for (int x = 0; x <= 200; ++x) {
    // Recomputes each cell's surroundings through update_cell_surround.
    for (int y = 0; y <= 120; ++y) update_cell_surround(x, y);
  }
}

void repair_catalogues_and_map_picture() {
  ask({request_kind::refresh_catalogues});
  redraw_map();
}

void repair_ties_and_amounts() { ask({request_kind::mend_loaded_island}); }

void repair_hungry_home_times() {
  const double now = now_days();
  for (int m = 1; m <= man.last; ++m) {
    // Islanders with a stomach of 40 or more get a home time of now.
    if (!man[m].name.empty() && man[m].stomach >= 40) man[m].home_time = now;
  }
}

struct Repair {
  const char* name;
  void (*run)();
};

// The repairs after a load, in their fixed order; each one-time repair checks the
// island's repair level itself.
constexpr Repair repairs[] = {
    {"edge mountains", repair_edge_mountains},
    {"boots in houses", repair_boots_in_houses},
    {"repair level 8", repair_level_8},
    {"homes that are gone", repair_homes_gone},
    {"ruin cells", repair_ruin_cells},
    {"copper in metal storage", repair_metal_storage_copper},
    {"construction materials", repair_construction_materials},
    {"house members", repair_house_members},
    {"special crop", repair_special_crop},
    {"chips, ruins and treasures", repair_chips_ruins_treasures},
    {"buildings without width", report_widthless_buildings},
    {"footprints", repair_footprints},
    {"drag-placed footprints", repair_drag_placed_footprints},
    {"homes under construction", repair_homes_unfinished},
    {"dairy farm storage", repair_dairy_farm_storage},
    {"culture hint", repair_culture_hint},
    {"shores", repair_shores},
    {"catalogues and map picture", repair_catalogues_and_map_picture},
    {"ties and amounts", repair_ties_and_amounts},
    {"home times of the hungry", repair_hungry_home_times},
};

void repair_world() {
  // The order in repairs is fixed. The one-time steps 6, 7 and 8 run back to back, and homes that
  // are gone are cleared before house members are checked. Fixed-size footprints claim their cells
  // before drag-placed ones.
  for (const Repair& r : repairs) r.run();
}

// ---------------------------------------------------------------------------

struct Staging {
  // Staging starts as a copy of the live world, so anything the file does not carry keeps its live
  // value; ruins and treasures, for example, keep their sizes.
  decltype(man) men = man;
  decltype(thing) things = thing;
  decltype(obj) objs = obj;
  std::vector<tcell> cells;
  decltype(ruin_table) ruins = ruin_table;
  decltype(treasure_table) treasures = treasure_table;
  // Copies only the tmy_island part of my; the view position is kept separately.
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
  // Called only after the read and check_world both pass; of the ruins and treasures, only the
  // four saved fields are copied back.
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

// Writing and sweeping walk these directly, without staged_cells.
World live_world() {
  return World{&man,           &thing,          &obj,  live_cell, nullptr, &ruin_table,
               &treasure_table, static_cast<tmy_island*>(&my), &my.x, &my.y, &event_pending, &event_icon};
}

// Reads the text into a staging copy of the world; applies it only when it read
// whole and `apply` is set.
bool read_into_world(std::string_view text, std::string* why, std::string* ended_after, bool apply = true) {
  // Built on the heap, holding copies of every table and every cell.
  auto stage = std::make_unique<Staging>();
  World w = stage->world();
  Reader reader(text);
  std::string short_after;
  // A short file still succeeds; short_after then names the last whole section.
  read_island(reader, w, short_after);
  if (reader.failed()) {
    if (why) *why = reader.why();
    return false;
  }
  const std::string bad = check_world(w);
  if (!bad.empty()) {
    if (why) *why = bad;
    return false;
  }
  // With apply false the file is only tested, as island_file_loads does, and the live world is
  // untouched.
  if (apply) stage->apply();
  if (ended_after) *ended_after = short_after;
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
  // Every continuation byte must lie inside the text; a lead byte announcing three continuation
  // bytes needs i + 3 < size.
  if (extra > 0 && i + static_cast<size_t>(extra) >= s.size()) return false;
  for (int k = 1; k <= extra; ++k) {
    const auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
    if ((c & 0xC0) != 0x80) return false;
    cp = (cp << 6) | (c & 0x3F);
  }
  static constexpr uint32_t min_for[] = {0, 0x80, 0x800, 0x10000};
  // Refuses overlong forms, values past U+10FFFF and surrogates. For example, C0 80 decodes to 0
  // with one continuation byte, which is below the minimum 0x80 for that length.
  if (cp < min_for[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  i += static_cast<size_t>(extra) + 1;
  return true;
}

// Counts code points of a name that can stand as a file name; -1 when it cannot.
int file_name_length(std::string_view name) {
  if (name == "." || name == "..") return -1;
  // Any name starting with a dot is refused, as well as "." and "..".
  if (!name.empty() && name.front() == '.') return -1;
  int n = 0;
  size_t i = 0;
  while (i < name.size()) {
    uint32_t cp = 0;
    if (!next_code_point(name, i, cp)) return -1;
    // C0 and C1 control characters are refused, along with slashes, line and paragraph separators
    // and the byte order mark.
    if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) return -1;
    if (cp == '/' || cp == '\\') return -1;
    if (cp == 0x2028 || cp == 0x2029 || cp == 0xFEFF) return -1;
    ++n;
  }
  return n;
}

// Logs the refusal in red in both languages, with the reason from the reader or check_world.
void log_refused(const std::string& name, const std::string& why) {
  add_message_color("Island file " + name + " is damaged and was not loaded (" + why + ")",
                    "島ファイル " + name + " が壊れているため読み込みませんでした (" + why + ")", "red");
}

}  // namespace

// An empty name passes with length 0; island_file_loads and load_island refuse empty names
// themselves.
bool is_safe_file_name(std::string_view name) { return file_name_length(name) >= 0; }

bool is_valid_island_name(std::string_view name) {
  const int n = file_name_length(name);
  // Counts code points, not bytes: twelve kana pass even though they take 36 bytes.
  return n >= 1 && n <= 12;
}

// Year 3 gives "Year 3 Spring".
std::string backup_label_for_year(int year) { return "Year " + std::to_string(year) + " Spring"; }

std::string format_home_time(double v) {
  // Infinities and NaN are written as 0.
  if (!std::isfinite(v)) v = 0.0;
  // Fifteen digits round the largest doubles up past the largest one, which
  // then reads as no number: those are written as the largest that reads back.
  constexpr double largest_written = 1.79769313486231e308;
  if (std::fabs(v) > largest_written) v = std::copysign(largest_written, v);
  char buf[64];
  // Formats in scientific notation with 14 decimals, then rebuilds it as a sign or space, the
  // mantissa, E, the exponent's sign and at least four exponent digits. So 1.5 becomes "
  // 1.50000000000000E+0000" and -0.001 becomes "-1.00000000000000E-0003".
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 14);
  std::string_view t(buf, static_cast<size_t>(r.ptr - buf));
  const size_t e = t.find('e');
  std::string mantissa(t.substr(0, e));
  int exponent = 0;
  std::string_view ex = t.substr(e + 1);
  // from_chars takes a minus sign but not a plus.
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

namespace {
constexpr std::string_view island_ext = ".dat";
constexpr std::string_view challenge_stem = "challenge";
constexpr std::string_view challenge_ext = ".dat_challenge";
constexpr std::string_view backup_suffix = "_bak";
}  // namespace

std::string island_file_name(int backup) {
  // A challenge number of 1 or more gives a name such as challenge3.dat_challenge; otherwise the
  // name is last_island plus .dat. A backup adds _bak.
  std::string name = my.challenge >= 1
                         ? std::string(challenge_stem) + std::to_string(my.challenge) + std::string(challenge_ext)
                         : my.last_island + std::string(island_ext);
  if (backup == 1) name += backup_suffix;
  return name;
}

bool is_island_file_name(std::string_view name) {
  // Strips one _bak, then accepts one of two forms. The challenge form needs a non-empty run of
  // digits, so challenge.dat_challenge is refused; otherwise a valid island name must come before
  // .dat.
  if (name.ends_with(backup_suffix)) name.remove_suffix(backup_suffix.size());
  if (name.starts_with(challenge_stem) && name.ends_with(challenge_ext)) {
    std::string_view n = name.substr(challenge_stem.size());
    n.remove_suffix(challenge_ext.size());
    if (!n.empty() && std::all_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; })) return true;
  }
  return name.ends_with(island_ext) && is_valid_island_name(name.substr(0, name.size() - island_ext.size()));
}

std::string island_file_text() {
  World w = live_world();
  Writer writer;
  walk_island(writer, w);
  return writer.take();
}

namespace {
void sweep_island(Sweeper& sweeper) {
  World w = live_world();
  // Unlike walk_island, this tells the sweeper each section's name before walking it.
  for (const Section<Sweeper>& s : island_sections<Sweeper>()) {
    sweeper.section(s.name);
    s.walk(sweeper, w);
  }
}
}  // namespace

std::vector<IslandFileField> island_file_fields() {
  // With no swept field, the walk only lists fields.
  Sweeper sweeper(nullptr, 0.0);
  sweep_island(sweeper);
  return sweeper.fields();
}

std::string island_file_text_with(const IslandFileField& field, double value) {
  // Returns the text with the field forced in every record in use.
  Sweeper sweeper(&field, value);
  sweep_island(sweeper);
  return sweeper.take();
}

bool read_island_text(std::string_view text, std::string* why, std::string* ended_after) {
  return read_into_world(text, why, ended_after);
}

namespace {
void report_save_failure(const std::string& error) {
  add_message_color("Island save failed: " + error, "島の保存に失敗しました: " + error, "red");
}
}  // namespace

IslandSaveResult save_island(int backup) {
  // Each early return gives a default-built result. While island_load_failed is set, nothing is
  // written over the island's file.
  if (halt != 0 || my.game_state < 2 || creative_mode != 0) return {};
  if (island_load_failed != 0) return {};
  if (my.challenge < 1 && !is_valid_island_name(my.last_island)) {
    // No file could ever take it: holding the player on the island would not help.
    add_message_color("Island not saved: the island name cannot be a file name",
                      "島の名前がファイル名に使えないため保存できませんでした", "red");
    return {};
  }
  // Set before the text is built, so the backup carries its own label.
  if (backup == 1) my.backup_label = backup_label_for_year(my.year);

  // Saves land in the order they were made: a backup still being written goes first.
  report_island_writes(true);
  std::string text = island_file_text();
  const fs::path file = game_path("island/" + island_file_name(backup));
  if (backup == 1) {
    // The New Year backup is written and synced off the frame; a failure shows
    // in the log once the write has finished.
    write_file_in_background(file, std::move(text));
    return {island_save::saved, {}};
  }
  std::string error;
  if (write_file_atomic(file, text, &error)) return {island_save::saved, {}};
  report_save_failure(error);
  return {island_save::failed, error};
}

// With wait set, this blocks until background writes finish; otherwise it only collects an error
// from a write that has already finished. Either way, an error goes to the log.
void report_island_writes(bool wait) {
  std::string error;
  if (wait)
    wait_for_background_writes(&error);
  else
    error = finished_background_write_error();
  if (!error.empty()) report_save_failure(error);
}

bool island_file_loads(const std::string& name, int backup) {
  // Tests a file without applying it, reading the backup name when backup is 1.
  if (!is_safe_file_name(name) || name.empty()) return false;
  const auto text = read_file(game_path("island/" + name + (backup == 1 ? "_bak" : "")));
  return text && read_into_world(*text, nullptr, nullptr, false);
}

namespace {
// What stands in place of a file or folder, for the Japanese log (the English
// is the platform's file_kind_name).
const char* kind_in_japanese(file_kind kind) {
  switch (kind) {
    case file_kind::regular:
      return "ファイル";
    case file_kind::folder:
      return "フォルダ";
    case file_kind::fifo:
      return "FIFO（名前付きパイプ）";
    case file_kind::device:
      return "デバイス";
    case file_kind::socket:
      return "ソケット";
    default:
      return "特殊なファイル";
  }
}
}  // namespace

bool report_island_folder_kind() {
  const fs::path folder = game_path("island");
  const file_kind kind = kind_of_file(folder);
  // Returns true only when something other than a folder stands at the island path, after logging
  // what it is.
  if (kind == file_kind::folder || kind == file_kind::missing || kind == file_kind::unknown) return false;
  add_message_color(
      "The island folder " + folder.string() + " is " + std::string(file_kind_name(kind)) + ", not a folder",
      "島フォルダ " + folder.string() + " は" + kind_in_japanese(kind) + "で、フォルダではありません", "red");
  return true;
}

bool load_island(const std::string& name, int backup) {
  // Pending background saves finish first, so a backup written just before is on disk when the
  // file is read.
  report_island_writes(true);
  const std::string file = name + (backup == 1 ? "_bak" : "");
  // The name is checked without the backup suffix, and an empty name is refused here.
  if (!is_safe_file_name(name) || name.empty()) {
    island_load_failed = 1;
    log_refused(name, "bad file name");
    return false;
  }
  const fs::path path = game_path("island/" + file);
  ReadStatus status;
  const auto text = read_file(path, &status);
  if (!text && status.failure == read_failure::missing) {
    island_load_failed = 1;
    // When the island path itself is not a folder, that message replaces the not-found one.
    if (report_island_folder_kind()) return false;
    add_message_color("Island file not found",
                      "Island FILE " + name + "がありません。エラーが発生したかもしれません。お手数ですが報告してください。",
                      "red");
    return false;
  }
  // A folder or special file at the file's path is refused, with its kind named in both languages.
  if (!text && (status.failure == read_failure::folder || status.failure == read_failure::special)) {
    island_load_failed = 1;
    add_message_color("Island file " + file + " is " + status.why + "; it was not loaded",
                      "島ファイル " + file + " は" + kind_in_japanese(status.kind) +
                          "で、普通のファイルではないため読み込みませんでした",
                      "red");
    return false;
  }
  if (!text) {
    // Unreadable is not empty: the island stays unplayed and nothing is saved over it.
    island_load_failed = 1;
    add_message_color("Island file " + file + " cannot be read (" + status.why + ") and was not loaded",
                      "島ファイル " + file + " を読めないため読み込みませんでした (" + status.why + ")", "red");
    return false;
  }

  std::string why;
  std::string ended_after;
  if (!read_into_world(*text, &why, &ended_after)) {
    island_load_failed = 1;
    log_refused(file, why);
    return false;
  }
  // A short file still loads, with a warning naming the last whole section.
  if (!ended_after.empty()) {
    add_message_color("Island file " + file + " is short: it ends after \"" + ended_after +
                          "\"; what follows starts empty",
                      "島ファイル " + file + " は短いファイルです（\"" + ended_after + "\" で終わり）。続きは空で始まります",
                      "yellow");
  }
  // The name and the cleared flag are set only after the staging was applied, and the repairs then
  // run on the live world.
  my.island_name = name;
  island_load_failed = 0;
  repair_world();
  return true;
}
