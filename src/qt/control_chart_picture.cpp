#include "qt/control_chart_picture.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QWidget>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>

namespace qtui {
namespace {

std::string CannotWrite(const QString& path) {
  return "Cannot write " + QDir::toNativeSeparators(path).toStdString() + ".";
}

// A chart view's legend clips its entries to its own shape, which on a PDF page leaves all
// but the first entry out: the page draws them unclipped, and the screen gets its flags back.
class UnclippedLegends {
 public:
  explicit UnclippedLegends(QWidget& widget) {
    for (QChartView* view : widget.findChildren<QChartView*>()) {
      QLegend* legend = view->chart()->legend();
      kept_.append({legend, legend->flags()});
      legend->setFlag(QGraphicsItem::ItemClipsChildrenToShape, false);
    }
  }
  ~UnclippedLegends() {
    for (const auto& [legend, flags] : kept_) {
      if (legend) legend->setFlags(flags);
    }
  }
  UnclippedLegends(const UnclippedLegends&) = delete;
  UnclippedLegends& operator=(const UnclippedLegends&) = delete;

 private:
  QList<std::pair<QPointer<QLegend>, QGraphicsItem::GraphicsItemFlags>> kept_;
};

std::string WritePdf(QWidget& widget, const QString& path) {
  QPdfWriter pdf(path);
  pdf.setPageSize(QPageSize(QPageSize::A4));
  pdf.setPageOrientation(QPageLayout::Landscape);
  pdf.setResolution(150);
  QPainter painter;
  if (!painter.begin(&pdf)) return CannotWrite(path);
  // The widget as shown, scaled to the page with its proportions kept.
  QSize size = widget.size().scaled(pdf.width(), pdf.height(), Qt::KeepAspectRatio);
  double scale = static_cast<double>(size.width()) / std::max(1, widget.width());
  painter.scale(scale, scale);
  UnclippedLegends legends(widget);
  widget.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
  if (!painter.end()) return CannotWrite(path);
  return {};
}

}  // namespace

std::string WritePicture(QWidget& widget, const std::string& path, const std::string& format) {
  QString file = QString::fromStdString(path);
  if (!QFileInfo(file).absoluteDir().exists()) {
    return "The folder of " + QDir::toNativeSeparators(file).toStdString() + " does not exist.";
  }
  if (format == "pdf") return WritePdf(widget, file);
  if (format != "png") return "Pictures are saved as PNG or PDF, not as " + format + ".";
  if (!widget.grab().toImage().save(file, "PNG")) return CannotWrite(file);
  return {};
}

}  // namespace qtui
