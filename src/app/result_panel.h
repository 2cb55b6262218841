#pragma once

#include <functional>
#include <string>

#include "app/coloured_box.h"
#include "core/menu_item.h"
#include "core/platform/clock.h"
#include "core/platform/file_system.h"
#include "core/text_box.h"
#include "history/test_index_row.h"
#include "records/test_saver.h"

namespace app {

// The main window's boxes that the result panel writes.
struct ResultPanelBoxes {
  ColouredBox& verdict;   // LeakMainForm.ResultVerdict: large, coloured
  core::TextBox& reason;  // LeakMainForm.ResultReason: what the verdict rests on
  core::TextBox& where;   // LeakMainForm.ResultFile: the file, or that the test waits unsaved
  core::TextBox& when;    // LeakMainForm.ResultTime
  core::MenuItem& shown;  // "&Windows" → "&Result Panel"
};

// The last test's result, large enough to read from across the station. Fed every decoded
// packet, it follows a test from its start through its phases to its end; then it judges the
// test from the instrument's completion status and the read phase's highest flow against the
// leak limit, as the test history reads them from the test's data, and says where the save
// put the test. While a test runs it shows the phase and the seconds since the test began,
// and the last result on a smaller line. Shown or hidden from the "&Windows" menu; the choice
// is kept in a file of its own beside the configuration file.
class ResultPanel {
 public:
  static constexpr const char* kFileName = "resultpanel.txt";
  static constexpr core::Rgb kNoTest = core::MakeRgb(224, 224, 224);
  static constexpr core::Rgb kRunning = core::MakeRgb(200, 220, 255);
  static constexpr core::Rgb kPass = core::MakeRgb(0, 150, 70);
  static constexpr core::Rgb kFail = core::MakeRgb(200, 30, 30);
  static constexpr core::Rgb kAmber = core::MakeRgb(255, 190, 0);

  // The chart memory as the panel reads a test from it.
  struct Memory {
    // Where the next point goes: a test's points are those stored after its start.
    std::function<int()> position;
    // The points from `from` on as the test history would index them as a test; all of them
    // when the memory restarted since (an index that went back).
    std::function<history::TestIndexRow(int from)> test;
  };

  ResultPanel(ResultPanelBoxes boxes, const core::Clock& clock, core::FileSystem& files,
              Memory memory);

  // Start-up: the choice kept in `folder`, beside the configuration file. A missing or
  // unreadable file shows the panel.
  void Load(const std::string& folder);
  // The menu item: shows or hides the panel and keeps the choice.
  void Toggle_Click();

  // Each decoded packet, before it is plotted (a test's end is known before it is saved).
  void Packet(const std::string& testStatus, const std::string& completionStatus);
  // Where a save put the test of the chart memory.
  void Saved(const records::SaveOutcome& outcome);
  // A file written into the leak folder: a test that waited unsaved may be it.
  void Written(const std::string& path);
  // A saved test checked against its part's signature reference: shown with the test it is.
  // A pass outside its signature is no plain pass.
  void SignatureChecked(const std::string& path, const history::TestIndexRow& checked);
  // The running test's live signature check: within so far, or where it left the envelope
  // (empty for a part without a reference). It stands for the ended test until the saved
  // test's check replaces it.
  void LiveSignature(const std::string& line, bool outside);

 private:
  enum class State { NoTest, Running, Ended };

  void Show(bool shown);
  void Begin();
  void End(const std::string& completionStatus);
  void ShowRunning();
  void ShowEnded();
  std::string WhereText() const;

  ResultPanelBoxes b_;
  const core::Clock& clock_;
  core::FileSystem& files_;
  Memory memory_;
  std::string folder_;

  State state_ = State::NoTest;
  std::string phase_;    // the running test's status letter
  double began_ = 0;     // seconds since midnight
  int firstPoint_ = 0;   // the chart memory's position at the start
  std::string beganAt_;  // the clock's long time at the start
  std::string completion_;
  history::TestIndexRow ended_;
  std::string endedAt_;
  bool saved_ = false;  // a save told where the ended test went
  records::SaveOutcome outcome_;
  std::string signature_;  // the ended test's signature cell ("within"); empty without one
  bool outsideSignature_ = false;
  std::string live_;  // the running test's live signature line
  bool liveOutside_ = false;
};

}  // namespace app
