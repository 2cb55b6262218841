// Finished tests in the automatic retriggering mode when neither the leak folder nor unsaved/
// takes files (a full disk, read-only folders), and the names they are given.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "records/test_file_reader.h"
#include "records/unsaved_tests.h"
#include "support/folder_files.h"
#include "support/program_rig.h"
#include "support/refusing_disk.h"

namespace records_test {
namespace {
namespace fs = std::filesystem;
using support::FilesIn;
using support::ReadWhole;



class UnsavedTestsTest : public ::testing::Test {
 protected:
  UnsavedTestsTest() {
    rig.clock.SetDate({2026, 12, 11});
    rig.Start();
    rig.program->setup.TestSeries.SetText("A1");
  }
  // A test that ends at `seconds` past midnight; its header carries that time.
  void TestEndingAt(double seconds) {
    rig.clock.SetSeconds(seconds);
    rig.FinishTest();
  }
  const core::Condition* Waiting() const {
    return rig.program->mainForm.Conditions.Find(records::UnsavedTests::kWaitingCondition);
  }

  support::RefusingDisk disk;
  support::ProgramRig rig{{.fileCalls = &disk}};
};

TEST_F(UnsavedTestsTest, TestsNoFolderTakesWaitAndAreWrittenWholeInOrderWhenSpaceIsBack) {
  for (std::errc error : {std::errc::no_space_on_device, std::errc::read_only_file_system}) {
    SCOPED_TRACE(static_cast<int>(error));
    fs::remove_all(rig.Leak());
    fs::create_directories(rig.Leak());
    disk.error = error;
    disk.refused = {rig.Root().string()};
    for (int i = 0; i < 3; ++i) TestEndingAt(36000 + 60 * i);
    EXPECT_TRUE(FilesIn(rig.Leak()).empty());
    ASSERT_NE(Waiting(), nullptr);
    EXPECT_NE(Waiting()->text.find("3 tests"), std::string::npos) << Waiting()->text;
    EXPECT_EQ(Waiting()->severity, core::Severity::Alarm);
    EXPECT_EQ(rig.program->chartMemory.ChartCount, 0);  // the next test cannot overwrite it

    disk.refused.clear();
    TestEndingAt(36300);
    std::vector<std::string> names = FilesIn(rig.Leak());
    ASSERT_EQ(names.size(), 4u);
    std::string previousHeader;
    for (const std::string& name : names) {
      records::StoredTestFile file = records::ReadTestFile(ReadWhole(rig.Leak() / name));
      // Each file is its own test, whole: its own time, its points, its end line empty.
      EXPECT_NE(file.values.Header, previousHeader);
      previousHeader = file.values.Header;
      EXPECT_GT(file.data.size(), 1u) << name;
      EXPECT_EQ(file.data.back().status, "") << name;
    }
    EXPECT_EQ(Waiting(), nullptr);
  }
}

// A number is never given to a second test of the name, wherever the first one is, and never
// below a number the name already has, so the highest number is the latest test.
TEST_F(UnsavedTestsTest, ATestGetsANumberAboveEveryNumberItsNameHas) {
  struct Case {
    std::vector<std::string> inLeakFolder;
    std::vector<std::string> inUnsaved;
    std::string expected;
  };
  const Case cases[] = {
      {{}, {}, "1211A1.1"},
      {{"1211A1.1", "1211A1.2"}, {"1211A1.3"}, "1211A1.4"},
      {{"1211A1.1", "1211A1.5"}, {}, "1211A1.6"},          // no gap below .5 is filled
      {{"1211A1.2", "1211A1.10", "1211B2.40", "1210A1.30"}, {}, "1211A1.11"},
  };
  for (const Case& c : cases) {
    fs::remove_all(rig.Leak());
    fs::remove_all(rig.Unsaved());
    fs::create_directories(rig.Leak());
    fs::create_directories(rig.Unsaved());
    for (const std::string& name : c.inLeakFolder) std::ofstream(rig.Leak() / name) << "x";
    for (const std::string& name : c.inUnsaved) std::ofstream(rig.Unsaved() / name) << "x";
    rig.NewRun();
    rig.program->setup.TestSeries.SetText("A1");
    rig.FinishTest();
    EXPECT_TRUE(fs::exists(rig.Leak() / c.expected)) << c.expected;
  }
}

}  // namespace
}  // namespace records_test
