#pragma once

#include <optional>
#include <string>
#include <vector>

#include "history/signature_curve.h"

namespace history {

// A point of a test outside the envelope: where (phase, position and time from the phase's
// start), its flow against the envelope, and how far from the mean in standard deviations.
struct SignaturePointOutside {
  SignaturePhase phase = SignaturePhase::kZero;
  int position = 0;
  double seconds = 0;
  double flow = 0;
  double low = 0;
  double high = 0;
  // Where the floor widened the envelope, its half-width over k stands for the deviation.
  double deviations = 0;
  bool operator==(const SignaturePointOutside&) const = default;
};

// A phase much shorter or longer than any of the reference's.
struct SignatureLengthOutside {
  SignaturePhase phase = SignaturePhase::kZero;
  int length = 0;
  int shortest = 0;  // the reference's
  int longest = 0;
  bool operator==(const SignatureLengthOutside&) const = default;
};

// What the check of one test against its part's reference says.
struct SignatureVerdict {
  std::string test;
  double partNumber = 0;
  std::vector<SignaturePointOutside> points;  // phase by phase, in time order
  std::vector<SignatureLengthOutside> lengths;
  int pointsChecked = 0;

  bool Within() const { return points.empty() && lengths.empty(); }
  // The point farthest out, in deviations; empty when no point is outside.
  std::optional<SignaturePointOutside> Worst() const;
  // One line for the operator: within, or where the test left the envelope and how far.
  std::string Summary() const;
  // The same in a few words for a table's cell: "within", or the farthest point out
  // ("outside: read 12.30 s, 4.1 sd"), or else the phase whose length is out.
  std::string Cell() const;
};

}  // namespace history
