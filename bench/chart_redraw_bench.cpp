// The live chart at a monitor's size: a full redraw of a chart holding eight overlaid tests
// (a resize, a maximise) and the cost of one live segment at that size. Offscreen, no display.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <cmath>

#include "qt/chart_layer.h"
#include "qt/envelope_underlay.h"
#include "qt/raster_surface.h"

namespace {

// Eight full tests as automatic retriggering overlays them: each of the 770 segments draws the
// trace, the compensated trace and the leak-limit line, each test in colours of its own.
void DrawEightTests(qtui::RasterSurface& chart) {
  chart.Scale(0, 1775, 770, 233);
  for (int test = 0; test < 8; ++test) {
    auto value = [test](int x) {
      return static_cast<float>(490 + 600 * std::exp(-x / 80.0) + 40 * std::sin(x / 9.0 + test) +
                                25 * test);
    };
    for (int x = 1; x < 770; ++x) {
      chart.SetForeColor(core::MakeRgb(40 * test, 0, 255 - 30 * test));
      chart.Line(static_cast<float>(x), value(x), static_cast<float>(x - 1), value(x - 1));
      chart.SetForeColor(core::MakeRgb(0, 30 * test, 90));
      chart.Line(static_cast<float>(x), value(x) - 12, static_cast<float>(x - 1),
                 value(x - 1) - 12);
      chart.SetForeColor(core::MakeRgb(200, 30 * test, 0));
      chart.Line(0, 700, 770, 700);
    }
  }
}

// The chart area of a maximised window on a screen of that size, less menus, labels and frame.
QSize ChartOnScreen(int width, int height) { return {width - 40, height - 150}; }

void BM_FullRedraw(benchmark::State& state) {
  qtui::RasterSurface chart;
  DrawEightTests(chart);
  QSize size = ChartOnScreen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  QImage shown(size, QImage::Format_RGB32);  // stands for the window's backing store
  for (auto _ : state) {
    qtui::ChartLayer layer;
    layer.Resize(size, chart.Record(), chart.Image());
    QPainter painter(&shown);
    painter.drawImage(0, 0, layer.Image());
    benchmark::DoNotOptimize(shown.constBits());
  }
  state.counters["entries"] = static_cast<double>(chart.Record().Entries().size());
}
BENCHMARK(BM_FullRedraw)
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One live point on a large chart: the segments drawn on the raster and recorded, and the
// layer catching up with them, as the frame timer does.
void BM_LiveSegment(benchmark::State& state) {
  qtui::RasterSurface chart;
  DrawEightTests(chart);
  qtui::ChartLayer layer;
  QSize size = ChartOnScreen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  layer.Resize(size, chart.Record(), chart.Image());
  int x = 0;
  for (auto _ : state) {
    auto at = static_cast<float>(x % 770);
    chart.Line(at + 1, 600 + static_cast<float>(x % 13), at, 600);
    chart.Line(0, 700, 770, 700);
    benchmark::DoNotOptimize(layer.CatchUp(chart.Record(), chart.Image(), chart.TakeDirtyRect()));
    ++x;
    // Keep within the record's capacity, as the eight tests' clear does.
    if (chart.Record().Entries().size() > qtui::ChartRecord::kCapacity / 2) {
      state.PauseTiming();
      chart.Cls();
      DrawEightTests(chart);
      layer.CatchUp(chart.Record(), chart.Image(), chart.TakeDirtyRect());
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_LiveSegment)->Args({1920, 1080})->Args({3840, 2160});

// A signature envelope across the whole chart in four phases, each 120 to 300 counts wide.
std::vector<history::EnvelopeBand> FourBands() {
  std::vector<history::EnvelopeBand> bands(4);
  for (int x = 0; x < 770; ++x) {
    history::EnvelopeBand& band = bands[static_cast<std::size_t>(x * 4 / 770)];
    band.top = 1775;
    band.bottom = 233;
    auto mean = static_cast<float>(490 + 600 * std::exp(-x / 80.0));
    auto half = static_cast<float>(60 + 90 * std::exp(-x / 200.0));
    band.points.push_back({static_cast<float>(x), mean - half, mean + half});
  }
  return bands;
}

// The large chart shown whole with the envelope under its eight tests: the bands placed at
// the chart's size (as a phase begins, or the window is resized) and laid under the traces.
void BM_FullRedrawWithEnvelope(benchmark::State& state) {
  qtui::RasterSurface chart;
  DrawEightTests(chart);
  QSize size = ChartOnScreen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  qtui::ChartLayer layer;
  layer.Resize(size, chart.Record(), chart.Image());
  const std::vector<history::EnvelopeBand> bands = FourBands();
  QImage shown(size, QImage::Format_RGB32);
  for (auto _ : state) {
    qtui::EnvelopeUnderlay underlay;
    underlay.Place(bands, size);
    QPainter painter(&shown);
    painter.drawImage(0, 0, underlay.Under(layer.Image(), layer.Image().rect()));
    benchmark::DoNotOptimize(shown.constBits());
  }
}
BENCHMARK(BM_FullRedrawWithEnvelope)
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
