#include "qt/qt_printer.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QThread>

namespace qtui {

using Kind = core::PrintOutcome::Kind;

QString QtPrinter::PdfPathFor(const std::string& documentPath) {
  QFileInfo file(QString::fromStdString(documentPath));
  return QDir::toNativeSeparators(file.absoluteFilePath() + ".pdf");
}

core::PrintOutcome QtPrinter::StartDoc(const std::string& documentPath) {
  if (sending_) return {Kind::Failed, "the report before is still being sent"};
  printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer_->setPageOrientation(QPageLayout::Landscape);
  printer_->setDocName(QFileInfo(QString::fromStdString(documentPath)).fileName());
  QString pdf = PdfPathFor(documentPath);
  QPrinterInfo installed = QPrinterInfo::defaultPrinter();
  if (askOperator_ && !installed.isNull()) {
    printer_->setPrinterName(installed.printerName());
    QPrintDialog dialog(printer_.get(), QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
      return {Kind::Cancelled, "the print dialog was cancelled"};
  } else {
    printer_->setOutputFormat(QPrinter::PdfFormat);
  }
  // A PDF goes beside the test files, whatever file the dialog proposed.
  if (printer_->outputFormat() == QPrinter::PdfFormat) printer_->setOutputFileName(pdf);
  bool toFile = printer_->outputFormat() == QPrinter::PdfFormat;
  where_ = toFile ? "saved as " + pdf : "sent to the printer " + printer_->printerName();
  // The file is opened as the printer engine will open it, so a report that cannot be written
  // is refused before anything is drawn.
  if (toFile && !QFile(pdf).open(QIODevice::WriteOnly)) return Refused(true);
  recorded_.Clear();
  measure_.Measure(*printer_);
  return {Kind::Printed, where_.toStdString()};
}

core::PrintOutcome QtPrinter::EndDoc() {
  if (!printer_) return {Kind::Failed, "the printer refused the job"};
  bool toFile = printer_->outputFormat() == QPrinter::PdfFormat;
  bool begun = false;
  bool ended = Send(begun);
  core::PrintOutcome outcome{Kind::Printed, where_.toStdString()};
  if (!begun) {
    outcome = Refused(toFile);
  } else if (!ended) {
    outcome = {Kind::Failed, toFile ? "the file could not be completed"
                                    : "the printer " + printer_->printerName().toStdString() +
                                          " refused the job"};
  }
  measure_.End();
  recorded_.Clear();
  printer_.reset();
  return outcome;
}

void QtPrinter::AbortDoc() {
  if (!printer_) return;
  // The file opened at the start to see that it could be written is still empty: it goes.
  if (printer_->outputFormat() == QPrinter::PdfFormat) {
    QFileInfo pdf(printer_->outputFileName());
    if (pdf.exists() && pdf.size() == 0) QFile::remove(pdf.absoluteFilePath());
  }
  measure_.End();
  recorded_.Clear();
  printer_.reset();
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

core::PrintOutcome QtPrinter::Refused(bool toFile) const {
  QString pdf = printer_ ? printer_->outputFileName() : QString();
  QString name = printer_ ? printer_->printerName() : QString();
  return {Kind::Failed, toFile ? "the file " + pdf.toStdString() + " cannot be written"
                               : "the printer " + name.toStdString() + " does not take the job"};
}

}  // namespace qtui
