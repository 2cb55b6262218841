#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "history/signature_curve.h"

namespace history {

// How wide the envelope is and how far a phase's length may stray.
struct SignatureSettings {
  double k = 4.0;            // half-width in standard deviations
  double floorShare = 0.02;  // half-width at least this share of full scale
  // A phase shorter or longer than every reference test's by more than this share of the
  // longest (and at least kMinimumLengthMargin points) is outside.
  double lengthMargin = 0.1;

  bool operator==(const SignatureSettings&) const = default;
};

// One phase of a reference: per position from the phase's start, the mean and standard
// deviation of the flows of the reference tests that reach it, and each test's length.
struct PhaseEnvelope {
  std::vector<double> mean;
  std::vector<double> sd;
  std::vector<int> lengths;  // points, one per reference test

  int Shortest() const;
  int Longest() const;
  bool operator==(const PhaseEnvelope&) const = default;
};

// What good parts of one part number look like: made from chosen good tests, kept with the
// station's test history, and checked every finished test of the part against.
class SignatureReference {
 public:
  static constexpr std::size_t kMinimumTests = 10;
  static constexpr int kMinimumLengthMargin = 2;

  // Throws SignatureError for fewer than kMinimumTests tests, tests of several parts or full
  // scales, or settings that make no envelope.
  static SignatureReference Make(const std::vector<SignatureCurve>& tests, std::int64_t madeAtMs,
                                 SignatureSettings settings = {});

  struct Stored {
    double partNumber = 0;
    std::vector<std::string> tests;
    std::int64_t madeAtMs = 0;
    SignatureSettings settings;
    double fullScale = 0;
    double secondsPerPoint = 0;
    std::array<PhaseEnvelope, kSignaturePhases> phases;
    bool operator==(const Stored&) const = default;
  };
  // As kept; throws SignatureError for settings that make no envelope or a phase whose means
  // and deviations do not pair up.
  explicit SignatureReference(Stored stored);

  const Stored& Values() const { return s_; }
  double PartNumber() const { return s_.partNumber; }
  const SignatureSettings& Settings() const { return s_.settings; }
  const PhaseEnvelope& Phase(SignaturePhase phase) const {
    return s_.phases[static_cast<std::size_t>(phase)];
  }
  double Floor() const { return s_.settings.floorShare * s_.fullScale; }
  // The envelope's half-width at a position: k standard deviations, at least the floor.
  double HalfWidth(SignaturePhase phase, std::size_t position) const;
  // The lengths a phase may have and still be within.
  int LengthMargin(SignaturePhase phase) const;

  // The same reference with another k, floor or length margin.
  SignatureReference WithSettings(SignatureSettings settings) const;

 private:
  Stored s_;
};

}  // namespace history
