#pragma once

#include <string>

#include "history/history_rows.h"

namespace history {

// What a control chart was drawn from, said once for its heading and once for its file name,
// so that a saved picture names the tests it shows and charts of one part under different
// filters do not replace each other. A chart takes the filters' dates, series and, over the
// whole plant, station (the part is its own; "above the limit" does not narrow it).
struct ControlChartNaming {
  // "Filters: tested 2003-12-01 to 2003-12-31, series A1", or "Filters: none, every test".
  static std::string FiltersText(const HistoryFilter& filter);
  // "Part 12 series A1 2003-12-01 to 2003-12-31 control chart.png"; a text the file system
  // could take for a folder or refuse is made plain.
  static std::string FileName(double partNumber, const HistoryFilter& filter,
                              const std::string& format);
};

}  // namespace history
