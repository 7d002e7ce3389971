// Cost of the effect pool's frame on 800 x 480 canvases, with the pool kept full
// (an effect that ends is started again at once, so its slot steps as a new
// effect as well): a mix of ten each of the busiest kinds at zoom 16 and zoom
// 128, the worst kind (100 pillars of light, 280 discs each), and one step of
// the screen shake, which must not allocate.
#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <new>

#include "game/core/core.h"
#include "game/effects/effects.h"
#include "game/effects/pool.h"
#include "game/effects/spawn.h"
#include "game/map/cells.h"
#include "platform/random.h"
#include "tests/support/harness.h"

namespace {

std::atomic<long> allocations{0};

constexpr std::array mixed_kinds = {effect::embers,         effect::smoke,         effect::dust,
                                    effect::rock_dust,      effect::shock_ring,    effect::gold_fountain,
                                    effect::light_pillars,  effect::treasure_swirl, effect::rising_flames,
                                    effect::starburst};

void start(int zoom) {
  use_stand_in_folder("effects_bench");
  reset_world('.');
  make_canvases();
  clear_effects();
  my.game_state = 2;
  my.zoom = my.zoom_target = zoom;
  my.x = cell_centre(100);
  my.y = cell_centre(60);
  my.cam_x = my.x - map_wx() / 2;
  my.cam_y = my.y - map_wy() / 2;
  frame_no = 0;
}

// Effects of the kinds in turn, spread over the middle of the view.
void fill_pool(const int* kinds, int count) {
  const int spread_x = std::max(1, map_wx() / 2), spread_y = std::max(1, map_wy() / 2);
  for (int i = 0; i < effect_slots; ++i) {
    const int x = my.x - spread_x / 2 + (i * 37) % spread_x;
    const int y = my.y - spread_y / 2 + (i * 53) % spread_y;
    add_effect(x, y, kinds[i % count], "1");
  }
}

// One frame: the overlay cleared as the composer does, the pool stepped, and
// every effect that ended started again where it was.
void frame() {
  frame_no = (frame_no + 1) % 100000;
  update_effects();
  for (effect_slot& s : effect_pool.slot) {
    if (s.age >= 1) continue;
    add_effect(s.x0, s.y0, s.kind, s.text);
  }
}

void run_pool(benchmark::State& state, const int* kinds, int count, int zoom) {
  start(zoom);
  fill_pool(kinds, count);
  // Past the first steps, with the effects at mixed ages.
  for (int k = 0; k < 200; ++k) frame();
  for (auto _ : state) {
    surfaces.bak.fill(colors::black);
    frame();
  }
  benchmark::DoNotOptimize(surfaces.cg.data());
  clear_effects();
}

void MixedPoolZoom16(benchmark::State& state) { run_pool(state, mixed_kinds.data(), mixed_kinds.size(), 16); }
BENCHMARK(MixedPoolZoom16)->Unit(benchmark::kMillisecond);

void MixedPoolZoom128(benchmark::State& state) { run_pool(state, mixed_kinds.data(), mixed_kinds.size(), 128); }
BENCHMARK(MixedPoolZoom128)->Unit(benchmark::kMillisecond);

void PillarsOfLight(benchmark::State& state) {
  const int pillars = effect::light_pillars;
  run_pool(state, &pillars, 1, 16);
}
BENCHMARK(PillarsOfLight)->Unit(benchmark::kMillisecond);

void ScreenShakeStep(benchmark::State& state) {
  start(16);
  add_effect(my.x, my.y, effect::screen_shake, "30");
  effect_slot& s = effect_pool.slot[effect_pool.next];
  long allocated = 0;
  for (auto _ : state) {
    s.age = 2;  // the strongest steps, again and again
    const long before = allocations.load();
    update_effects();
    allocated += allocations.load() - before;
  }
  state.counters["allocations"] = static_cast<double>(allocated);
  benchmark::DoNotOptimize(surfaces.cg.data());
  clear_effects();
}
BENCHMARK(ScreenShakeStep)->Unit(benchmark::kMicrosecond);

}  // namespace

// Counts every allocation, for the shake's check. The program's own allocator
// pair, so malloc and free match although the compiler cannot see it.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

BENCHMARK_MAIN();
