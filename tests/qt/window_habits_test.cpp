// Keyboard and screen habits on the real Qt program: Escape leaves a window as its Cancel or
// Close button does, and the main window comes back where the operator left it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "core/platform/local_file_system.h"
#include "qt/main_window_place.h"
#include "qt/qt_program.h"
#include "qt_test_support.h"

namespace {

// Each test gets a new temporary folder with a Leak subfolder and a program started over it. The
// folder lasts for the whole test, so calling Start again shows what the previous run left there.
class WindowHabits : public ::testing::Test {
 public:
  // The Qt application object is made once for the suite, before any fixture builds widgets, since
  // Qt widgets cannot exist without it.
  static void SetUpTestSuite() { qt_test::EnsureApplication(); }

  WindowHabits() {
    QDir(folder_.path()).mkpath("Leak");
    Start();
  }

  // A program in the same folder as the one before, as at the next start.
  void Start() {
    // The old program is destroyed before the file system it was given is replaced. It is also
    // gone before the new program reads the same folder.
    qt_.reset();
    std::string path = folder_.path().toStdString();
    files_ = std::make_unique<core::LocalFileSystem>(path, path);
    qt_ = std::make_unique<qtui::QtProgram>(*files_, path + "/data");
    ASSERT_TRUE(qt_->Start());
  }
  QMainWindow& Main() { return *qt_->Views().MainWindow(); }
  QString PlaceFile() const { return folder_.path() + "/" + qtui::kMainWindowPlaceFile; }

  // Shows the window, makes it the active one and presses Escape in it.
  void Escape(core::Window& window) {
    window.Show();
    // ViewOf maps the core window to its Qt widget. The window's name is streamed into a failure,
    // so a window with no view can be told apart.
    QWidget* view = qt_->Views().ViewOf(window);
    ASSERT_NE(view, nullptr) << window.Name();
    view->activateWindow();
    // Escape is sent only after the window system has made this widget the active window. A key
    // click sent earlier could reach another window.
    ASSERT_TRUE(qt_test::WaitFor([view] { return QApplication::activeWindow() == view; }, 2000))
        << window.Name();
    QTest::keyClick(view, Qt::Key_Escape);
  }

  QTemporaryDir folder_;
  std::unique_ptr<core::LocalFileSystem> files_;
  std::unique_ptr<qtui::QtProgram> qt_;
};

// The eight windows are each shown and escaped in turn. Each must be hidden afterwards, and a
// failure names the window.
TEST_F(WindowHabits, EscapeClosesEveryWindowWithACloseOrCancelButton) {
  app::Program& p = qt_->Program();
  for (core::Window* window : std::initializer_list<core::Window*>{
           &p.status, &p.serialForm, &p.graphSetup, &p.penColour, &p.about, &p.loadForm,
           &p.testHistory, &p.controlChart}) {
    Escape(*window);
    EXPECT_FALSE(window->Visible()) << window->Name();
  }
  // The port devices dialog is a dialog of the toolkit's own: Escape is its Cancel.
  p.mainForm.PortDevices.Click();
  QWidget* devices = qt_->Views().PortDevices();
  ASSERT_NE(devices, nullptr);
  ASSERT_TRUE(
      qt_test::WaitFor([devices] { return QApplication::activeWindow() == devices; }, 2000));
  QTest::keyClick(devices, Qt::Key_Escape);
  EXPECT_FALSE(devices->isVisible());
}

TEST_F(WindowHabits, EscapeInTheSetUpWindowIsItsCancelNotItsClose) {
  app::Program& p = qt_->Program();
  p.setup.MaximumFlow.SetText("25");
  Escape(p.setup);
  EXPECT_FALSE(p.setup.Visible());
  // MaximumFlow was changed to 25 before Escape. The top axis caption still reads "0", so the
  // change was dropped rather than applied.
  EXPECT_EQ(p.mainForm.Axis[10]->Caption(), "0") << "Close would have written the flow labels";
}

TEST_F(WindowHabits, EscapeInTheMainWindowDoesNotEndTheProgram) {
  Main().activateWindow();
  // Main must be the active window before Escape, otherwise the key could be handled by a
  // different window.
  ASSERT_TRUE(qt_test::WaitFor([this] { return QApplication::activeWindow() == &Main(); }, 2000));
  QTest::keyClick(&Main(), Qt::Key_Escape);
  EXPECT_FALSE(qt_->Program().Ended());
  EXPECT_TRUE(Main().isVisible());
}

TEST_F(WindowHabits, TheMainWindowComesBackWhereItWasLeft) {
  // The position is read back after the move rather than taken as 137, 91, since the window system
  // may place the window slightly differently.
  Main().move(137, 91);
  QPoint left = Main().pos();
  QSize size = Main().size();
  // Exit writes the place file that the next Start reads.
  qt_->Program().Exit_Click();
  ASSERT_TRUE(QFile::exists(PlaceFile()));
  Start();
  EXPECT_EQ(Main().pos(), left);
  EXPECT_EQ(Main().size(), size);
  // The settings file still has exactly two line breaks, so saving the window place left it
  // unchanged.
  QFile config(folder_.path() + "/testconfig.txt");
  ASSERT_TRUE(config.open(QIODevice::ReadOnly));
  EXPECT_EQ(config.readAll().count('\n'), 2) << "the settings file keeps its two lines";
}

TEST_F(WindowHabits, TheMainWindowComesBackAtItsSizeOrMaximised) {
  QSize larger = Main().size() + QSize(60, 40);
  Main().resize(larger);
  // A resize takes effect through the window system, so the test waits for the new size before
  // exiting.
  ASSERT_TRUE(qt_test::WaitFor([&] { return Main().size() == larger; }));
  qt_->Program().Exit_Click();
  Start();
  EXPECT_EQ(Main().size(), larger);

  Main().showMaximized();
  ASSERT_TRUE(qt_test::WaitFor([&] { return Main().isMaximized(); }));
  qt_->Program().Exit_Click();
  Start();
  EXPECT_TRUE(qt_test::WaitFor([&] { return Main().isMaximized(); }));
}

TEST_F(WindowHabits, ADamagedPlaceFileLeavesTheWindowToTheWindowSystem) {
  // Each pass exits first so the program writes its own place file, then overwrites it with one
  // damaged content. The restarted program must still show its main window.
  for (const char* damaged : {"not base64 at all!", "AAAA", ""}) {
    qt_->Program().Exit_Click();
    QFile file(PlaceFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(damaged);
    file.close();
    Start();
    EXPECT_TRUE(Main().isVisible()) << damaged;
  }
}

}  // namespace
