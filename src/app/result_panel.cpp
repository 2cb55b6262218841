#include "app/result_panel.h"

#include <array>
#include <cctype>
#include <cmath>

#include "core/numbers.h"
#include "core/time_of_day.h"
#include "history/history_rows.h"

namespace app {
namespace {

// The status window's words for the instrument's completion statuses.
struct Completion {
  const char* letter;
  const char* words;
  core::Rgb colour;  // of a test that ended so
};

constexpr std::array<Completion, 5> kCompletions{{
    {"N", "Normal", ResultPanel::kPass},
    {"A", "Aborted", ResultPanel::kAmber},
    {"P", "Pressure Fault", ResultPanel::kFail},
    {"Z", "Zero Cal Error", ResultPanel::kFail},
    {"S", "Span Cal Error", ResultPanel::kFail},
}};

struct Phase {
  const char* letter;
  const char* words;
};

constexpr std::array<Phase, 4> kPhases{
    {{"Z", "ZERO TIME"}, {"F", "FILL"}, {"S", "STABILIZATION"}, {"R", "READ"}}};

const Completion* CompletionOf(const std::string& letter) {
  for (const Completion& c : kCompletions) {
    if (letter == c.letter) return &c;
  }
  return nullptr;
}

const char* PhaseWords(const std::string& letter) {
  for (const Phase& phase : kPhases) {
    if (letter == phase.letter) return phase.words;
  }
  return nullptr;
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

struct Verdict {
  std::string words;
  core::Rgb colour;
};

// The instrument's word first: a test it did not complete normally is that, whatever its
// flows; a normal one passes or fails on the read phase's highest flow.
Verdict Judge(const std::string& completion, const history::TestIndexRow& test) {
  const Completion* c = CompletionOf(completion);
  if (c == nullptr) return {"UNKNOWN STATUS", ResultPanel::kAmber};
  if (completion != "N") return {Upper(c->words), c->colour};
  if (!test.readHighest) return {"NOT JUDGED", ResultPanel::kAmber};
  if (test.aboveLimit) return {"ABOVE LEAK LIMIT", ResultPanel::kFail};
  return {"PASS", ResultPanel::kPass};
}

// A pass outside its part's signature is no plain pass.
Verdict JudgeWithSignature(const std::string& completion, const history::TestIndexRow& test,
                           bool outsideSignature) {
  Verdict verdict = Judge(completion, test);
  if (outsideSignature && verdict.colour == ResultPanel::kPass) {
    return {"OUTSIDE SIGNATURE", ResultPanel::kAmber};
  }
  return verdict;
}

std::string Reason(const std::string& completion, const history::TestIndexRow& test) {
  const Completion* c = CompletionOf(completion);
  std::string text = c != nullptr         ? completion + ": " + c->words
                     : completion.empty() ? std::string("No completion status")
                                          : "Completion status \"" + completion + "\"";
  // A first start has no full scale flow: no flow can be placed until one is set.
  if (!test.readHighest && core::NumericValue(test.fullScaleFlow) == 0) {
    return text + "; no flow to judge: the full scale flow is 0 (Windows > KM4400 Set Up)";
  }
  if (!test.readHighest) return text + "; no read-phase flow";
  return text + "; highest read-phase flow " + history::ValueText(*test.readHighest) +
         ", leak limit " + history::ValueText(test.leakLimit);
}

}  // namespace

ResultPanel::ResultPanel(ResultPanelBoxes boxes, const core::Clock& clock, core::FileSystem& files,
                         Memory memory)
    : b_(boxes), clock_(clock), files_(files), memory_(std::move(memory)) {
  b_.verdict.SetText("NO TEST YET");
  b_.verdict.SetBackColour(kNoTest);
  b_.reason.SetText("Each test's result shows here when it ends.");
}

void ResultPanel::Load(const std::string& folder) {
  folder_ = folder;
  auto text = files_.ReadFile(folder_ + files_.Separator() + kFileName);
  Show(!(text && text->rfind("hidden", 0) == 0));
}

void ResultPanel::Toggle_Click() {
  Show(!b_.shown.Checked());
  // A choice that cannot be kept is passed over: the settings condition names the folder.
  if (!folder_.empty()) {
    files_.WriteFileReplacing(folder_ + files_.Separator() + kFileName,
                              b_.shown.Checked() ? "shown\n" : "hidden\n");
  }
}

void ResultPanel::Show(bool shown) {
  b_.shown.SetChecked(shown);
  for (core::TextBox* box :
       {static_cast<core::TextBox*>(&b_.verdict), &b_.reason, &b_.where, &b_.when}) {
    box->SetVisible(shown);
  }
}

void ResultPanel::Packet(const std::string& testStatus, const std::string& completionStatus) {
  if (PhaseWords(testStatus) != nullptr) {
    if (state_ != State::Running) Begin();
    phase_ = testStatus;
    ShowRunning();
  } else if (testStatus == "Y") {
    if (state_ == State::Running) {
      End(completionStatus);
    } else if (state_ == State::Ended && completionStatus != completion_) {
      // The instrument may settle its completion status a packet late.
      completion_ = completionStatus;
      ShowEnded();
    }
  }
}

void ResultPanel::Begin() {
  state_ = State::Running;
  began_ = clock_.SecondsSinceMidnight();
  beganAt_ = clock_.LongTime();
  // Earlier tests may share the memory (single test triggering, continuous plotting).
  firstPoint_ = memory_.position ? memory_.position() : 0;
}

void ResultPanel::End(const std::string& completionStatus) {
  state_ = State::Ended;
  completion_ = completionStatus;
  ended_ = memory_.test ? memory_.test(firstPoint_) : history::TestIndexRow{};
  endedAt_ = clock_.LongTime();
  saved_ = false;
  // Within so far is said of a running test only; the saved test's check says within.
  signature_ = liveOutside_ ? live_ : "";
  outsideSignature_ = liveOutside_;
  ShowEnded();
}

void ResultPanel::Saved(const records::SaveOutcome& outcome) {
  // A save while a test runs, or before any ended, is of no test the panel shows.
  if (state_ != State::Ended) return;
  saved_ = true;
  outcome_ = outcome;
  ShowEnded();
}

void ResultPanel::Written(const std::string& path) {
  bool waiting = saved_ && outcome_.place != records::SaveOutcome::Place::LeakFolder;
  if (!waiting || history::FileNameOf(path) != history::FileNameOf(outcome_.path)) return;
  outcome_ = {records::SaveOutcome::Place::LeakFolder, path};
  if (state_ == State::Ended) ShowEnded();
}

void ResultPanel::SignatureChecked(const std::string& path, const history::TestIndexRow& checked) {
  if (state_ != State::Ended || !saved_ ||
      history::FileNameOf(path) != history::FileNameOf(outcome_.path)) {
    return;
  }
  signature_ = checked.signature;
  outsideSignature_ = checked.outsideSignature;
  ShowEnded();
}

void ResultPanel::LiveSignature(const std::string& line, bool outside) {
  live_ = line;
  liveOutside_ = outside;
  if (state_ == State::Running) ShowRunning();
}

void ResultPanel::ShowRunning() {
  double elapsed = std::floor(core::SecondsBetween(began_, clock_.SecondsSinceMidnight()));
  b_.verdict.SetText(std::string(PhaseWords(phase_)) + " " +
                     std::to_string(static_cast<long long>(elapsed)) + " s");
  // A trace that left its envelope is seen from across the station while the test runs.
  b_.verdict.SetBackColour(liveOutside_ ? kAmber : kRunning);
  b_.reason.SetText("Test began " + beganAt_ + (live_.empty() ? "" : ". " + live_));
  const std::string last = JudgeWithSignature(completion_, ended_, outsideSignature_).words;
  b_.where.SetText(endedAt_.empty() ? std::string() : "Last test: " + last + ". " + WhereText());
  b_.when.SetText("");
}

void ResultPanel::ShowEnded() {
  Verdict verdict = JudgeWithSignature(completion_, ended_, outsideSignature_);
  b_.verdict.SetText(verdict.words);
  b_.verdict.SetBackColour(verdict.colour);
  b_.reason.SetText(Reason(completion_, ended_) +
                    (signature_.empty() ? "" : "; signature " + signature_));
  b_.where.SetText(WhereText());
  b_.when.SetText("Ended " + endedAt_);
}

std::string ResultPanel::WhereText() const {
  using Place = records::SaveOutcome::Place;
  if (!saved_) return "Not saved (File > Save Test Data saves it)";
  switch (outcome_.place) {
    case Place::LeakFolder:
      return "Saved to " + outcome_.path;
    case Place::UnsavedFolder:
      return "Waits unsaved in " + outcome_.path;
    case Place::InMemory:
      return "Waits unsaved in memory as " + outcome_.path + " until a folder takes it";
    case Place::ChartMemory:
      break;
  }
  return "Not saved: the test stays in the chart memory";
}

}  // namespace app
