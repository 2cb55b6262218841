#pragma once

#include <optional>

#include "records/data_line.h"
#include "records/test_file_reader.h"

namespace history {

// How a stored test's chart values read as flows, as the chart and the report label them: the
// flow zero Y axis value is the 0 line, the chart maximum is full scale, and each point is its
// chart value with the offset saved with it.
class FlowScale {
 public:
  // Empty when the file's scale cannot place a flow: full scale 0, or the chart maximum on the
  // flow zero.
  static std::optional<FlowScale> Of(const records::StoredTestFile& file);

  double FlowOf(const records::DataLine& line) const;
  double FullScale() const { return fullScale_; }

 private:
  FlowScale(double zero, double span, double fullScale)
      : zero_(zero), span_(span), fullScale_(fullScale) {}

  double zero_;
  double span_;
  double fullScale_;
};

}  // namespace history
