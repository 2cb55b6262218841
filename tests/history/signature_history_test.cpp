// Signature references in the Test History window, through the program on test doubles: made
// from the tests chosen, shown, replaced and removed; the Signature column, its filter and the
// export; a saved test checked as it is indexed.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "history/signature_files.h"
#include "support/program_rig.h"

namespace history {
namespace {
namespace fs = std::filesystem;

// Gives each test a program on test doubles, with its history folder under the rig's root and
// fourteen test files in the rig's leak folder.
class SignatureHistoryTest : public ::testing::Test {
 protected:
  // Writes 1208A1.0 to 1208A1.11, 1208A1.20 and 1208A1.30. The tests expect .20 to fall outside a
  // reference made from .0 to .9, and .30 to be of another part.
  SignatureHistoryTest() {
    rig.program->UseHistoryFolder((rig.Root() / "data").string());
    fs::create_directories(rig.Leak());
    for (int i = 0; i < 12; ++i) Store("1208A1." + std::to_string(i), SignatureFileText(i));
    Store("1208A1.20", SignatureFileText(5, true));
    Store("1208A1.30", SignatureFileText(6, false, 7));
  }

  // Binary mode writes the text byte for byte. The temporary stream flushes and closes at the end
  // of the statement.
  void Store(const std::string& name, const std::string& text) {
    std::ofstream(rig.Leak() / name, std::ios::binary) << text;
  }
  void Open() {
    rig.Start();
    rig.program->mainForm.TestHistoryItem.Click();
    Settle();
  }
  // Runs the program's background work step by step on this thread until none is left. The 20 s
  // cap ends the wait if a job never finishes, and a timeout returns silently, so a later
  // expectation fails instead.
  void Settle() {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (rig.program->HasBackgroundWork() && std::chrono::steady_clock::now() < deadline) {
      rig.program->BackgroundStep();
    }
  }
  TestHistoryWindow& Window() { return rig.program->testHistory; }
  // File name -> the cell of a column, for every row shown.
  std::map<std::string, std::string> Cells(const char* heading) {
    std::map<std::string, std::string> cells;
    const int column = Window().Tests.ColumnOf(heading);
    for (const auto& row : Window().Tests.Rows()) {
      cells[row.cells.front()] = row.cells[static_cast<std::size_t>(column)];
    }
    return cells;
  }
  // A name that is not shown makes the ASSERT fail. It ends only this helper, so the calling test
  // goes on with the selection unchanged.
  void Choose(const std::vector<std::string>& names) {
    std::vector<int> rows;
    const auto shown = Window().Tests.Rows();
    for (std::size_t i = 0; i < shown.size(); ++i) {
      if (std::find(names.begin(), names.end(), shown[i].cells.front()) != names.end()) {
        rows.push_back(static_cast<int>(i));
      }
    }
    ASSERT_EQ(rows.size(), names.size());
    Window().Tests.SetSelection(rows);
  }
  // Both ends are included: Good(0, 9) gives ten names, 1208A1.0 to 1208A1.9.
  static std::vector<std::string> Good(int from, int to) {
    std::vector<std::string> names;
    for (int i = from; i <= to; ++i) names.push_back("1208A1." + std::to_string(i));
    return names;
  }
  void Make(const std::vector<std::string>& names) {
    Choose(names);
    Window().MakeSignatureButton.Click();
    Settle();
  }
  // This gives an empty string when no message was shown, so the prefix checks fail rather than
  // read past an empty list.
  std::string LastMessage() {
    const auto& messages = rig.dialogs.Messages();
    return messages.empty() ? "" : messages.back();
  }

