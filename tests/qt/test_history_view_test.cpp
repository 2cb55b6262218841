// The Test History window's view over its model: the table reads the box's headings, rows and
// marks; the operator's heading clicks, selections and double-clicks reach the box; the scan's
// progress and Cancel follow the model; Escape is Cancel only while the scan shows.
#include "qt/test_history_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QHeaderView>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QtTest/QTest>
#include <memory>

#include "qt/table_box_model.h"
#include "qt_test_support.h"
#include "views_fixture.h"

namespace {

using qt_test::DoubleClick;
using qt_test::ViewsTest;

// A four-cell row: file name, date, time and a count. It is far shorter than the headings, so
// later cells read blank.
core::TableBox::Row Row(const std::string& file, bool marked = false) {
  return {{file, "2003-12-08", "3:45:12 PM", "12"}, marked};
}

class TestHistoryViewTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { qt_test::EnsureApplication(); }

  // Rows are set before the view is built, so the view must read them at build time. The middle
  // row is marked.
  TestHistoryViewTest() {
    model_.Tests.SetRows({Row("1208A1.1"), Row("1208A1.2", true), Row("1208A1.3")});
    // Records each sort request. Unless declined, it answers with ShowSort, flipping the order
    // from the box's current SortAscending.
    model_.Tests.OnSort([this](int column) {
      sorted_.push_back(column);
      if (!declineSort_) model_.Tests.ShowSort(column, !model_.Tests.SortAscending());
    });
    model_.Tests.OnDblClick([this](int row) { doubleClicked_.push_back(row); });
    // window_ owns the built widget and deletes it with the fixture.
    window_.reset(qtui::BuildTestHistoryView(model_));
    window_->show();
  }

  QTableView& Table() { return *window_->findChild<QTableView*>("Tests"); }
  QAbstractItemModel& Items() { return *Table().model(); }
  // The cell's centre in viewport coordinates, where mouse clicks must be sent.
  QPoint CellAt(int row, int column = 0) {
    return Table().visualRect(Items().index(row, column)).center();
  }
  // Sorted, because the selection model lists rows in the order they were selected.
  std::vector<int> ViewSelection() {
    std::vector<int> rows;
    for (const QModelIndex& index : Table().selectionModel()->selectedRows())
      rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
  }

  history::TestHistoryWindow model_;
  std::vector<int> sorted_;
  std::vector<int> doubleClicked_;
  bool declineSort_ = false;
  std::unique_ptr<QWidget> window_;
};

TEST_F(TestHistoryViewTest, TableShowsTheBoxsHeadingsRowsAndMarks) {
  ASSERT_EQ(Items().columnCount(), static_cast<int>(model_.Tests.Headings().size()));
  EXPECT_EQ(Items().headerData(model_.Tests.ColumnOf("Part #"), Qt::Horizontal).toString(),
            "Part #");
  ASSERT_EQ(Items().rowCount(), 3);
  EXPECT_EQ(Items().index(1, 0).data().toString(), "1208A1.2");
  // A row shorter than the headings shows blanks, not a crash.
  EXPECT_EQ(Items().index(1, 10).data().toString(), "");
  // A marked row gets the marked background and a bold font. An unmarked row returns invalid
  // variants, so the table's defaults apply.
  EXPECT_EQ(Items().index(1, 0).data(Qt::BackgroundRole).value<QColor>(),
            qtui::TableBoxModel::MarkedBackground());
  EXPECT_TRUE(Items().index(1, 0).data(Qt::FontRole).value<QFont>().bold());
  EXPECT_FALSE(Items().index(0, 0).data(Qt::BackgroundRole).isValid());
  EXPECT_FALSE(Items().index(0, 0).data(Qt::FontRole).isValid());

  // Rows replaced by as many others still show the new ones.
  model_.Tests.SetRows({Row("0101B.1", true), Row("0101B.2"), Row("0101B.3")});
  EXPECT_EQ(Items().index(0, 0).data().toString(), "0101B.1");
  EXPECT_TRUE(Items().index(0, 0).data(Qt::BackgroundRole).isValid());
  // Emptying the rows leaves a table with no rows.
  model_.Tests.SetRows({});
  EXPECT_EQ(Items().rowCount(), 0);
}

TEST_F(TestHistoryViewTest, HeadingClickAsksTheModelToSortAndShowsItsSort) {
  QHeaderView& header = *Table().horizontalHeader();
  // Clicks the middle of a heading section in the header's viewport.
  auto clickHeading = [&](int column) {
    QPoint at(header.sectionViewportPosition(column) + header.sectionSize(column) / 2,
              header.height() / 2);
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, at);
  };
  clickHeading(3);
  EXPECT_EQ(sorted_, std::vector<int>{3});
  EXPECT_TRUE(header.isSortIndicatorShown());
  EXPECT_EQ(header.sortIndicatorSection(), 3);
  // Starting from ascending, the first click shows descending, because the owner asked for the
  // opposite order.
  EXPECT_EQ(header.sortIndicatorOrder(), Qt::DescendingOrder);
  // An owner that does not re-sort leaves the heading showing the sort it has.
  declineSort_ = true;
  clickHeading(1);
  EXPECT_EQ(sorted_, (std::vector<int>{3, 1}));
  // The indicator stays on column 3, because the header moves it only when the owner calls
  // ShowSort.
  EXPECT_EQ(header.sortIndicatorSection(), 3);
}

