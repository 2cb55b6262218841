#include "records/test_saver.h"

#include <algorithm>

#include "core/guard.h"
#include "core/numbers.h"
#include "records/safe_text.h"
#include "records/test_header.h"

namespace records {
namespace {

// A box as a number on lines 2 to 5; one too large to read is written as 0.
double Written(const core::TextBox& box) {
  double value = 0;
  core::Guarded([&] { value = core::NumericValue(box.Text()); });
  return value;
}

// Entries 0 to `count` of the memory, each with the offset in force now.
std::vector<DataLine> DataLines(const trend::ChartMemory& memory, std::int16_t count,
                                std::int32_t offset) {
  std::vector<DataLine> lines;
  auto last = static_cast<std::size_t>(std::max<std::int16_t>(count, 0));
  for (std::size_t i = 0; i <= last; ++i) {
    bool stored =
        i < memory.ChartX.size() && i < memory.ChartY.size() && i < memory.ChartStatus.size();
    lines.push_back(stored ? DataLine{memory.ChartX[i], memory.ChartY[i], offset,
                                      FieldSafe(memory.ChartStatus[i])}
                           : DataLine{0, 0, offset, ""});
  }
  return lines;
}

}  // namespace

TestSaver::TestSaver(const acquisition::KM4400SetUp& setup, const scaling::GraphSetup& graphSetup,
                     trend::ChartMemory& memory, const trend::PlotState& plot,
                     const core::Clock& clock, core::Dialogs& dialogs, core::FileSystem& files,
                     const TestSaverLinks& links)
    : setup_(setup),
      graphSetup_(graphSetup),
      memory_(memory),
      plot_(plot),
      clock_(clock),
      dialogs_(dialogs),
      files_(files),
      links_(links),
      namer_(links.automatic, clock, dialogs, files),
      unsaved_(files, links.startDir, links.conditions) {
  namer_.HeldElsewhere([this] { return unsaved_.HeldNames(); });
  unsaved_.OnWritten([this](const std::string& path, const std::string& contents) {
    if (saved_) saved_(path, contents);
  });
}

void TestSaver::Save_Click() { Save(false); }

void TestSaver::SaveFinishedTest() { Save(true); }

void TestSaver::Save(bool finishedTest) {
  // Tests that waited for a folder go first, so that files are written in the order of the tests.
  if (finishedTest) unsaved_.Retry();
  std::string testSeries = TestSeries(finishedTest);
  std::string name = namer_.MakeTestFileName(testSeries);
  if (name.empty()) return;
  // Read only now: points plotted while the prompt was open belong to the file.
  std::string contents = FormatTestFile(Collect(testSeries));
  std::string path = files_.CurrentDir() + files_.Separator() + name;
  core::FileResult written = files_.WriteFileReplacing(path, contents);
  if (!written) {
    std::string why = "The test could not be saved to " + path + ": " + written.message + ".";
    if (!finishedTest) {
      namer_.GiveBackNumber();
      dialogs_.MessageBox(why +
                          " The recorded test is kept; choose another leak folder and save again.");
      return;
    }
    std::string where;
    UnsavedTests::Kept kept = unsaved_.Keep({name, contents}, why, where);
    if (kept == UnsavedTests::Kept::Nowhere) {
      links_.notice.SetText(where + " The test stays in the chart memory.");
      namer_.GiveBackNumber();
      TellOutcome(SaveOutcome::Place::ChartMemory, name);
      return;
    }
    bool inFolder = kept == UnsavedTests::Kept::InUnsavedFolder;
    links_.notice.SetText(inFolder ? why + " It was saved to " + where + " instead."
                                   : where + " The test waits in memory until a folder takes it.");
    TellOutcome(inFolder ? SaveOutcome::Place::UnsavedFolder : SaveOutcome::Place::InMemory,
                inFolder ? where : name);
  }
  namer_.NameUsed(name);
  memory_.Empty();
  if (written) TellOutcome(SaveOutcome::Place::LeakFolder, path);
  if (written && saved_) saved_(path, contents);
}

void TestSaver::TellOutcome(SaveOutcome::Place place, const std::string& path) const {
  if (outcome_) outcome_({place, path});
}

// The test series as it goes into the name and the file; the operator hears of any change.
std::string TestSaver::TestSeries(bool finishedTest) {
  const std::string& typed = setup_.TestSeries.Text();
  std::string safe = NameSafe(typed);
  if (safe == typed) {
    links_.conditions.Clear(kSeriesCondition);
    return safe;
  }
  const char* why = typed.size() > kLongestNameSeries ? "is longer than a file name can hold"
                                                      : "holds characters a file name cannot hold";
  std::string text = "The test series \"" + typed + "\" " + why +
                     "; the test is saved with the series \"" + safe + "\".";
  // It stays in sight for as long as tests are saved under another series than the one typed.
  links_.conditions.Raise(kSeriesCondition, core::Severity::Warning, text);
  Tell(finishedTest, text);
  return safe;
}

SavedTest TestSaver::CurrentTest() const { return Collect(FieldSafe(setup_.TestSeries.Text())); }

SavedTest TestSaver::Collect(const std::string& testSeries) const {
  const acquisition::KM4400SetUp& s = setup_;
  const scaling::GraphSetup& g = graphSetup_;
  SavedTest test;
  test.header = FieldSafe(BuildTestHeader(s, clock_));
  test.scale = {Written(g.HistMaxValue), Written(g.HistMinValue), Written(g.FlowZeroYaxisValue),
                Written(g.SecPerDiv), Written(s.MaximumFlow)};
  test.setUp = {Written(s.PartNumber),    Written(s.FillTime), Written(s.StabTime),
                Written(s.ReadTime),      Written(s.Version),  Written(s.FlowSlopeLim),
                Written(s.PressReference)};
  test.limits = {Written(s.LeakLimit),    Written(s.CalLeak),     Written(s.FlowZero),
                 Written(s.FlowNegLimit), Written(s.PressureTol), Written(s.TimeBase)};
  test.zeroTime = {Written(s.MaxSlope), Written(s.TCFactor), Written(s.MinFlow),
                   Written(s.ZeroTime)};
  test.testSeries = testSeries;
  test.data = DataLines(memory_, memory_.ChartCount, plot_.TempCompOffset);
  return test;
}

// A message box from the menu; the notice line inside the packet handling.
void TestSaver::Tell(bool finishedTest, const std::string& text) {
  if (finishedTest) {
    links_.notice.SetText(text);
  } else {
    dialogs_.MessageBox(text);
  }
}

}  // namespace records
