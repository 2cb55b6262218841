/*
 * Targets a PainterSurface at a printer's printable area, painting through painter_ after Begin
 * opens a page and otherwise only measuring, against that printer or the spare measuring_ one.
 */
#include "qt/printer_page.h"

namespace qtui {

PrinterPage::PrinterPage() : measuring_(QPrinter::HighResolution), device_(&measuring_) {}

bool PrinterPage::Begin(QPrinter& printer) {
  if (!painter_.begin(&printer)) return false;
  Take(printer);
  return true;
}

void PrinterPage::Measure(QPrinter& printer) { Take(printer); }

void PrinterPage::Take(QPrinter& printer) {
  device_ = &printer;
  QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
  // 1200 dpi divided by 288 gives about 4.17 pixels per quarter point.
  SetTarget(QRectF(0, 0, page.width(), page.height()), printer.resolution() / 288.0);
  HomeTextPosition();
}

bool PrinterPage::End() {
  bool ended = painter_.isActive() && painter_.end();
  device_ = &measuring_;
  return ended;
}

}  // namespace qtui
