#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <cstdint>
#include <memory>

#include "core/table_box.h"

namespace qtui {

// The item model a table view reads a table box through: each cell is asked of the box's row
// source when the view draws it, never copied ahead, so replacing fifty thousand rows costs
// the view a reset and the cells on screen. It keeps the source and headings it last showed,
// so what it reports stays whole until it follows the box again.
class TableBoxModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  TableBoxModel(const core::TableBox& box, QObject* parent);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

  // The font of the view, made bold for marked rows.
  void SetFont(const QFont& font);
  // The box changed: true when the columns are to be sized again (its rows or headings were
  // replaced and the views reset, or the first cells of a source fetched page by page came).
  bool Follow();

  // Marked rows' background: light red, dark text still reads on it.
  static QColor MarkedBackground() { return QColor(255, 205, 205); }

 private:
  const core::TableBox& box_;
  QFont marked_;
  std::shared_ptr<const core::TableBox::RowSource> shown_;
  std::vector<std::string> shownHeadings_;
  std::uint64_t shownCells_ = 0;  // the box's cells revision last shown
  bool sized_ = true;             // columns sized since the last reset
};

}  // namespace qtui
