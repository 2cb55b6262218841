// The Test History in the real Qt program: chosen from the menu, it brings its index up to
// date on its worker, shows every stored test in its table, can be cancelled and finished
// later, keeps sorting and filtering while a folder is slow to list, and a double-click in the
// table graphs the test on the chart.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QScreen>
#include <QGuiApplication>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "core/platform/local_file_system.h"
#include "qt/qt_program.h"
#include "qt_test_support.h"
#include "records/test_file_writer.h"

namespace {

std::string StoredTest(int part) {
  records::SavedTest test;
  test.header = "Part #" + std::to_string(part) +
                "  ,Set Pressure: 10.0 PSI,  Cal Leak: 10.6 SCCM,  Monday, December 08, 2003,  "
                "3:45:12 PM";
  test.scale = {1490, 390, 490, 1.6, 10};
  test.setUp = {static_cast<double>(part), 5, 5, 10, 1.03, 10, 10};
  test.limits = {5, 10.6, 490, 10, 20, 1};
  test.testSeries = "A1";
  test.data = {{0, 612, 0, "F"},
               {1, 640, 0, "S"},
               {2, static_cast<std::int16_t>(690 + part), 0, "R"},
               {0, 0, 0, ""}};
  return records::FormatTestFile(test);
}

// The disk, except that listing a folder can be held, as an unplugged share holds it, until
// released (or for ten seconds at most, so that a program that waits on it ends the test).
class HeldListing : public core::LocalFileSystem {
 public:
  using core::LocalFileSystem::LocalFileSystem;

  void Hold() { held_ = true; }
  void Release() {
    std::lock_guard lock(mutex_);
    held_ = false;
    released_.notify_all();
  }
  // A listing is waiting on the hold now.
  bool Holding() const { return holding_; }

  std::optional<std::vector<std::string>> ListFilesIfReadable(
      const std::string& path) const override {
    std::unique_lock lock(mutex_);
    holding_ = held_.load();
    released_.wait_for(lock, std::chrono::seconds(10), [this] { return !held_; });
    holding_ = false;
    lock.unlock();
    return core::LocalFileSystem::ListFilesIfReadable(path);
  }

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable released_;
  std::atomic<bool> held_{false};
  mutable std::atomic<bool> holding_{false};
};

void Write(const QString& path, const std::string& contents) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray::fromStdString(contents));
}

class HistoryProgramTest : public ::testing::Test {
 public:
  static void SetUpTestSuite() { qt_test::EnsureApplication(); }

  void Start(int files) {
    QDir(folder_.path()).mkpath("Leak");
    for (int i = 1; i <= files; ++i) Write(Leak(i), StoredTest(i % 3 + 10));
    std::string path = folder_.path().toStdString();
    files_ = std::make_unique<HeldListing>(path, path);
    qt_ = std::make_unique<qtui::QtProgram>(*files_, path + "/data");
    ASSERT_TRUE(qt_->Start());
  }

  QString Leak(int test) const { return folder_.path() + QString("/Leak/1208A1.%1").arg(test); }
  // A column of the table as the view reads it.
  std::vector<QString> Column(const char* heading) {
    std::vector<QString> cells;
    int column = Program().testHistory.Tests.ColumnOf(heading);
    for (int row = 0; row < Table().model()->rowCount(); ++row) {
      cells.push_back(Table().model()->index(row, column).data().toString());
    }
    return cells;
  }

  app::Program& Program() { return qt_->Program(); }
  QWidget& History() { return *qt_->Views().ViewOf(Program().testHistory); }
  QTableView& Table() { return *History().findChild<QTableView*>("Tests"); }
  void Choose() { qt_->Views().MainWindow()->findChild<QAction*>("TestHistoryItem")->trigger(); }
  bool ScanDone() { return !Program().HasBackgroundWork(); }

  QTemporaryDir folder_;
  std::unique_ptr<HeldListing> files_;
  std::unique_ptr<qtui::QtProgram> qt_;
};

TEST_F(HistoryProgramTest, TheMenuItemShowsEveryStoredTestOnceTheIndexIsUpToDate) {
  Start(250);
  Choose();
  ASSERT_TRUE(History().isVisible());
  // The update runs between events: the window shows at once, the progress with it.
  EXPECT_TRUE(History().findChild<QProgressBar*>("ScanProgress")->isVisible());
  ASSERT_TRUE(qt_test::WaitFor([this] { return ScanDone(); }));
  qt_test::Spin(20);
  EXPECT_FALSE(History().findChild<QProgressBar*>("ScanProgress")->isVisible());
  EXPECT_EQ(Table().model()->rowCount(), 250);
  EXPECT_EQ(Program().testHistory.Summary.Caption(),
            "250 of 250 tests shown, 0 above the leak limit.");
}

