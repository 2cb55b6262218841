#pragma once

#include "core/list_box.h"

class QListView;
class QWidget;

namespace qtui {

// A list control that may hold tens of thousands of names (the files of a leak folder), shown
// without an item widget per name: the view asks for the rows it draws, all of one height, so
// a new listing costs the same however long it is. A click or double-click on a row is the
// control's, as for MakeListWidget.
QListView* MakeFileListView(core::ListBox& list, QWidget& parent);

}  // namespace qtui
