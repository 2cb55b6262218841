// Where a report printed to a file goes: the file proposed is reports/ beside the last test,
// named after it; the file the operator chose in the print dialog is the one written; a report
// that is there is replaced only when the operator says so; a folder that cannot be made is
// told, and the selection stays for another try.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/records_rig.h"

namespace {
using records_test::ProgramRig;
using records_test::ReadWhole;
using records_test::WriteWhole;
using records_test::fs::path;

constexpr const char* kKept = "The selected files are kept.";

std::string TestFile() {
  return "\"Part #12  ,3:45:12 PM\"\r\n1775,233,490,1.6,10\r\n12,5,5,10,1.03,10,10\r\n"
         "5,10.6,490,10,20,0.1\r\n10,0.5,5,20,\"A1\"\r\n0,600,0,\"F\"\r\n1,610,0,\"F\"\r\n";
}

class ReportFileTest : public ::testing::Test {
 protected:
  ReportFileTest() : rig_({.start = true}) {
    std::filesystem::create_directory(rig_.Home() / "Line 2");
    Select({rig_.Leak() / "1208A1.1", rig_.Leak() / "1208A1.3"});
  }

  void Select(const std::vector<path>& tests) {
    program().selectedFiles.fill({});
    for (std::size_t i = 0; i < tests.size(); ++i) {
      WriteWhole(tests[i], TestFile());
      program().selectedFiles[i] = tests[i].string();
    }
  }
  app::Program& program() { return *rig_.program; }
  std::string Notice() { return program().mainForm.Notice.Text(); }
  path Report() const { return rig_.Leak() / "reports" / "1208A1.3.pdf"; }

  ProgramRig rig_;
};

TEST_F(ReportFileTest, TheFileProposedIsInReportsBesideTheLastTestAndIsTheOneWritten) {
  rig_.printer.PrintToFile();
  program().mainForm.Print.Click();
  EXPECT_EQ(rig_.printer.ProposedFile(), Report().string());
  EXPECT_TRUE(std::filesystem::is_directory(Report().parent_path()));
  EXPECT_EQ(Notice(), "Report saved as " + Report().string() + ".");
  EXPECT_EQ(rig_.printer.Documents(), 1);
  EXPECT_TRUE(program().selectedFiles[0].empty());

  // The last test chosen names it, in its own folder, wherever the first ones are.
  Select({rig_.Leak() / "1208A1.1", rig_.Home() / "Line 2" / "1209B1.7"});
  program().mainForm.Print.Click();
  EXPECT_EQ(rig_.printer.ProposedFile(),
            (rig_.Home() / "Line 2" / "reports" / "1209B1.7.pdf").string());
}

TEST_F(ReportFileTest, TheFileChosenInThePrintDialogIsTheOneWritten) {
  path chosen = rig_.Home() / "Line 2" / "for the customer.pdf";
  rig_.printer.PrintToFile(chosen.string());
  program().mainForm.Print.Click();
  EXPECT_EQ(Notice(), "Report saved as " + chosen.string() + ".");
  EXPECT_EQ(rig_.printer.Documents(), 1);
  EXPECT_TRUE(rig_.dialogs.Prompts().empty()) << "nothing there: nothing asked";
}

// An earlier report of the same last test: "No" writes nothing and says so on the notice line,
// "Yes" replaces it, and a dialog that asked already is not asked again.
TEST_F(ReportFileTest, AReportThatIsThereIsReplacedOnlyWhenTheOperatorSaysSo) {
  std::filesystem::create_directory(Report().parent_path());
  WriteWhole(Report(), "the earlier report");
  rig_.printer.PrintToFile();

  rig_.dialogs.QueueAnswer("No");
  program().mainForm.Print.Click();
  ASSERT_EQ(rig_.dialogs.Prompts().size(), 1u);
  EXPECT_EQ(rig_.dialogs.Prompts()[0].prompt, Report().string() + " already exists. Replace it?");
  EXPECT_EQ(rig_.dialogs.Prompts()[0].title, "Print File");
  EXPECT_EQ(Notice(), "The report was not saved: " + Report().string() + " is kept as it was.");
  EXPECT_EQ(rig_.printer.Documents(), 0);
  EXPECT_EQ(rig_.printer.Recording().Calls().back(), "AbortDoc");
  EXPECT_EQ(ReadWhole(Report()), "the earlier report");
  EXPECT_TRUE(rig_.dialogs.Messages().empty());
  EXPECT_FALSE(program().selectedFiles[1].empty()) << "the selection stays for another try";

  rig_.dialogs.QueueAnswer("Yes");
  program().mainForm.Print.Click();
  EXPECT_EQ(rig_.printer.Documents(), 1);
  EXPECT_EQ(Notice(), "Report saved as " + Report().string() + ".");

  Select({rig_.Leak() / "1208A1.3"});
  rig_.printer.PrintToFile({}, true);
  program().mainForm.Print.Click();
  EXPECT_EQ(rig_.dialogs.Prompts().size(), 2u);
  EXPECT_EQ(rig_.printer.Documents(), 2);
}

// A file named reports stands where the folder would be made: a report to a file says so and
// keeps the selection; one on paper goes out as ever.
TEST_F(ReportFileTest, AFolderThatCannotBeMadeIsToldAndThePrinterStillPrints) {
  WriteWhole(rig_.Leak() / "reports", "not a folder");
  rig_.printer.PrintToFile();
  program().mainForm.Print.Click();
  ASSERT_EQ(rig_.dialogs.Messages().size(), 1u);
  std::string message = rig_.dialogs.Messages()[0];
  EXPECT_EQ(message.rfind("The report could not be printed: the folder " +
                              (rig_.Leak() / "reports").string() + " cannot be made (",
                          0),
            0u)
      << message;
  EXPECT_NE(message.find(kKept), std::string::npos) << message;
  EXPECT_EQ(rig_.printer.Documents(), 0);
  EXPECT_FALSE(program().selectedFiles[1].empty());

  rig_.printer.PrintToTestPrinter();
  program().mainForm.Print.Click();
  EXPECT_EQ(rig_.printer.Documents(), 1);
  EXPECT_EQ(Notice(), "Report sent to the test printer.");
  EXPECT_EQ(rig_.dialogs.Messages().size(), 1u);
}

}  // namespace
