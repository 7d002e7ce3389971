// Costs of the drawing the frame leans on: keyed sprites, text, and the final
// stretch of the back buffer into the window image.
#include <benchmark/benchmark.h>

#include "platform/canvas.h"

namespace {

Bitmap sprite() {
  Bitmap s(32, 32, colors::white);
  Canvas& c = s.canvas();
  c.pen.color = colors::black;
  c.brush.color = colors::olive;
  c.ellipse(4, 4, 28, 28);
  s.set_transparent_fixed(colors::white);
  return s;
}

void KeyedSpriteDraw(benchmark::State& state) {
  Bitmap back(800, 480, colors::green);
  const Bitmap s = sprite();
  int i = 0;
  for (auto _ : state) {
    back.canvas().draw((i * 37) % 820 - 16, (i * 53) % 500 - 16, s);
    ++i;
  }
  benchmark::DoNotOptimize(back.data());
}
BENCHMARK(KeyedSpriteDraw);

void TextOut(benchmark::State& state) {
  Bitmap back(800, 480, colors::white);
  Canvas& c = back.canvas();
  c.font.size_pt = 11;
  c.brush.clear = true;
  const char* text = state.range(0) ? "\xE5\xB3\xB6\xE3\x81\xAE\xE7\x94\x9F\xE6\xB4\xBB\xE3\x81\xAF\xE6\xA5\xBD"
                                      : "Wood 12  Stone 4  Food 30";
  c.font.face = state.range(0) ? kFaceJapanese : kFaceLatin;
  for (auto _ : state) c.text_out(10, 10, text);
  benchmark::DoNotOptimize(back.data());
}
BENCHMARK(TextOut)->Arg(0)->Arg(1);

void PresentStretch(benchmark::State& state) {
  Bitmap back(800, 480, colors::teal);
  Bitmap window(1600, 960);
  for (auto _ : state) window.canvas().stretch_draw({0, 0, 1600, 960}, back);
  benchmark::DoNotOptimize(window.data());
}
BENCHMARK(PresentStretch);

// The 1200 x 720 canvas doubled into the 2400 x 1440 window picture each frame.
void WindowDoubling(benchmark::State& state) {
  Bitmap back(1200, 720, colors::teal);
  for (int y = 0; y < 720; y += 7) back.canvas().fill_rect({0, y, 1200, y + 3});
  Bitmap window(2400, 1440);
  for (auto _ : state) window.canvas().copy_rect({0, 0, 2400, 1440}, back, {0, 0, 1200, 720});
  benchmark::DoNotOptimize(window.data());
}
BENCHMARK(WindowDoubling)->Unit(benchmark::kMicrosecond);

// The glow overlays ORed over the picture: arg 0 the window glow (canvas size,
// doubled on the way), 1 the world glow (unit scale). Black but for some glows.
void OverlayOr(benchmark::State& state) {
  const bool window = state.range(0) == 0;
  Bitmap glow(1200, 720);
  Canvas& g = glow.canvas();
  g.brush.color = colors::yellow;
  g.pen.color = colors::yellow;
  for (int k = 0; k < 12; ++k) g.ellipse(90 * k, 40 * k, 90 * k + 60, 40 * k + 60);
  Bitmap target(window ? 2400 : 1200, window ? 1440 : 720, colors::teal);
  Canvas& c = target.canvas();
  c.copy_mode = CopyMode::Or;
  for (auto _ : state) c.copy_rect({0, 0, target.width(), target.height()}, glow, {0, 0, 1200, 720});
  benchmark::DoNotOptimize(target.data());
}
BENCHMARK(OverlayOr)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Filled discs and a hollow ring as the effects draw them: arg 0 the diameter,
// arg 1 1 for a clear brush (a ring). Each iteration moves the shape a pixel.
void Ellipse(benchmark::State& state) {
  Bitmap back(800, 480, colors::green);
  Canvas& c = back.canvas();
  const int d = static_cast<int>(state.range(0));
  c.pen = Pen{colors::yellow, 1, true};
  c.brush = Brush{colors::olive, state.range(1) == 1};
  int i = 0;
  for (auto _ : state) {
    const int x = 400 - d / 2 + i % 7, y = 240 - d / 2 + i % 5;
    c.ellipse(x, y, x + d, y + d);
    ++i;
  }
  benchmark::DoNotOptimize(back.data());
}
BENCHMARK(Ellipse)->Args({6, 0})->Args({40, 0})->Args({80, 0})->Args({300, 1})->Args({640, 1});

}  // namespace

BENCHMARK_MAIN();
