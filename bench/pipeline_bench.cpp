// The whole per-packet path of the live chart: a communication event on the port, the decoder,
// the flow calibration, PlotHist and the segments drawn into the chart's raster image.
#include <benchmark/benchmark.h>

#include <string>

#include "app/configuration.h"
#include "qt/raster_surface.h"
#include "sim/packet.h"
#include "support/program_rig.h"

namespace {

// 9600 baud, 8N1: 960 characters a second, one packet frame every 69 characters.
constexpr double kLinePacketsPerSecond = 9600.0 / 10.0 / sim::kFrameLength;

// A read-phase packet with a zero time, so each plotted packet draws the trace, the
// compensated trace and the leak-limit line.
std::string ReadPhaseFrame(int flowCount) {
  sim::PacketFields fields;
  fields.testStatus = 'R';
  fields.completionStatus = 'N';
  fields.flowRateCount = flowCount;
  fields.zeroTime = 10;
  return sim::FormatPacket(fields) + sim::kTerminator;
}

// A program on the doubles with the raster surface as its chart, in a folder of its own,
// plotting continuously with the leak-limit line on.
class PlottingProgram {
 public:
  PlottingProgram()
      : rig_({.chart = &chart_,
              .startFiles = {{app::Configuration::kFileName,
                              "1,10,8,1,1\r\n14,0,8,9,10,11,12,13\r\n"}},
              .start = true}) {
    rig_.SetTrendMode(0);
    rig_.program->mainForm.Stop_Command.Click();
  }

  void Receive(const std::string& frame) {
    rig_.port.Deliver(frame);
    rig_.program->AfterEvents();
  }

  const app::Program& Program() const { return *rig_.program; }
  bool PortOpen() const { return rig_.port.PortOpen(); }

 private:
  qtui::RasterSurface chart_;
  support::ProgramRig rig_;
};

void BM_PacketToChart(benchmark::State& state) {
  PlottingProgram plotting;
  // Three flows: 770 positions are not a multiple of three, so every sweep of the chart draws
  // new pixels rather than over its own trace.
  const std::string frames[3] = {ReadPhaseFrame(600), ReadPhaseFrame(640), ReadPhaseFrame(620)};
  for (int i = 0; i < 4; ++i)
    plotting.Receive(frames[i % 3]);  // past the events skipped at the start
  std::int16_t countBefore = plotting.Program().chartMemory.ChartCount;
  std::size_t n = 0;
  for (auto _ : state) plotting.Receive(frames[n++ % 3]);

  const app::Program& program = plotting.Program();
  if (!plotting.PortOpen() ||
      (program.chartMemory.ChartCount == countBefore && !program.chartMemory.ChartWrapped)) {
    state.SkipWithError("the packets were not plotted");
    return;
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
  state.counters["x_line_rate"] = benchmark::Counter(
      static_cast<double>(state.iterations()) / kLinePacketsPerSecond, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PacketToChart);

}  // namespace

BENCHMARK_MAIN();