  support::ProgramRig rig;
};

TEST_F(SignatureHistoryTest, AReferenceMadeFromChosenTestsChecksThePartsTests) {
  Open();
  EXPECT_EQ(Cells("Signature")["1208A1.20"], "");

  // Nine tests is one short of the ten a reference needs.
  Make(Good(0, 8));
  EXPECT_EQ(LastMessage(), "A reference needs at least 10 good tests; 9 chosen.");
  // Nine tests of part 12 plus .30, which is of another part, must be refused on part number even
  // though ten are chosen.
  std::vector<std::string> mixed = Good(0, 8);
  mixed.push_back("1208A1.30");
  Make(mixed);
  EXPECT_EQ(LastMessage().rfind("The tests have different part numbers", 0), 0u) << LastMessage();

  // Once the reference is made, every shown test of part 12 is checked. .11, which is not among
  // the ten, is within and .20 is outside.
  Make(Good(0, 9));
  std::map<std::string, std::string> cells = Cells("Signature");
  EXPECT_EQ(cells["1208A1.11"], "within");
  EXPECT_EQ(cells["1208A1.20"].rfind("outside: fill ", 0), 0u) << cells["1208A1.20"];
  EXPECT_EQ(cells["1208A1.30"], "");  // another part, without a reference
  // The count of 13 is .0 to .11 plus .20; .30 is not of part 12.
  EXPECT_NE(Window().Summary.Caption().find(
                "13 tests of part #12 checked against its signature, 1 outside."),
            std::string::npos)
      << Window().Summary.Caption();

  Window().OutsideSignatureOnly.SetValue(1);
  Settle();
  EXPECT_EQ(Cells("File"), (std::map<std::string, std::string>{{"1208A1.20", "1208A1.20"}}));

  // The queued answer is taken by the save dialog the export opens, as the file to write.
  const fs::path csv = rig.Root() / "outside.csv";
  rig.dialogs.QueueAnswer(csv.string());
  Window().ExportButton.Click();
  Settle();
  std::stringstream text;
  text << std::ifstream(csv).rdbuf();
  // The export puts Signature and Signature Detail after Above Limit, and writes the detail
  // quoted.
  EXPECT_NE(text.str().find(",Above Limit,Signature,Signature Detail,"), std::string::npos);
  EXPECT_NE(text.str().find(",\"outside: fill "), std::string::npos) << text.str();
  EXPECT_NE(text.str().find(",\"Outside the signature: first left it in the fill"),
            std::string::npos)
      << text.str();
}

TEST_F(SignatureHistoryTest, AReferenceIsShownReplacedAndRemovedAndThePartCheckedAgain) {
  Open();
  Make(Good(0, 9));
  // The second Make finds the part's reference and asks once. The first Make must not have asked,
  // since only one prompt is expected.
  rig.dialogs.QueueAnswer("Yes");  // replace it
  // This is .2 to .11, so the new reference drops .0 and .1 and adds .10 and .11.
  Make(Good(2, 11));
  ASSERT_EQ(rig.dialogs.Prompts().size(), 1u);
  EXPECT_NE(rig.dialogs.Prompts().back().prompt.find("Replace it with one made from the tests"),
            std::string::npos);

  // The Signature button shows the chosen test's part reference and asks whether to remove it;
  // "No" keeps it.
  Choose({"1208A1.20"});
  rig.dialogs.QueueAnswer("No");  // only looked at
  Window().SignatureButton.Click();
  Settle();
  const std::string shown = rig.dialogs.Prompts().back().prompt;
  EXPECT_NE(shown.find("of part #12 was made "), std::string::npos) << shown;
  // The names are listed in text order, so .10 and .11 come before .2.
  EXPECT_NE(shown.find(" from 10 tests: 1208A1.10, 1208A1.11, 1208A1.2,"), std::string::npos)
      << shown;
  EXPECT_EQ(Cells("Signature")["1208A1.11"], "within");

  // Answering "Yes" removes the reference, and every Signature cell of the part is emptied.
  rig.dialogs.QueueAnswer("Yes");  // removed
  Window().SignatureButton.Click();
  Settle();
  for (const auto& [file, cell] : Cells("Signature")) EXPECT_EQ(cell, "") << file;
  EXPECT_NE(Window().Summary.Caption().find(
                "The tests of part #12 are no longer checked against a signature."),
            std::string::npos);
  // With no reference left, nothing is queued: the button reports a message instead of asking.
  Choose({"1208A1.20"});
  Window().SignatureButton.Click();
  Settle();
  EXPECT_EQ(LastMessage().rfind("Part #12 has no signature reference", 0), 0u) << LastMessage();
}

}  // namespace
}  // namespace history
