/*
 * Builds every subsystem on shared windows and values, then serves as the packet sink: each
 * decoded packet goes to the live signature check, the result panel and flow calibration in that
 * order, and each plotted point that the chart memory kept goes on to the live signature check.
 * Handlers are lambdas capturing this, so they may name subsystems that exist only once the
 * constructor body has run. Tick and background work is skipped after the end and while a
 * communication event is unfinished.
 */
#include "app/program.h"

#include "core/numbers.h"
#include "records/test_header.h"

namespace app {

// Members are built in the header's declaration order, not this list's: the public windows and
// values exist before any subsystem, and each subsystem here gets only members declared above it.
Program::Program(Platform platform)
    : loadForm(platform.files.DefaultLeakFolder()),
      platform_(platform),
      timeScale_(graphSetup, scaleState),
      chartScale_(setup, graphSetup, serialForm, livePacket, scaleState, plotState.TempCompOffset,
                  platform.dialogs, timeScale_),
      serialFormActions_(serialForm, setup, graphSetup, chartScale_),
      canvas_(platform.chart, graphSetup, chartFrame, mainForm.Axis, mainForm.TimeAxis),
      plotColours_(penColour),
      graphSetupActions_(graphSetup, scaleState, timeScale_, chartScale_,
                         {mainForm.NumberSecPerDiv,
                          [this](double seconds) { canvas_.WriteTimeLabels(seconds); },
                          [this] { AllocateChartMemory(); }}),
      flowCalibration_(livePacket, setup, graphSetup, serialForm, scaleState, timeScale_, chartScale_,
                       serialFormActions_,
                       {mainForm.PlotFooter,
                        [this] { return records::BuildTestHeader(setup, platform_.clock); },
                        [this] { canvas_.SetChartScale(); }}),
      decoder_({livePacket, setup, status, serialForm.FlowScaleFactor, acquisitionState,
                plotState.RealTimeStamp},
               platform.clock, *this),
      linkStatistics_(
          platform.port, platform.clock,
          {mainForm.LinkStatus, serialForm.PacketsPerSecond, serialForm.PacketsWithoutStx,
           serialForm.PacketsTooShort, serialForm.SecondsWithoutData,
           mainForm.Conditions}),
      setupActions_(setup, status,
                    {[this] { WriteFlowLabels(); }, [this] { graphSetupActions_.Rescale_Click(); },
                     serialForm.SetUpMaximumFlow}),
      saver_(setup, graphSetup, chartMemory, plotState, platform.clock, platform.dialogs,
             platform.files, {*mainForm.Trend_Screen_Item[2], mainForm.Notice, startDir_, mainForm.Conditions}),
      csvExporter_(selectedFiles, saver_, platform.dialogs, platform.files, mainForm.Notice,
                   [this] { RunPendingEvents(); }),
      loadFormActions_(loadForm, selectedFiles, platform.files, platform.dialogs),
      grapher_(selectedFiles, setup, graphSetup, livePacket, scaleState, chartFrame, plotState,
               chartMemory, storedTestValues, platform.chart, platform.dialogs, platform.files,
               {loadForm.List1, mainForm.PlotFooter, mainForm.NumberSecPerDiv, mainForm.Text3,
                [this] { trendControls_->Command2_Click(); },
                [this] {
                  // The live envelope is dropped before the chart is cleared, as the stored test
                  // takes the chart.
                  liveSignature_.Forget();
                  trendControls_->Command4_Click();
                },
                [this](double fullScaleFlow) { canvas_.WriteFlowLabels(fullScaleFlow, true); },
                [this](std::int16_t& x, std::int16_t& y, std::int32_t plot) {
                  // plotter_ is still null while this list is built; the lambda reads it only when
                  // graphing draws, after the body has made it.
                  plotter_->DrawChartSegment(x, y, plot);
                },
                [this] {
                  // Without a handler given by OnPendingEvents, graphing runs without letting
                  // events through.
                  if (pendingEvents_) pendingEvents_();
                }}),
      reportReader_(storedTestValues, plotState.StoredTempCompOffset, platform.dialogs,
                    platform.files),
      parameterBlock_(storedTestValues, livePacket),
      previewDrawer_(reports::ReportStyle::Preview(), selectedFiles, reportReader_,
                     storedTestValues, parameterBlock_, plotColours_, graphSetup,
                     plotState.StoredTempCompOffset, platform.dialogs,
                     [this] { RunPendingEvents(); }),
      printDrawer_(reports::ReportStyle::Printed(), selectedFiles, reportReader_,
                   storedTestValues, parameterBlock_, plotColours_, graphSetup,
                   plotState.StoredTempCompOffset, platform.dialogs,
                   [this] { RunPendingEvents(); }),
      printedReport_(printDrawer_, selectedFiles, platform.printer, platform.dialogs,
                     platform.files, mainForm.Notice),
      printPreview_(printDrawForm, platform.picture, previewDrawer_, selectedFiles, chartFrame,
                    platform.dialogs, printedReport_),
      history_(platform.files),
      historyActions_(testHistory, controlChart, history_, platform.dialogs, platform.files,
                      {selectedFiles, loadForm.List1, [this] { grapher_.Graph_Click(); },
                       [this] { printPreview_.PrintPreview_Click(); },
                       [this] { printedReport_.Print_Click(); }, mainForm.Notice}) {
  // Made in the body so its start handler can reach trendControls_, which is made next; the
  // handler runs only on a start.
  receivePath_ = std::make_unique<acquisition::ReceivePath>(
      platform.port,
      acquisition::ReceivePathControls{mainForm.Stop_Command, *mainForm.Setup_Item[0],
                                       *mainForm.Setup_Item[1], serialForm.Text1, serialForm.Text2,
                                       mainForm.Notice},
      acquisitionState, decoder_, platform.clock, [this] {
        // A start fills the chart memory again from its first entry.
        chartMemory.ChartIndex = 0;
        trendControls_->PlotSequenceStep();
        linkStatistics_.Start();
      });
  receivePath_->OnChunk([this](const std::string& chunk, const std::string& joined) {
    linkStatistics_.Received(chunk, joined);
  });
  receivePath_->OnLost([this](const std::string& reason) { linkStatistics_.Lost(reason); });
  // The stop link closes the port only when open, then shows the stopped state and ends the link
  // statistics.
  trendControls_ = std::make_unique<trend::TrendControls>(
      plotState, graphSetup, penColour, platform.chart, platform.clock,
      trend::TrendControlsLinks{mainForm.Trend_Screen_Item, mainForm.Text3, mainForm.Text2,
                                [this] {
                                  if (platform_.port.PortOpen()) platform_.port.SetPortOpen(false);
                                  receivePath_->ShowStopped();
                                  linkStatistics_.Stopped();
                                }});
  plotter_ = std::make_unique<trend::LivePlotter>(
      livePacket, setup, graphSetup, serialForm, scaleState, plotState, chartMemory, chartFrame,
      platform.chart, platform.clock, plotColours_,
      trend::LivePlotterLinks{mainForm.Text3, mainForm.Text2, *mainForm.Trend_Screen_Item[0],
                              *mainForm.Trend_Screen_Item[1], *mainForm.Trend_Screen_Item[2],
                              mainForm.ClearOnRollover,
                              [this] { saver_.SaveFinishedTest(); },
                              [this] { trendControls_->Command2_Click(); },
                              [this] { trendControls_->Reset_Command_Click(); },
                              [this] { receivePath_->Stop_Command_Click(); }});
  // Conditions are stamped with the clock's long time form.
  mainForm.Conditions.UseClock([this] { return platform_.clock.LongTime(); });
  // Wiring comes last, as the handlers call subsystems made above.
  WireWindows();
  WireMenus();
  RegisterValues();
}

Program::~Program() = default;

void Program::CalibrateData() {
  // Before the panel, so a test's last phase is checked before the panel judges the test.
  liveSignature_.Packet(livePacket.TestStatus,
                        [this] { return core::NumericValue(setup.PartNumber.Text()); });
  resultPanel_.Packet(livePacket.TestStatus, livePacket.CompletionStatus);
  // Calibration runs after both checks have seen the packet.
  flowCalibration_.CalibrateData();
}
std::int32_t Program::CalcChartBias() { return chartScale_.CalcChartBias(); }
void Program::PlotHist(std::int16_t& y) {
  // The index before plotting tells whether the plotter stored a point.
  const std::int16_t stored = chartMemory.ChartIndex;
  plotter_->PlotHist(y);
  // A point kept in the chart memory moved its index on by one. The point stored at a new
  // test's first packet is not kept: the restart sets the index back and the next point takes
  // its place, as in the saved test.
  if (chartMemory.ChartIndex != (stored + 1) % trend::ChartMemory::kUsedEntries) return;
  const auto at = static_cast<std::size_t>(stored);
  // A position past the chart's end is where the next point wraps to the start.
  const std::int16_t next = plotState.ChartPosition > 769 ? 0 : plotState.ChartPosition;
  // The check gets the stored x and y, the live temperature offset and where the chart draws next.
  liveSignature_.Plotted(livePacket.TestStatus, {chartMemory.ChartX[at], chartMemory.ChartY[at],
                                                 plotState.TempCompOffset, next});
}

history::LiveChartScale Program::ChartScaleNow() const {
  history::LiveChartScale scale;
  scale.flowZeroY = core::NumericValue(graphSetup.FlowZeroYaxisValue.Text());
  scale.chartMax = core::NumericValue(graphSetup.HistMaxValue.Text());
  scale.fullScale = core::NumericValue(setup.MaximumFlow.Text());
  scale.timeMultiplier = scaleState.TimeMultiplier;
  // Ten points per division: 20 seconds per division at a multiplier of 1 gives 2 seconds per
  // point.
  scale.secondsPerPoint =
      core::NumericValue(graphSetup.SecPerDiv.Text()) / 10 * scaleState.TimeMultiplier;
  scale.top = chartFrame.ChartYTop;
  scale.bottom = chartFrame.ChartYBottom;
  // Until the first read phase since start-up the chart shows raw counts with no flow scale.
  scale.set = scaleState.LastFlowScaleCount.has_value();
  return scale;
}

void Program::AfterEvents() {
  // After the end the receive path's watch is not run.
  if (!ended_) receivePath_->AfterEvents();
}

bool Program::BackgroundStep() {
  if (ended_ || receivePath_->InEvent()) return false;
  // The history's step is left of ||, so it runs on every call; the result is true when either did
  // work.
  bool listing = loadFormActions_.BackgroundStep();
  return historyActions_.BackgroundStep() || listing;
}

void Program::RefreshLinkStatistics() {
  if (ended_ || receivePath_->InEvent()) return;
  // Order on each tick: link figures, history poll, history conditions, then the unsaved-test
  // timer in seconds since midnight.
  linkStatistics_.Refresh();
  historyActions_.Poll();
  historyConditions_.Tick();
  saver_.Unsaved().Tick(platform_.clock.SecondsSinceMidnight());
}

void Program::AllocateChartMemory() {
  // Two entries more than the paper length: 770 allocates 772.
  chartMemory.Allocate(core::RoundToInt32(core::NumericValue(graphSetup.HistPaperLength.Text()) + 2));
}

void Program::WriteFlowLabels() {
  canvas_.WriteFlowLabels(core::NumericValue(setup.MaximumFlow.Text()));
}

// A linear search of Windows(); null when no window has the name.
core::Window* Program::FindWindow(const std::string& name) const {
  for (core::Window* window : Windows()) {
    if (window->Name() == name) return window;
  }
  return nullptr;
}

std::vector<core::Window*> Program::Windows() const {
  // The const_cast lets const callers get the owned windows as mutable pointers; the list order is
  // fixed.
  auto* self = const_cast<Program*>(this);
  return {&self->mainForm,   &self->setup,     &self->status, &self->serialForm,
          &self->graphSetup, &self->penColour, &self->about,  &self->loadForm,
          &self->printDrawForm, &self->testHistory, &self->controlChart};
}

}  // namespace app
