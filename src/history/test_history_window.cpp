/*
 * Builds the Test History window: the table takes its headings from Columns(false), the scan's
 * Cancel button and the plant-only controls start hidden, and then every control is registered
 * with the window.
 */
#include "history/test_history_window.h"

#include "history/history_rows.h"

namespace history {

TestHistoryWindow::TestHistoryWindow()
    : core::Window("TestHistory", kTitle), Tests("Tests", HeadingsOf(Columns(false))) {
  CancelScan.SetVisible(false);
  WholePlant.SetVisible(false);
  StationFilter.SetVisible(false);
  Station.SetVisible(false);
  RegisterAll(DateFrom, DateTo, PartNumber, TestSeries, AboveLimitOnly, OutsideSignatureOnly,
              WholePlant, StationFilter,
              Station, Tests,
              Summary,
              ScanProgress, CancelScan, Refresh, GraphButton, PreviewButton, PrintButton,
              ExportButton, ControlChartButton, MakeSignatureButton, SignatureButton,
              CloseButton);
}

}  // namespace history
