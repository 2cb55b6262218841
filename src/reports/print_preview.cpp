/*
 * Connects the preview form's buttons to printing, hiding and clearing, and draws the selected
 * files onto picEnroll through ReportDrawer.
 */
#include "reports/print_preview.h"

namespace reports {

PrintPreview::PrintPreview(Print_Draw_Form& form, core::DrawingSurface& picEnroll,
                           ReportDrawer& drawer, records::SelectedFiles& selected,
                           trend::ChartFrame& frame, core::Dialogs& dialogs, PrintedReport& printed)
    : form_(form),
      picEnroll_(picEnroll),
      drawer_(drawer),
      selected_(selected),
      frame_(frame),
      dialogs_(dialogs) {
  form_.cmdPrint.OnClick([&printed] { printed.PrintReport(); });
  form_.Command1.OnClick([this] { form_.Hide(); });
  form_.Command2.OnClick([this] { Command2_Click(); });
}

void PrintPreview::PrintPreview_Click() {
  form_.Show();
  PreviewReport();
}

void PrintPreview::PreviewReport() {
  // The pending events of a preview being drawn may choose it again: that one does nothing.
  if (drawer_.Drawing()) return;
  // With nothing selected, a message box appears and the surface is left as it was.
  if (!ReportDrawer::AnySelected(selected_)) {
    dialogs_.MessageBox(kNoFileSelected);
    return;
  }
  drawer_.Draw(picEnroll_, &frame_);
}

void PrintPreview::Command2_Click() {
  // Stop comes before the surface is cleared, so a preview still running its pending events
  // returns at its next check.
  drawer_.Stop();
  selected_.fill({});
  picEnroll_.Cls();
  form_.Hide();
}

}  // namespace reports
