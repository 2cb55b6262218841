#pragma once

#include <vector>

namespace history {

// The live chart as a phase begins: how its values read as flows (as a saved test's do) and
// where its next points go.
struct LiveChartScale {
  double flowZeroY = 0;        // chart value of flow 0 (FlowZeroYaxisValue)
  double chartMax = 0;         // chart value of full scale (HistMaxValue)
  double fullScale = 0;        // the full scale flow
  double secondsPerPoint = 0;  // as the chart's time axis reads it
  int timeMultiplier = 1;      // chart positions a point moves on
  double top = 0;              // chart values of the chart's top and bottom edges
  double bottom = 0;
  // Before the first read phase since start-up the chart has no flow scale yet.
  bool set = true;
};

// One phase of a signature envelope as the live chart shows it: per reference position the
// chart position and the chart values of the envelope's edges, on the scale the chart had when
// the phase began (the points drawn before a rescale keep their place, and so does the band).
struct EnvelopeBand {
  struct Point {
    float x;
    float low;
    float high;
  };
  std::vector<Point> points;
  float top = 0;  // the chart's edges the values were placed against
  float bottom = 0;
};

}  // namespace history
