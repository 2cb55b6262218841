// The printer's page is painted and sent on a worker while the event loop turns, into the file
// it was given; a PDF is written whole or not at all, so a page that fails leaves the file that
// was there as it was. With a printer installed, the print dialog offers the program's file
// under "Print to File (PDF)" and the page goes to the file the operator leaves there.
#include "qt/qt_printer.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTimer>

#include "qt_test_support.h"

namespace {

using Kind = core::PrintOutcome::Kind;

class QtPrinterTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { qt_test::EnsureApplication(); }

  std::string Path(const QString& name) const { return folder_.filePath(name).toStdString(); }
  static QByteArray Contents(const std::string& path) {
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  static void Write(const std::string& path, const QByteArray& contents) {
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
  }
  static void DrawSomething(core::DrawingSurface& page) {
    page.Scale(0, 100, 770, 0);
    page.Line(0, 0, 770, 100);
    page.SetCurrentX(10);
    page.SetCurrentY(90);
    page.Print("Part #12");
  }

  QTemporaryDir folder_;
  qtui::QtPrinter printer_{false};
};

TEST_F(QtPrinterTest, APageIsSentWhileTheEventLoopTurnsIntoTheFileItWasGiven) {
  // Named after nothing the document is called: the file given is the file written.
  std::string chosen = Path("Report for the line.pdf");
  core::PrintOutcome started = printer_.StartDoc(Path("1208A1.3"), chosen);
  ASSERT_TRUE(started);
  EXPECT_EQ(started.file, chosen);
  EXPECT_FALSE(started.replaceAgreed);
  core::DrawingSurface& page = printer_.Page();
  page.Scale(0, 100, 770, 0);
  for (int i = 0; i < 20000; ++i) page.Line(i % 770, i % 100, (i + 1) % 770, (i * 7) % 100);

  int turns = 0;
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&turns] { ++turns; });
  tick.start(0);
  core::PrintOutcome sent = printer_.EndDoc();
  tick.stop();

  ASSERT_TRUE(sent) << sent.text;
  EXPECT_EQ(sent.text, "saved as " + chosen);
  EXPECT_GT(turns, 0);
  EXPECT_TRUE(Contents(chosen).startsWith("%PDF-"));
  EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files), QStringList{"Report for the line.pdf"})
      << "nothing beside it: no document-named PDF, no part file";
}

TEST_F(QtPrinterTest, AFileThatCannotBeWrittenIsToldAndLeavesNothing) {
  std::string chosen = Path("missing/1208A1.3.pdf");
  ASSERT_TRUE(printer_.StartDoc(Path("1208A1.3"), chosen));
  DrawSomething(printer_.Page());
  core::PrintOutcome sent = printer_.EndDoc();
  EXPECT_EQ(sent.kind, Kind::Failed);
  EXPECT_EQ(sent.text, "the file " + chosen + " cannot be written");
  EXPECT_TRUE(QDir(folder_.path()).entryList(QDir::Files).isEmpty());
}

// The earlier report stays whole until the new one is complete: a page that fails, and a
// document dropped before its page is sent, leave it as it was.
TEST_F(QtPrinterTest, TheEarlierReportStaysAsItWasUntilTheNewOneIsComplete) {
  std::string earlier = Path("1208A1.3.pdf");
  Write(earlier, "%PDF- the earlier report");

  ASSERT_TRUE(printer_.StartDoc(Path("1208A1.3"), earlier));
  DrawSomething(printer_.Page());
  printer_.AbortDoc();
  EXPECT_EQ(Contents(earlier), "%PDF- the earlier report");

  // The page cannot be written beside the file: a folder stands where it would go.
  ASSERT_TRUE(QDir(folder_.path()).mkdir("1208A1.3.pdf.part"));
  ASSERT_TRUE(printer_.StartDoc(Path("1208A1.3"), earlier));
  DrawSomething(printer_.Page());
  EXPECT_EQ(printer_.EndDoc().kind, Kind::Failed);
  EXPECT_EQ(Contents(earlier), "%PDF- the earlier report");
  ASSERT_TRUE(QDir(folder_.path()).rmdir("1208A1.3.pdf.part"));

  ASSERT_TRUE(printer_.StartDoc(Path("1208A1.3"), earlier));
  DrawSomething(printer_.Page());
  ASSERT_TRUE(printer_.EndDoc());
  QByteArray replaced = Contents(earlier);
  EXPECT_TRUE(replaced.startsWith("%PDF-") && replaced.size() > 100) << replaced.size();
  EXPECT_FALSE(QFile::exists(QString::fromStdString(earlier + ".part")));
}

// Needs an installed printer (a CUPS queue); skipped without one.
TEST_F(QtPrinterTest, ThePrintDialogProposesTheProgramsFileAndWritesTheOneChosenThere) {
  if (QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "no printer installed";
  qtui::QtPrinter asking;
  std::string proposed = Path("1208A1.3.pdf");
  std::string chosen = Path("chosen.pdf");
  QString shownFile;
  QString shownPrinter;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    auto* file = dialog->findChild<QLineEdit*>("filename");
    auto* printers = dialog->findChild<QComboBox*>("printers");
    if (file == nullptr || printers == nullptr) return dialog->reject();
    shownFile = file->text();
    shownPrinter = printers->currentText();
    printers->setCurrentIndex(printers->count() - 1);  // "Print to File (PDF)"
    file->setText(QString::fromStdString(chosen));
    dialog->accept();
  });
  core::PrintOutcome started = asking.StartDoc(Path("1208A1.3"), proposed);
  EXPECT_EQ(shownFile.toStdString(), proposed);
  EXPECT_EQ(shownPrinter, QPrinterInfo::defaultPrinter().printerName());
  ASSERT_TRUE(started) << started.text;
  EXPECT_EQ(started.file, chosen);
  DrawSomething(asking.Page());
  ASSERT_TRUE(asking.EndDoc());
  EXPECT_TRUE(Contents(chosen).startsWith("%PDF-"));
  EXPECT_FALSE(QFile::exists(QString::fromStdString(proposed)));
}

}  // namespace
