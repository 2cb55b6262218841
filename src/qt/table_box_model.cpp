/*
 * Serves a table box's rows to Qt views through the row source and headings it last took from the
 * box, asking for cells only as they are drawn. Follow compares the box with those kept copies. If
 * only the cells revision moved, it emits dataChanged over every cell. If the source or headings
 * changed, it resets the model.
 */
#include "qt/table_box_model.h"

#include <utility>

namespace qtui {

TableBoxModel::TableBoxModel(const core::TableBox& box, QObject* parent)
    : QAbstractTableModel(parent),
      box_(box),
      shown_(box.Source()),
      shownHeadings_(box.Headings()) {}

int TableBoxModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : shown_->Count();
}

int TableBoxModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(shownHeadings_.size());
}

QVariant TableBoxModel::data(const QModelIndex& index, int role) const {
  // A row past the source's count gets no data, so the source is never asked for it.
  if (!index.isValid() || index.row() >= shown_->Count()) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
      return QString::fromStdString(shown_->Cell(index.row(), index.column()));
    case Qt::BackgroundRole:
      return shown_->Marked(index.row()) ? QVariant(MarkedBackground()) : QVariant();
    case Qt::FontRole:
      return shown_->Marked(index.row()) ? QVariant(marked_) : QVariant();
    default:
      return {};
  }
}

QVariant TableBoxModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  if (section < 0 || section >= static_cast<int>(shownHeadings_.size())) return {};
  return QString::fromStdString(shownHeadings_[section]);
}

void TableBoxModel::SetFont(const QFont& font) {
  marked_ = font;
  marked_.setBold(true);
}

bool TableBoxModel::Follow() {
  if (box_.Source() == shown_ && box_.Headings() == shownHeadings_) {
    if (box_.CellsRevision() == shownCells_) return false;
    shownCells_ = box_.CellsRevision();
    // Only the rows on screen are asked again: the view draws what it shows.
    if (rowCount() > 0 && columnCount() > 0) {
      emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
    // std::exchange sets sized_ and returns its old value, so this is true only on the first
    // change after a reset that left sized_ false.
    return !std::exchange(sized_, true);
  }
  beginResetModel();
  shown_ = box_.Source();
  shownHeadings_ = box_.Headings();
  shownCells_ = box_.CellsRevision();
  endResetModel();
  // A source with no cells yet is sized again when they come.
  sized_ = shown_->Count() == 0 || !shown_->Cell(0, 0).empty();
  return true;
}

}  // namespace qtui
