// The report on the Qt platform: three stored tests printed to a real PDF file in reports/
// beside them, read back with poppler's tools; a second report of the same test replacing the
// first only on "Yes"; the preview window showing the same report. With KM_PICTURE_DIR set, the
// PDF, its page as PNG and the preview window's picture are left there to be looked at.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <cmath>

#include "app/program.h"
#include "core/platform/local_file_system.h"
#include "doubles/fake_clock.h"
#include "doubles/scripted_dialogs.h"
#include "doubles/scripted_serial_port.h"
#include "qt/picture_surface.h"
#include "qt/program_views.h"
#include "qt/qt_printer.h"
#include "qt/raster_surface.h"
#include "qt_test_support.h"

namespace {

std::string Header(int test) {
  return "Part #12  ,Set Pressure: 10.0 PSI,  Cal Leak: 10.6 SCCM,  Monday, December 08, 2003,  "
         "3:45:1" +
         std::to_string(test) + " PM";
}

// A full stored test: fill, stabilisation and read phases over the whole paper, a little
// higher for each test, the read phase with an offset so its compensated curve shows.
std::string StoredTest(int test) {
  std::string text = "\"" + Header(test) +
                     "\"\r\n1775,233,490,1.6,10\r\n12,5,5,10,1.03,10,10\r\n5,10.6,490,10,20,0.1\r\n"
                     "10,0.5,5,20,\"A1\"\r\n";
  for (int i = 0; i <= 770; ++i) {
    const char* status = i < 250 ? "F" : i < 500 ? "S" : "R";
    double y = 490 + (700 + 150 * test) * std::exp(-i / 150.0) + 40 * std::sin(i / 30.0);
    text += std::to_string(i) + "," + std::to_string(static_cast<int>(y)) + "," +
            (i >= 500 ? "-60" : "0") + ",\"" + status + "\"\r\n";
  }
  return text;
}

QString RunTool(const QString& tool, const QStringList& arguments) {
  QProcess process;
  process.start(tool, arguments);
  if (!process.waitForFinished(20000) || process.exitCode() != 0) return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

void KeepForLooking(const QString& path) {
  QString dir = qEnvironmentVariable("KM_PICTURE_DIR");
  if (dir.isEmpty()) return;
  QDir().mkpath(dir);
  QString target = QDir(dir).filePath(QFileInfo(path).fileName());
  QFile::remove(target);
  QFile::copy(path, target);
}

class PrintedReportTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { qt_test::EnsureApplication(); }

  PrintedReportTest()
      : files_(Made("start"), QDir(folder_.path()).filePath("home").toStdString()),
        program_(app::Platform{port_, chart_, clock_, dialogs_, files_, picture_, printer_}),
        views_(program_, chart_, picture_) {
    QDir(folder_.path()).mkpath("home/Leak");
    program_.Form_Load();
    // Plot colour codes 8 to 15, so the three tests stand apart.
    for (int i = 0; i < 8; ++i)
      program_.penColour.ColourSelect[static_cast<std::size_t>(i)]->SetText(std::to_string(8 + i));
    for (int test = 1; test <= 3; ++test) {
      std::string name = Leak("1208A1." + std::to_string(test));
      QFile file(QString::fromStdString(name));
      EXPECT_TRUE(file.open(QIODevice::WriteOnly));
      file.write(QByteArray::fromStdString(StoredTest(test)));
      program_.selectedFiles[static_cast<std::size_t>(test - 1)] = name;
    }
  }

  std::string Made(const char* sub) {
    QDir(folder_.path()).mkpath(sub);
    return QDir(folder_.path()).filePath(sub).toStdString();
  }
  std::string Leak(const std::string& name) const {
    return QDir(folder_.path()).filePath(QString::fromStdString("home/Leak/" + name)).toStdString();
  }

  QTemporaryDir folder_;
  doubles::ScriptedSerialPort port_;
  qtui::RasterSurface chart_;
  doubles::FakeClock clock_;
  doubles::ScriptedDialogs dialogs_;
  core::LocalFileSystem files_;
  qtui::PictureSurface picture_;
  qtui::QtPrinter printer_{false};
  app::Program program_;
  qtui::ProgramViews views_;
};

TEST_F(PrintedReportTest, ThreeStoredTestsGoToAPdfInReportsBesideThemWithEveryLineOfText) {
  program_.mainForm.Print.Click();
  EXPECT_TRUE(dialogs_.Messages().empty()) << dialogs_.Messages().front();
  QString pdf = QString::fromStdString(Leak("reports/1208A1.3.pdf"));
  ASSERT_TRUE(QFileInfo::exists(pdf));
  EXPECT_EQ(program_.mainForm.Notice.Text(), "Report saved as " + pdf.toStdString() + ".");
  EXPECT_TRUE(program_.selectedFiles[0].empty());
  KeepForLooking(pdf);

  QString text = RunTool("pdftotext", {"-raw", pdf, "-"});
  ASSERT_FALSE(text.isEmpty()) << "pdftotext read nothing";
  // pdftotext writes a run of blanks as one.
  EXPECT_TRUE(text.contains(QString::fromStdString(Header(3)).simplified())) << text.toStdString();
  for (int test = 1; test <= 3; ++test) {
    std::string caption =
        " 3:45:1" + std::to_string(test) + " PM,  " + Leak("1208A1." + std::to_string(test));
    EXPECT_TRUE(text.contains(QString::fromStdString(caption).simplified())) << caption;
  }
  for (const char* line :
       {"Part Number :12", "Time Base :0.1 sec. per div", "Fill Time :5", "Stab Time :5",
        "Read Time :10", "Leak Limit :5", "Cal Leak :10.6", "Flow Zero :490", "Max Slope :10",
        "Min Flow :5", "Press Tol :20", "Pressure :0", "Version :1.03", "Flow Slope Limit :10",
        "Press Reference :10", "Flow Negative Limit :10"}) {
    EXPECT_TRUE(text.contains(line)) << line;
  }
  EXPECT_FALSE(text.contains("sec. per div.")) << "the printed time base has no full stop";

  QString png = QDir(folder_.path()).filePath("page");
  RunTool("pdftoppm", {"-png", "-r", "60", "-singlefile", pdf, png});
  QImage page(png + ".png");
  ASSERT_FALSE(page.isNull());
  EXPECT_GT(page.width(), page.height()) << "a landscape page";
  KeepForLooking(png + ".png");
}

TEST_F(PrintedReportTest, APdfWhoseFolderCannotBeMadeIsAMessageAndTheSelectionIsKept) {
  QString gone = QDir(folder_.path()).filePath("no such folder");
  program_.selectedFiles[3] = QDir(gone).filePath("1208A1.4").toStdString();
  program_.mainForm.Print.Click();
  ASSERT_EQ(dialogs_.Messages().size(), 1u);
  EXPECT_NE(
      dialogs_.Messages()[0].find("The report could not be printed: the folder " +
                                  QDir(gone).filePath("reports").toStdString() + " cannot be made"),
      std::string::npos)
      << dialogs_.Messages()[0];
  EXPECT_FALSE(program_.selectedFiles[0].empty());
  EXPECT_FALSE(program_.Ended());
}

// A second report whose last test is the same: the first PDF stays whole on "No" and is
// replaced by a whole new one on "Yes".
TEST_F(PrintedReportTest, ASecondReportOfTheSameTestReplacesTheFirstOnlyOnYes) {
  program_.mainForm.Print.Click();
  QFile pdf(QString::fromStdString(Leak("reports/1208A1.3.pdf")));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  QByteArray first = pdf.readAll();
  pdf.close();
  ASSERT_TRUE(first.startsWith("%PDF-"));

  for (const char* answer : {"No", "Yes"}) {
    program_.selectedFiles[0] = Leak("1208A1.3");
    dialogs_.QueueAnswer(answer);
    program_.mainForm.Print.Click();
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    QByteArray now = pdf.readAll();
    pdf.close();
    EXPECT_TRUE(now.startsWith("%PDF-") && now.endsWith("%%EOF\n")) << answer;
    // A report of one test is a smaller page than the first report of three.
    EXPECT_EQ(now == first, answer == std::string("No")) << answer;
  }
  EXPECT_EQ(dialogs_.Prompts().size(), 2u);
  EXPECT_TRUE(dialogs_.Messages().empty());
  EXPECT_EQ(QDir(QString::fromStdString(Leak("reports"))).entryList(QDir::Files),
            QStringList{"1208A1.3.pdf"});
}

// A report PDF, say, stood among the tests and was chosen by mistake: nothing can be drawn, so
// no page goes out and no empty PDF is left behind.
TEST_F(PrintedReportTest, APrintoutOfOnlyUnreadableFilesSendsNoPage) {
  std::string damaged = Leak("1208A1.9.pdf");
  QFile file(QString::fromStdString(damaged));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("%PDF-1.4\n");
  file.close();
  program_.selectedFiles.fill({});
  program_.selectedFiles[0] = damaged;
  program_.mainForm.Print.Click();
  ASSERT_EQ(dialogs_.Messages().size(), 1u);
  EXPECT_NE(dialogs_.Messages()[0].find("cannot be reported"), std::string::npos);
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(Leak("reports/1208A1.9.pdf.pdf"))));
  EXPECT_EQ(program_.selectedFiles[0], damaged);
}

