#pragma once

#include "core/button.h"
#include "core/check_box.h"
#include "core/label.h"
#include "core/progress_bar.h"
#include "core/table_box.h"
#include "core/text_box.h"
#include "core/window.h"

namespace history {

// TestHistory, the "Test History" window: every indexed test in one table, with filters, the
// rows above the leak limit marked, and the ways on to the chart, the report, a spreadsheet
// and the control chart. While the index is brought up to date the progress bar and its
// Cancel button show.
class TestHistoryWindow : public core::Window {
 public:
  TestHistoryWindow();

  static constexpr const char* kTitle = "Test History";

  // Filters: dates as yyyy-mm-dd (empty: no bound), part number and test series as typed
  // (empty: any).
  core::TextBox DateFrom{"DateFrom"};
  core::TextBox DateTo{"DateTo"};
  core::TextBox PartNumber{"PartNumber"};
  core::TextBox TestSeries{"TestSeries"};
  core::CheckBox AboveLimitOnly{"AboveLimitOnly", "Above Leak Limit Only", 0};
  // Only the tests checked against their part's signature reference and found outside it.
  core::CheckBox OutsideSignatureOnly{"OutsideSignatureOnly", "Outside Signature Only", 0};
  // Shown only where a plant database is set: the whole plant's tests instead of this station's.
  core::CheckBox WholePlant{"WholePlant", "Whole Plant", 0};
  // Shown with the whole plant's tests: only the tests of the station of this name (letter case
  // and blanks aside; empty: every station).
  core::TextBox StationFilter{"StationFilter"};

  core::TableBox Tests;
  core::Label Summary{"Summary", ""};
  // Where a plant database is set: the station name this station's tests are sent under.
  core::Label Station{"Station", ""};

  core::ProgressBar ScanProgress{"ScanProgress"};
  core::Button CancelScan{"CancelScan", "Cancel"};

  core::Button Refresh{"Refresh", "&Refresh"};
  core::Button GraphButton{"GraphButton", "&Graph"};
  core::Button PreviewButton{"PreviewButton", "Pre&view"};
  core::Button PrintButton{"PrintButton", "&Print"};
  core::Button ExportButton{"ExportButton", "&Export..."};
  core::Button ControlChartButton{"ControlChartButton", "&Control Chart"};
  // A part's signature reference: made from the tests chosen; shown, and removed.
  core::Button MakeSignatureButton{"MakeSignatureButton", "&Make Signature Reference..."};
  core::Button SignatureButton{"SignatureButton", "Signat&ure Reference..."};
  core::Button CloseButton{"CloseButton", "Close"};
};

}  // namespace history
