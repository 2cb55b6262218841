#include "qt/qt_printer.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QThread>
#include <filesystem>
#include <system_error>

namespace qtui {

namespace {

using Kind = core::PrintOutcome::Kind;

// The PDF is written here and renamed over its file once complete.
QString Partial(const QString& file) { return file + ".part"; }

}  // namespace

core::PrintOutcome QtPrinter::StartDoc(const std::string& documentPath,
                                       const std::string& proposedFile) {
  if (sending_) return {Kind::Failed, "the report before is still being sent"};
  printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer_->setPageOrientation(QPageLayout::Landscape);
  printer_->setDocName(QFileInfo(QString::fromStdString(documentPath)).fileName());
  QString proposed = QDir::toNativeSeparators(QString::fromStdString(proposedFile));
  QPrinterInfo installed = QPrinterInfo::defaultPrinter();
  bool asked = askOperator_ && !installed.isNull();
  if (asked) {
    if (!AskOperator(installed.printerName(), proposed)) {
      Drop();
      return {Kind::Cancelled, "the print dialog was cancelled"};
    }
  } else {
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(proposed);
  }
  file_ = printer_->outputFormat() == QPrinter::PdfFormat ? printer_->outputFileName() : QString();
  if (file_.isEmpty()) {
    where_ = "sent to the printer " + printer_->printerName();
  } else {
    where_ = "saved as " + file_;
    printer_->setOutputFileName(Partial(file_));
  }
  recorded_.Clear();
  measure_.Measure(*printer_);
  // The print dialog asks before it takes a file that is there.
  bool agreed = asked && !file_.isEmpty() && QFileInfo::exists(file_);
  return {Kind::Printed, where_.toStdString(), file_.toStdString(), agreed};
}

bool QtPrinter::AskOperator(const QString& printerName, const QString& proposed) {
  // The file first, then the printer: the file turns the printer into a PDF writer, the
  // printer's name turns it back and keeps the file, which the dialog then offers under
  // "Print to File (PDF)" while the installed printer stays the choice.
  printer_->setOutputFileName(proposed);
  printer_->setPrinterName(printerName);
  QPrintDialog dialog(printer_.get(), QApplication::activeWindow());
  return dialog.exec() == QDialog::Accepted;
}

core::PrintOutcome QtPrinter::EndDoc() {
  if (!printer_) return {Kind::Failed, "the printer refused the job"};
  bool begun = false;
  bool ended = Send(begun);
  core::PrintOutcome outcome{Kind::Printed, where_.toStdString(), file_.toStdString()};
  QString why;
  if (!begun) {
    outcome = Refused();
  } else if (!ended) {
    outcome = {Kind::Failed,
               file_.isEmpty()
                   ? "the printer " + printer_->printerName().toStdString() + " refused the job"
                   : "the file " + file_.toStdString() + " could not be completed"};
  } else if (!file_.isEmpty() && !(why = PutInPlace()).isEmpty()) {
    outcome = {Kind::Failed, "the file " + file_.toStdString() + " could not be completed (" +
                                 why.toStdString() + ")"};
  }
  // A page that failed leaves no part of itself; the file that was there stays as it was.
  if (!outcome && !file_.isEmpty()) QFile::remove(Partial(file_));
  Drop();
  return outcome;
}

void QtPrinter::AbortDoc() {
  if (printer_) Drop();
}

void QtPrinter::Drop() {
  measure_.End();
  recorded_.Clear();
  printer_.reset();
  file_.clear();
}

bool QtPrinter::Send(bool& begun) {
  sending_ = true;
  bool ended = false;
  std::unique_ptr<QThread> worker(QThread::create([this, &begun, &ended] {
    begun = page_.Begin(*printer_);
    // A page the printer did not take still takes every call, measured only, so that it
    // stays in step with the measuring page.
    if (!begun) page_.Measure(*printer_);
    recorded_.Replay(page_);
    ended = page_.End() && begun;
  }));
  QEventLoop wait;
  QObject::connect(worker.get(), &QThread::finished, &wait, &QEventLoop::quit);
  worker->start();
  wait.exec();
  // The loop also ends when the program does: the page is finished all the same.
  worker->wait();
  sending_ = false;
  return ended;
}

QString QtPrinter::PutInPlace() const {
  std::error_code error;
  // A rename replaces the file in one step: it is the earlier report or the whole new one.
  std::filesystem::rename(std::filesystem::path(Partial(file_).toStdU16String()),
                          std::filesystem::path(file_.toStdU16String()), error);
  return error ? QString::fromStdString(error.message()) : QString();
}

core::PrintOutcome QtPrinter::Refused() const {
  if (!file_.isEmpty())
    return {Kind::Failed, "the file " + file_.toStdString() + " cannot be written"};
  return {Kind::Failed,
          "the printer " + printer_->printerName().toStdString() + " does not take the job"};
}

}  // namespace qtui