TEST_F(PrintedReportTest, ThePreviewWindowShowsTheReportOnItsPicture) {
  program_.mainForm.Show();
  auto* preview = views_.MainWindow()->findChild<QAction*>("PrintPreview");
  ASSERT_NE(preview, nullptr);
  preview->trigger();
  // Not modal: the main window is still the operator's to use.
  EXPECT_TRUE(views_.MainWindow()->isEnabled());
  QWidget* window = views_.ViewOf(program_.printDrawForm);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), "Print");
  QImage shown = window->grab().toImage();
  const QImage& drawn = picture_.Image();
  QRgb background = drawn.pixel(drawn.width() - 1, drawn.height() - 1);
  int inked = 0;
  for (int y = 0; y < drawn.height(); ++y)
    for (int x = 0; x < drawn.width(); ++x) inked += drawn.pixel(x, y) != background;
  EXPECT_GT(inked, 2000);
  QString path = QDir(folder_.path()).filePath("preview-window.png");
  ASSERT_TRUE(shown.save(path));
  KeepForLooking(path);
}

}  // namespace

namespace {

// The extent of the pixels unlike the corner's, the picture's background.
QRect Inked(const QImage& image) {
  QRgb background = image.pixel(image.width() - 1, image.height() - 1);
  QRect inked;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != background) inked |= QRect(x, y, 1, 1);
  return inked;
}