// A long folder name and a long damage text still leave the file, time and flow columns in
// sight on a small screen: no column is wider than about 36 characters, the table scrolls.
TEST_F(HistoryProgramTest, TheTableFitsASmallScreenWhateverItsLongestCell) {
  Start(3);
  Write(Leak(4), "damaged " + std::string(300, 'x'));
  Choose();
  ASSERT_TRUE(qt_test::WaitFor([this] { return ScanDone(); }));
  qt_test::Spin(20);
  // The offscreen screen is 800 x 600: the window keeps within it but for the filter row's
  // own width, and within 1024 x 768 in any case.
  QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
  EXPECT_LE(History().width(), std::max(screen.width(), 1024));
  EXPECT_LE(History().height(), screen.height());
  QHeaderView* header = Table().horizontalHeader();
  for (int column = 0; column < header->count(); ++column) {
    EXPECT_LE(header->sectionSize(column), Table().fontMetrics().averageCharWidth() * 40)
        << column;
  }
}

TEST_F(HistoryProgramTest, ACancelledUpdateKeepsWhatIsIndexedAndRefreshFinishesIt) {
  Start(1200);
  Choose();
  History().findChild<QPushButton*>("CancelScan")->click();
  EXPECT_FALSE(History().findChild<QProgressBar*>("ScanProgress")->isVisible());
  ASSERT_TRUE(qt_test::WaitFor([this] { return ScanDone(); }));
  int shown = Table().model()->rowCount();
  EXPECT_LT(shown, 1200);
  EXPECT_NE(Program().testHistory.Summary.Caption().find("cancelled"), std::string::npos);

  History().findChild<QPushButton*>("Refresh")->click();
  ASSERT_TRUE(qt_test::WaitFor([this] { return ScanDone(); }, 20000));
  EXPECT_EQ(Table().model()->rowCount(), 1200);
}

// A refresh whose folder listing hangs holds up only the refresh: the click returns, the table
// still filters and sorts, and once the listing comes the changed, removed and new files are in.
TEST_F(HistoryProgramTest,
       WhileARefreshWaitsOnItsFolderTheTableKeepsWorkingAndThenShowsTheChanges) {
  Start(300);
  Choose();
  ASSERT_TRUE(qt_test::WaitFor([this] { return ScanDone(); }));
  Write(Leak(1), StoredTest(99));
  QFile::remove(Leak(2));
  Write(Leak(301), StoredTest(11));

  files_->Hold();
  History().findChild<QPushButton*>("Refresh")->click();
  ASSERT_TRUE(qt_test::WaitFor([this] { return files_->Holding(); }));
  EXPECT_TRUE(History().findChild<QProgressBar*>("ScanProgress")->isVisible());

  auto* part = History().findChild<QLineEdit*>("PartNumber");
  part->setText("11");
  emit part->textEdited("11");
  ASSERT_TRUE(qt_test::WaitFor([this] { return Table().model()->rowCount() == 100; }));
  EXPECT_EQ(Column("Part #"), std::vector<QString>(100, "11"));
  int file = Program().testHistory.Tests.ColumnOf("File");
  emit Table().horizontalHeader()->sectionClicked(file);
  ASSERT_TRUE(
      qt_test::WaitFor([this, file] { return Program().testHistory.Tests.SortColumn() == file; }));
  std::vector<QString> names = Column("File");
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  EXPECT_EQ(names.front(), "1208A1.1");
  EXPECT_TRUE(files_->Holding()) << "the refresh is still waiting on its folder";

  files_->Release();
  part->setText("");
  emit part->textEdited("");
  ASSERT_TRUE(qt_test::WaitFor([this] { return ScanDone(); }));
  names = Column("File");
  EXPECT_EQ(names.size(), 300u);
  EXPECT_EQ(std::count(names.begin(), names.end(), "1208A1.2"), 0);
  EXPECT_EQ(std::count(names.begin(), names.end(), "1208A1.301"), 1);
  EXPECT_EQ(Column("Part #").front(), "99") << "the changed file, read again, sorts first";
  EXPECT_EQ(Program().testHistory.Summary.Caption(),
            "300 of 300 tests shown, 0 above the leak limit.");
}

// The program ends while the worker is reading files and the index: it waits for the batch
// under way, no longer, and nothing the worker finishes reaches the windows that are gone.
TEST_F(HistoryProgramTest, TheProgramEndsWhileTheHistoryIsBeingBroughtUpToDate) {
  Start(4000);
  Choose();
  ASSERT_TRUE(qt_test::WaitFor(
      [this] { return History().findChild<QProgressBar*>("ScanProgress")->value() > 0; }));
  EXPECT_TRUE(Program().HasBackgroundWork());
  qt_.reset();
  qt_test::Spin(20);
}

TEST_F(HistoryProgramTest, ADoubleClickInTheTableGraphsThatTest) {
  Start(3);
  Choose();
  ASSERT_TRUE(qt_test::WaitFor([this] { return ScanDone(); }));
  QTableView& table = Table();
  QPoint cell = table.visualRect(table.model()->index(1, 0)).center();
  qt_test::DoubleClick(*table.viewport(), cell);
  std::string file = table.model()->index(1, 0).data().toString().toStdString();
  EXPECT_EQ(
      Program().mainForm.PlotFooter.Text().rfind(
          "Graphing File  " + folder_.path().toStdString() + "/Leak/" + file + ",  Part #", 0),
      0u)
      << Program().mainForm.PlotFooter.Text();
}

}  // namespace
