// Cost of the whole frame: the real frame handler (DXTimer1Timer) on the
// headless host, on three towns built with the harness:
//   a) planned: every workplace with its house and food store next to it, everyone employed;
//   b) the generator's largest island with the same buildings on its land;
//   c) homes spread over the island, so most commutes lie beyond the route search's reach.
// At 250, 500 and 999 islanders, 1999 buildings (fewer on the generated island
// where its land runs out), a full thing table and a full effect pool; zoom 16
// and 4, speed x1 and x8, canvas 800 x 480 and 1200 x 720.
//
// Each case reports the first frame after the world is built, the median, the
// 99th percentile and the worst of the frames after it, in CPU milliseconds of
// this thread, and `over_target` = 1 when the median passes 3 ms or a frame
// (the first included) passes 16.7 ms. The host keeps no copy of what is shown:
// that copy is the tests' own, not the game's. Run it on one core:
//   taskset -c 3 build-release/bench_frame
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "game/catalogues/catalogues.h"
#include "game/core/core.h"
#include "game/effects/effect_kinds.h"
#include "game/effects/effects.h"
#include "game/effects/pool.h"
#include "game/effects/spawn.h"
#include "game/map/autotiles.h"
#include "game/map/cells.h"
#include "game/map/chips.h"
#include "game/map/generator.h"
#include "game/map/renderer.h"
#include "game/shell/form.h"
#include "game/shell/screen.h"
#include "game/sim/islanders/man.h"
#include "game/sim/town/obj.h"
#include "game/ui/ui.h"
#include "platform/clock.h"
#include "platform/headless/headless_host.h"
#include "platform/random.h"
#include "tests/support/harness.h"

namespace {

constexpr double ms_per_day = 86400000.0;
constexpr double median_target_ms = 3.0;
constexpr double worst_target_ms = 16.7;
constexpr int measured_frames = 300;

enum class Town { planned, generated, spread };

FixedClock& bench_clock() {
  static FixedClock clock(46000.5);
  return clock;
}

HeadlessHost& host() {
  static HeadlessHost h;
  return h;
}

double thread_cpu_ms() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

// The window's start-up on the stand-in pictures, with the canvas of the case:
// screen mode 0 (800 x 480) or mode 3 on a 2400 x 1440 desktop (1200 x 720).
void start_window(int canvas_width) {
  use_stand_in_folder("frame_bench");
  set_game_clock(&bench_clock());
  Form1.attach(nullptr);
  Form1.reset();
  host().set_idle_sleep_ms(0);
  host().keep_images = false;
  Form1.attach(&host());
  reset_world();
  const bool big = canvas_width > 800;
  host().set_desktop_size(big ? Size{2400, 1440} : Size{1024, 600});
  Form1.FormCreate();
  if (big) {
    my.screen_mode = 3;
    set_screen_mode();
  }
  map_image() = Bitmap(world_w, world_h);
}

bool open_land(int x, int y, int w, int h) {
  for (int cx = x - 1; cx <= x + w; ++cx)
    for (int cy = y - 1; cy <= y + h; ++cy) {
      if (!MapCells::in_game(cx, cy) || cx < 1 || cy < 1 || cx > 198 || cy > 118) return false;
      const tcell& c = map_d[cx][cy];
      if (c.chip == 0 || c.chip == 7 || c.chip == 8 || c.chip2 != 0 || c.flug != 0) return false;
    }
  return true;
}

// Blocks of four spots (two workplaces, a house for their two workers, a food
// store), 3 cells apart with walkways between.
struct Block {
  int work[2] = {0, 0};
  int house = 0, store = 0;
};

std::vector<Block> lay_blocks() {
  const int small_house = kind_named("SMALL HOUSE");
  const int dairy = kind_named("DairyFarm Storage");
  const int kinds[2] = {kind_named("Firewood Factory"), kind_named("Brewery")};
  const int cheese = item_named("Cheese");
  std::vector<Block> blocks;
  int placed = 0;
  for (int by = 2; by + 5 <= 117 && placed < obj.last; by += 6)
    for (int bx = 2; bx + 5 <= 197 && placed + 4 <= obj.last; bx += 6) {
      // Workplaces on the top row (2 x 1 each), house and store below.
      if (!open_land(bx, by, 5, 4)) continue;
      Block b;
      for (int k = 0; k < 2; ++k) {
        b.work[k] = place_building(kinds[k], bx + 3 * k, by);
        tobj& o = obj[b.work[k]];
        o.item[0] = 1;
        o.item_num[0] = 10;
        o.item[1] = 6;
        o.item_num[1] = 10;
        o.item[2] = 16;
        o.item_num[2] = 10;
      }
      b.house = place_building(small_house, bx, by + 3);
      b.store = place_building(dairy, bx + 3, by + 3);
      obj[b.store].item[0] = cheese;
      obj[b.store].item_num[0] = 20;
      placed += 4;
      blocks.push_back(b);
    }
  return blocks;
}

// `population` islanders, two to a house; each works at one of his block's
// workplaces. In the spread town his house lies half the island away.
void settle_people(const std::vector<Block>& blocks, int population, Town town) {
  const int n = static_cast<int>(blocks.size());
  for (int k = 0; k < population && k / 2 < n; ++k) {
    const Block& work_block = blocks[static_cast<size_t>(k / 2)];
    const int home_index = town == Town::spread ? (k / 2 + n / 2) % n : k / 2;
    const Block& home_block = blocks[static_cast<size_t>(home_index)];
    const int workplace = work_block.work[k % 2];
    const tobj& h = obj[home_block.house];
    const int m = place_man(h.x + 1, h.y, {.age = 20 + k % 30,
                                           .sex = k % 2,
                                           .job = build_table[obj[workplace].build].work_job,
                                           .home = home_block.house,
                                           .work = workplace});
    man[m].house = home_block.house;
  }
}

// Every thing slot taken by things lying on walkways.
void fill_things() {
  const int items[3] = {item_named("Wood"), item_named("Garbage"), item_named("Stone")};
  int k = 0;
  for (int x = 1; x <= 198 && k < thing.last; ++x)
    for (int y = 1; y <= 118 && k < thing.last; ++y) {
      if ((x * 7 + y * 13) % 11 != 0) continue;
      const tcell& c = map_d[x][y];
      if (c.chip == 0 || c.chip2 != 0 || c.flug != 0) continue;
      place_thing(items[k % 3], x, y);
      ++k;
    }
}

constexpr std::array effect_mix = {effect::embers,        effect::smoke,          effect::dust,
                                   effect::rock_dust,     effect::shock_ring,     effect::gold_fountain,
                                   effect::light_pillars, effect::treasure_swirl, effect::rising_flames,
                                   effect::starburst};

// Keeps all the pool's slots in use, around the middle of the view.
void top_up_effects() {
  const int spread_x = std::max(1, map_wx() / 2), spread_y = std::max(1, map_wy() / 2);
  for (int i = 0; i < effect_slots; ++i) {
    const effect_slot& s = effect_pool.slot[i];
    if (s.age >= 1) continue;
    const int x = my.x - spread_x / 2 + (i * 37) % spread_x;
    const int y = my.y - spread_y / 2 + (i * 53) % spread_y;
    add_effect(x, y, effect_mix[static_cast<size_t>(i) % effect_mix.size()], "1");
  }
}

void build_town(Town town, int population) {
  reset_map('.');
  my.game_state = 2;
  scene = 0;
  menu_no = 0;
  my.play_level = 5;
  my.year = 30;
  my.season = 1;
  my.day = 1;
  load_chip_sets(0);
  make_auto_chips();
  if (town == Town::generated) {
    my.island_size = 2;  // the largest island
    make_island();
    my.game_state = 2;
  }
  rng().seed(20261214);
  const std::vector<Block> blocks = lay_blocks();
  settle_people(blocks, population, town);
  fill_things();
  redraw_map();
}

// One real frame, the clock brought to its due time first.
void one_frame() {
  const double due_ms = next_frame_time * ms_per_day + 0.01;
  const double wait_ms = due_ms - 1.0 - bench_clock().now_days() * ms_per_day;
  if (wait_ms > 0) {
    bench_clock().advance_ms(static_cast<int64_t>(wait_ms));
    bench_clock().set_days((due_ms - 1.0) / ms_per_day);
  }
  top_up_effects();
  Form1.DXTimer1Timer();
}

double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  const size_t k = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
  return v[k];
}