TEST_F(PrintedReportTest, AnEnlargedPreviewWindowShowsTheSameReportAsLargeAsItsPicture) {
  program_.mainForm.Show();
  views_.MainWindow()->findChild<QAction*>("PrintPreview")->trigger();
  QWidget* window = views_.ViewOf(program_.printDrawForm);
  ASSERT_NE(window, nullptr);
  auto* picture = window->findChild<QWidget*>("picEnroll");
  auto* cancel = window->findChild<QWidget*>("Command1");
  ASSERT_TRUE(picture && cancel);
  QRect designed = Inked(picture_.Image());
  const QSize least = window->size();
  const int cancelFromRight = least.width() - cancel->geometry().left();

  window->resize(least + QSize(777, 465));  // the picture twice its designed size
  ASSERT_TRUE(qt_test::WaitFor([&] { return picture->size() == QSize(1554, 930); }));
  QImage shown = picture->grab().toImage();
  QRect inked = Inked(shown);
  for (auto [large, small] : {std::pair{inked.left(), designed.left()},
                              std::pair{inked.top(), designed.top()},
                              std::pair{inked.right(), designed.right()},
                              std::pair{inked.bottom(), designed.bottom()}}) {
    EXPECT_NEAR(large, 2 * small, 4);
  }
  EXPECT_EQ(window->width() - cancel->geometry().left(), cancelFromRight);
  EXPECT_GT(cancel->geometry().top(), picture->geometry().bottom());
  QString path = QDir(folder_.path()).filePath("preview-enlarged.png");
  ASSERT_TRUE(shown.save(path));
  KeepForLooking(path);
}

}  // namespace