TEST_F(TestHistoryViewTest, SelectionAndDoubleClickGoBothWays) {
  QTest::mouseClick(Table().viewport(), Qt::LeftButton, {}, CellAt(0));
  // A Ctrl-click on another column of row 2 adds row 2. Selection is by whole rows.
  QTest::mouseClick(Table().viewport(), Qt::LeftButton, Qt::ControlModifier, CellAt(2, 4));
  EXPECT_EQ(model_.Tests.Selection(), (std::vector<int>{0, 2}));

  // The selection also goes from the box to the view.
  model_.Tests.SetSelection({1, 2});
  EXPECT_EQ(ViewSelection(), (std::vector<int>{1, 2}));

  // A double-click reports row 0 and leaves it as the only selection on both sides.
  DoubleClick(*Table().viewport(), CellAt(0));
  EXPECT_EQ(doubleClicked_, std::vector<int>{0});
  EXPECT_EQ(model_.Tests.Selection(), std::vector<int>{0});
  EXPECT_EQ(ViewSelection(), std::vector<int>{0});
}

TEST_F(TestHistoryViewTest, ProgressAndCancelFollowTheScan) {
  auto& progress = *window_->findChild<QProgressBar*>("ScanProgress");
  auto& cancel = *window_->findChild<QPushButton*>("CancelScan");
  int cancels = 0;
  model_.CancelScan.OnClick([&] { ++cancels; });
  // Both widgets stay hidden until the model makes them visible.
  EXPECT_FALSE(progress.isVisible());
  EXPECT_FALSE(cancel.isVisible());

  model_.ScanProgress.SetVisible(true);
  model_.CancelScan.SetVisible(true);
  model_.ScanProgress.SetProgress(40, 200);
  EXPECT_TRUE(progress.isVisible());
  EXPECT_EQ(progress.value(), 40);
  EXPECT_EQ(progress.maximum(), 200);
  QTest::mouseClick(&cancel, Qt::LeftButton);
  EXPECT_EQ(cancels, 1);

  // A whole past the widget's int range still shows in proportion.
  model_.ScanProgress.SetProgress(3'000'000'000LL, 6'000'000'000LL);
  // Only the ratio is checked, since 40 of 200 and 3e9 of 6e9 must both map into the bar's int
  // range.
  EXPECT_NEAR(static_cast<double>(progress.value()) / progress.maximum(), 0.5, 1e-6);
}

// Rows that come a page at a time, as the whole plant's do: blank until filled in.
class Pages : public core::TableBox::RowSource {
 public:
  // A fixed 10000 rows. Every cell at or beyond `filled` is blank, and `filled` starts at 0.
  int Count() const override { return 10000; }
  std::string Cell(int row, int) const override {
    return row < filled ? "t" + std::to_string(row) : "";
  }
  bool Marked(int) const override { return false; }
  int filled = 0;
};

TEST_F(TestHistoryViewTest, AViewOfPagesSaysTheRowsInSightAndDrawsTheCellsThatCame) {
  std::vector<std::pair<int, int>> inSight;
  // Records each rows-in-sight report as (first, count).
  model_.Tests.OnRowsInSight(
      [&inSight](int first, int count) { inSight.emplace_back(first, count); });
  auto pages = std::make_shared<Pages>();
  // Attaching a source must report the rows in sight at once, starting from row 0.
  model_.Tests.SetRowSource(pages);
  ASSERT_FALSE(inSight.empty());
  EXPECT_EQ(inSight.back().first, 0);
  EXPECT_GT(inSight.back().second, 0);

  QApplication::processEvents();  // the view lays its rows out
  // Scrolling row 5000 to the top must move FirstInSight to 5000.
  Table().scrollTo(Items().index(5000, 0), QAbstractItemView::PositionAtTop);
  EXPECT_EQ(model_.Tests.FirstInSight(), 5000);
  EXPECT_EQ(Items().data(Items().index(5000, 0)).toString(), "");
  int changed = 0;
  QObject::connect(&Items(), &QAbstractItemModel::dataChanged, [&changed] { ++changed; });
  pages->filled = 10000;
  // CellsChanged must emit a single dataChanged. The row count stays the same, so the view keeps
  // its scroll position.
  model_.Tests.CellsChanged();
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(Items().data(Items().index(5000, 0)).toString(), "t5000");
  EXPECT_EQ(Items().rowCount(), 10000);  // the same rows, not a reset
}

TEST_F(ViewsTest, HistoryAndControlChartWindowsAreBuiltWhenShown) {
  // Showing the window builds its view, and the table's model is attached by then.
  program().testHistory.Show();
  EXPECT_NE(In<QTableView>(program().testHistory, "Tests").model(), nullptr);
  program().controlChart.Show();
  EXPECT_NE(views_.ViewOf(program().controlChart), nullptr);
  EXPECT_TRUE(program().controlChart.PictureRenderer());
  // The title-bar close only hides it.
  views_.ViewOf(program().testHistory)->close();
  EXPECT_FALSE(program().testHistory.Visible());
}

// Escape presses Close while the scan's Cancel is hidden, and Cancel once it shows.
TEST_F(ViewsTest, EscapeInTheHistoryIsCancelOnlyWhileTheScanShows) {
  history::TestHistoryWindow& history = program().testHistory;
  std::vector<std::string> pressed;
  history.CancelScan.OnClick([&] { pressed.push_back("Cancel"); });
  history.CloseButton.OnClick([&] { pressed.push_back("Close"); });
  history.Show();
  QWidget* view = views_.ViewOf(history);
  view->activateWindow();
  // Escape goes to the active window, so the test waits until the view is active.
  ASSERT_TRUE(qt_test::WaitFor([view] { return QApplication::activeWindow() == view; }));
  QTest::keyClick(view, Qt::Key_Escape);
  history.CancelScan.SetVisible(true);
  QTest::keyClick(view, Qt::Key_Escape);
  EXPECT_EQ(pressed, (std::vector<std::string>{"Close", "Cancel"}));
}

}  // namespace
