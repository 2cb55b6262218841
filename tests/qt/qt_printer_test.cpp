// The printer's page is painted and sent on a worker while the event loop turns; a PDF that
// cannot be written is refused before anything is drawn.
#include "qt/qt_printer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include "qt_test_support.h"

namespace {

class QtPrinterTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { qt_test::EnsureApplication(); }

  QTemporaryDir folder_;
  qtui::QtPrinter printer_{false};
};

TEST_F(QtPrinterTest, APageIsSentWhileTheEventLoopTurns) {
  std::string test = folder_.filePath("1208A1.3").toStdString();
  ASSERT_TRUE(printer_.StartDoc(test));
  core::DrawingSurface& page = printer_.Page();
  page.Scale(0, 100, 770, 0);
  for (int i = 0; i < 20000; ++i) page.Line(i % 770, i % 100, (i + 1) % 770, (i * 7) % 100);
  page.SetCurrentX(10);
  page.SetCurrentY(90);
  page.Print("Part #12");

  int turns = 0;
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&turns] { ++turns; });
  tick.start(0);
  core::PrintOutcome sent = printer_.EndDoc();
  tick.stop();

  ASSERT_TRUE(sent) << sent.text;
  QString pdf = qtui::QtPrinter::PdfPathFor(test);
  EXPECT_EQ(sent.text, "saved as " + pdf.toStdString());
  EXPECT_GT(turns, 0);
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.read(5) == "%PDF-");
}

TEST_F(QtPrinterTest, APdfThatCannotBeWrittenIsRefusedBeforeAnythingIsDrawn) {
  std::string test = folder_.filePath("missing/1208A1.3").toStdString();
  core::PrintOutcome started = printer_.StartDoc(test);
  EXPECT_EQ(started.kind, core::PrintOutcome::Kind::Failed);
  EXPECT_EQ(started.text,
            "the file " + qtui::QtPrinter::PdfPathFor(test).toStdString() + " cannot be written");
}

}  // namespace
