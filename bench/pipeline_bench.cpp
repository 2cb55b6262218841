// The whole per-packet path of the live chart: a communication event on the port, the decoder,
// the flow calibration, PlotHist and the segments drawn into the chart's raster image.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/configuration.h"
#include "core/numbers.h"
#include "history/signature_reference.h"
#include "qt/raster_surface.h"
#include "sim/packet.h"
#include "support/program_rig.h"

namespace {

// 9600 baud, 8N1: 960 characters a second, one packet frame every 69 characters.
constexpr double kLinePacketsPerSecond = 9600.0 / 10.0 / sim::kFrameLength;

// A packet with a zero time, so each plotted read-phase packet draws the trace, the
// compensated trace and the leak-limit line.
std::string Frame(int flowCount, char status = 'R') {
  sim::PacketFields fields;
  fields.testStatus = status;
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

  // A reference for the part whose read phase is longer than any run here, wide enough to hold
  // every flow sent: each packet is compared with its envelope and none leaves it.
  void HoldReference() {
    app::Program& program = *rig_.program;
    history::SignatureReference::Stored s;
    s.partNumber = core::NumericValue(program.setup.PartNumber.Text());
    s.fullScale = core::NumericValue(program.setup.MaximumFlow.Text());
    s.secondsPerPoint = core::NumericValue(program.graphSetup.SecPerDiv.Text()) / 10 *
                        program.scaleState.TimeMultiplier;
    for (history::PhaseEnvelope& phase : s.phases) {
      const int longest = &phase == &s.phases.back() ? 1 << 21 : 1;  // the read phase
      phase.lengths = {longest};
      phase.mean.assign(static_cast<std::size_t>(longest), 0.0);
      phase.sd.assign(phase.mean.size(), 1e6);
    }
    program.LiveSignatureCheck().Held().Hold(history::SignatureReference(std::move(s)));
  }
  bool PortOpen() const { return rig_.port.PortOpen(); }

 private:
  qtui::RasterSurface chart_;
  support::ProgramRig rig_;
};

// A test's read phase on the chart from its start, as long as the benchmark runs.
void PlotReadPhase(benchmark::State& state, PlottingProgram& plotting, bool envelope) {
  // Three flows: 770 positions are not a multiple of three, so every sweep of the chart draws
  // new pixels rather than over its own trace.
  const std::string frames[3] = {Frame(600), Frame(640), Frame(620)};
  // Past the events skipped at the start; the instrument ready, then a test whose read phase
  // begins after its stabilisation (the chart's scale is set there).
  for (int i = 0; i < 3; ++i) plotting.Receive(Frame(490, 'Y'));
  if (envelope) plotting.HoldReference();
  for (int i = 0; i < 2; ++i) plotting.Receive(Frame(490, 'S'));
  for (int i = 0; i < 4; ++i) plotting.Receive(frames[i % 3]);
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

void BM_PacketToChart(benchmark::State& state) {
  PlottingProgram plotting;
  PlotReadPhase(state, plotting, false);
}
BENCHMARK(BM_PacketToChart);

// The same with the part's signature envelope: each packet's flow checked against it.
void BM_PacketToChartWithEnvelope(benchmark::State& state) {
  PlottingProgram plotting;
  PlotReadPhase(state, plotting, true);
  const app::Program& program = plotting.Program();
  if (program.mainForm.Envelope.Bands().empty() ||
      program.mainForm.ResultReason.Text().find("Within signature so far") == std::string::npos) {
    state.SkipWithError(
        ("the envelope was not checked: " + program.mainForm.ResultReason.Text()).c_str());
  }
}
BENCHMARK(BM_PacketToChartWithEnvelope);

}  // namespace

BENCHMARK_MAIN();