// Args: town, population, zoom, speed (0 x1, 3 x8), canvas width.
void BM_Frame(benchmark::State& state) {
  const auto town = static_cast<Town>(state.range(0));
  const int population = static_cast<int>(state.range(1));
  const int zoom = static_cast<int>(state.range(2));
  const int speed = static_cast<int>(state.range(3));
  const int canvas = static_cast<int>(state.range(4));
  start_window(canvas);
  build_town(town, population);
  place_camera(100, 60, zoom);
  game_speed = speed;
  clear_effects();

  std::vector<double> frames;
  double first = 0;
  for (auto _ : state) {
    frames.clear();
    double t0 = thread_cpu_ms();
    one_frame();
    first = thread_cpu_ms() - t0;
    for (int f = 0; f < measured_frames; ++f) {
      t0 = thread_cpu_ms();
      one_frame();
      frames.push_back(thread_cpu_ms() - t0);
    }
  }
  const double median = percentile(frames, 0.5), p99 = percentile(frames, 0.99);
  const double worst = *std::max_element(frames.begin(), frames.end());
  int people = 0, things = 0, buildings = 0;
  for (int i = 1; i <= man.last; ++i) people += man[i].name.empty() ? 0 : 1;
  for (int i = 1; i <= thing.last; ++i) things += thing[i].tick >= 1 ? 1 : 0;
  for (int i = 1; i <= obj.last; ++i) buildings += obj[i].name.empty() ? 0 : 1;
  state.counters["first_ms"] = first;
  state.counters["median_ms"] = median;
  state.counters["p99_ms"] = p99;
  state.counters["worst_ms"] = worst;
  state.counters["islanders"] = people;
  state.counters["buildings"] = buildings;
  state.counters["things"] = things;
  state.counters["over_target"] =
      median > median_target_ms || worst > worst_target_ms || first > worst_target_ms ? 1 : 0;

  clear_effects();
  Form1.attach(nullptr);
  Form1.reset();
  reset_world();
  set_game_clock(nullptr);
}

void cases(benchmark::internal::Benchmark* b) {
  b->ArgNames({"town", "people", "zoom", "speed", "canvas"});
  for (int town = 0; town <= 2; ++town)
    for (int people : {250, 500, 999})
      for (int zoom : {16, 4})
        for (int speed : {0, 3})
          for (int canvas : {800, 1200}) b->Args({town, people, zoom, speed, canvas});
}
BENCHMARK(BM_Frame)->Apply(cases)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
