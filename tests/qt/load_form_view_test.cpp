// The file selection window over a program on test doubles: shown by "&Open" without blocking,
// its lists follow the model, and the operator's clicks and double-clicks reach it.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QListWidget>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "doubles/scripted_serial_port.h"
#include "qt/picture_surface.h"
#include "qt/program_views.h"
#include "qt/raster_surface.h"
#include "qt_test_support.h"
#include "support/program_rig.h"

namespace {

// A mouse click (or double-click) on a list's item, as the operator makes it.
void ClickItem(QListView& list, const QString& text, bool twice = false) {
  QModelIndexList found =
      list.model()->match(list.model()->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchExactly);
  ASSERT_FALSE(found.isEmpty()) << text.toStdString();
  list.scrollTo(found.front());
  QPoint at = list.visualRect(found.front()).center();
  auto send = [&](QEvent::Type type) {
    QMouseEvent event(type, at, list.viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(list.viewport(), &event);
  };
  send(QEvent::MouseButtonPress);
  send(QEvent::MouseButtonRelease);
  if (twice) {
    send(QEvent::MouseButtonDblClick);
    send(QEvent::MouseButtonRelease);
  }
}

QStringList Items(const QListView& list) {
  QStringList items;
  for (int i = 0; i < list.model()->rowCount(); ++i)
    items << list.model()->index(i, 0).data().toString();
  return items;
}

class LoadFormViewTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { qt_test::EnsureApplication(); }

  LoadFormViewTest() : views_(program(), chart_, picture_) {
    for (const char* name : {"Leak/1208A1.1", "Leak/1208A1.2", "Leak/.hidden"}) {
      QFile file(QString::fromStdString(rig_.Path(name)));
      file.open(QIODevice::WriteOnly);
    }
    QDir(QString::fromStdString(rig_.Path("Leak"))).mkdir("old");
    program().Form_Load();
    program().mainForm.Show();
    views_.MainWindow()->findChild<QAction*>("OpenFile")->trigger();
    Listed();
  }

  // The folder's listing, read on the worker, taken at the steps between events.
  void Listed() {
    while (program().BackgroundStep()) {
    }
  }

  app::Program& program() { return *rig_.program; }
  QWidget& Window() { return *views_.ViewOf(program().loadForm); }
  template <typename W>
  W& Child(const char* name) {
    auto* widget = Window().findChild<W*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return *widget;
  }

  doubles::ScriptedSerialPort port_;
  qtui::RasterSurface chart_;
  qtui::PictureSurface picture_;
  support::ProgramRig rig_{{.port = &port_}};
  qtui::ProgramViews views_;
};

TEST_F(LoadFormViewTest, OpenShowsTheWindowWithoutBlockingTheMainWindow) {
  ASSERT_NE(views_.ViewOf(program().loadForm), nullptr);
  EXPECT_TRUE(Window().isVisible());
  EXPECT_EQ(Window().windowModality(), Qt::NonModal);
  EXPECT_EQ(Window().windowTitle(), "Open File For Graphing or Printing");
  EXPECT_EQ(Items(Child<QListView>("File1")), (QStringList{"1208A1.1", "1208A1.2"}));
  EXPECT_EQ(Items(Child<QListWidget>("Dir1")), (QStringList{"..", "old"}));
  EXPECT_EQ(Child<QComboBox>("Drive1").currentText().toStdString(), rig_.Path(""));
  EXPECT_EQ(Child<QListView>("File1").toolTip(), "Click File to add to list for printing");
  EXPECT_EQ(Child<QListWidget>("List1").toolTip(), "Double click file to remove");
  EXPECT_EQ(Child<QPushButton>("RefreshFile").toolTip(),
            "Click to update list of leak files or new leak file folder");
}

TEST_F(LoadFormViewTest, ClicksChooseDoubleClicksRemoveAndOkConfirms) {
  auto& files = Child<QListView>("File1");
  auto& chosen = Child<QListWidget>("List1");
  ClickItem(files, "1208A1.1");
  ClickItem(files, "1208A1.2");
  EXPECT_EQ(Items(chosen), (QStringList{"1208A1.1", "1208A1.2"}));
  ClickItem(chosen, "1208A1.1", true);
  EXPECT_EQ(Items(chosen), QStringList{"1208A1.2"});

  Child<QPushButton>("OKButton").click();
  EXPECT_FALSE(Window().isVisible());
  EXPECT_EQ(program().selectedFiles[0], rig_.Path("Leak/1208A1.2"));
  EXPECT_EQ(program().selectedFiles[1], "");
}

TEST_F(LoadFormViewTest, ADoubleClickOnAFolderOpensIt) {
  ClickItem(Child<QListWidget>("Dir1"), "old", true);
  EXPECT_EQ(program().loadForm.Dir1.Path(), rig_.Path("Leak/old"));
  EXPECT_EQ(Items(Child<QListView>("File1")), QStringList{});
  ClickItem(Child<QListWidget>("Dir1"), "..", true);
  EXPECT_EQ(program().loadForm.Dir1.Path(), rig_.Path("Leak"));
}

// The window worked from the keyboard alone: Enter or Space adds a file, Delete removes a chosen
// one, Enter opens a folder and the arrows and Enter go on in the folder opened; the tests of a
// name stand in the order of their numbers.
TEST_F(LoadFormViewTest, TheKeyboardAloneChoosesRemovesAndOpensInNumberOrder) {
  QFile(QString::fromStdString(rig_.Path("Leak/1208A1.10"))).open(QIODevice::WriteOnly);
  Child<QPushButton>("RefreshFile").click();
  Listed();
  auto& files = Child<QListView>("File1");
  auto& chosen = Child<QListWidget>("List1");
  EXPECT_EQ(Items(files), (QStringList{"1208A1.1", "1208A1.2", "1208A1.10"}));

  files.setCurrentIndex(files.model()->index(2, 0));
  QTest::keyClick(&files, Qt::Key_Return);
  files.setCurrentIndex(files.model()->index(0, 0));
  QTest::keyClick(&files, Qt::Key_Space);
  EXPECT_EQ(Items(chosen), (QStringList{"1208A1.10", "1208A1.1"}));
  chosen.setCurrentRow(0);
  QTest::keyClick(&chosen, Qt::Key_Delete);
  EXPECT_EQ(Items(chosen), QStringList{"1208A1.1"});

  auto& folders = Child<QListWidget>("Dir1");
  folders.setCurrentRow(1);  // "old"
  QTest::keyClick(&folders, Qt::Key_Return);
  Listed();
  EXPECT_EQ(program().loadForm.Dir1.Path(), rig_.Path("Leak/old"));
  // The folder opened, the keys go on from its first row (".."), nothing shown as chosen.
  EXPECT_TRUE(folders.selectedItems().isEmpty());
  QTest::keyClick(&folders, Qt::Key_Return);
  Listed();
  EXPECT_EQ(program().loadForm.Dir1.Path(), rig_.Path("Leak"));
  QTest::keyClick(&folders, Qt::Key_Down);
  QTest::keyClick(&folders, Qt::Key_Return);
  EXPECT_EQ(program().loadForm.Dir1.Path(), rig_.Path("Leak/old"));
}

// A leak folder of thousands of tests: the list shows them all, and reading the same folder
// again (Refresh) keeps where the operator scrolled to, so a click after it takes the name
// under the pointer.
TEST_F(LoadFormViewTest, ARefreshKeepsALongListWhereTheOperatorScrolled) {
  for (int i = 1; i <= 3000; ++i) {
    QFile file(QString::fromStdString(rig_.Path("Leak/1209B." + std::to_string(i))));
    file.open(QIODevice::WriteOnly);
  }
  Child<QPushButton>("RefreshFile").click();
  Listed();
  qt_test::Spin(20);  // the view lays its rows out
  auto& files = Child<QListView>("File1");
  ASSERT_EQ(files.model()->rowCount(), 3002);
  files.verticalScrollBar()->setValue(files.verticalScrollBar()->maximum() / 2);
  int scrolled = files.verticalScrollBar()->value();
  ASSERT_GT(scrolled, 0);

  Child<QPushButton>("RefreshFile").click();
  Listed();
  qt_test::Spin(20);
  EXPECT_EQ(files.verticalScrollBar()->value(), scrolled);
  QModelIndex under = files.indexAt(files.viewport()->rect().center());
  ClickItem(files, under.data().toString());
  EXPECT_EQ(program().loadForm.List1.Items().back(), under.data().toString().toStdString());
}

}  // namespace
