// The signature check measured on the simulator's tests, saved by the program as in the plant:
// a reference from 50 good tests, then 1,000 good tests and 200 of each bad kind at its
// default size, every bad test passing the leak limit on its final reading; then a mixed
// stream, a tenth of its tests bad, for the good tests that follow a bad one. Prints the false
// alarms, the bad tests found per kind, how far from the envelope's edge both kinds of test
// came, and the time a check takes. Exit status 1 when a target is missed: false alarms above
// 0.5 %, a bad test not found or failing on its final reading, a check slower than 1 ms.
// Usage: signature_bench [--k K] [--floor SHARE] [--margin SHARE] [--good N] [--bad N]
//                        [--size KIND=SIZE]...
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "history/index_row_reader.h"
#include "history/signature_check.h"
#include "history/signature_reference.h"
#include "signature/simulated_tests.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr sim::BadKind kBadKinds[] = {sim::BadKind::kBlockedFill, sim::BadKind::kSlowFill,
                                      sim::BadKind::kUnsettled, sim::BadKind::kBurst};

struct Options {
  history::SignatureSettings settings;
  int referenceTests = 50;
  int goodTests = 1000;
  int badTests = 200;
  int mixedTests = 250;  // per kind, a tenth of them bad
  std::map<sim::BadKind, double> sizes;
};

Options Parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view name = argv[i];
    const std::string value = argv[i + 1];
    if (name == "--k") options.settings.k = std::atof(value.c_str());
    if (name == "--floor") options.settings.floorShare = std::atof(value.c_str());
    if (name == "--margin") options.settings.lengthMargin = std::atof(value.c_str());
    if (name == "--good") options.goodTests = std::atoi(value.c_str());
    if (name == "--bad") options.badTests = std::atoi(value.c_str());
    const std::size_t equals = value.find('=');
    const auto kind = sim::BadKindNamed(value.substr(0, equals));
    if (name == "--size" && kind && equals != std::string::npos) {
      options.sizes[*kind] = std::atof(value.c_str() + equals + 1);
    }
  }
  return options;
}

// How far from the mean, in the check's deviations, a test's farthest point lies; a phase
// of a length outside the reference's counts as infinitely far.
double Farthest(const history::SignatureReference& reference,
                const history::SignatureVerdict& verdict, const history::SignatureCurve& test) {
  if (!verdict.lengths.empty()) return std::numeric_limits<double>::infinity();
  double farthest = 0;
  for (history::SignaturePhase phase : history::kAllSignaturePhases) {
    const auto& mean = reference.Phase(phase).mean;
    const auto& flows = test.Flows(phase);
    for (std::size_t p = 0; p < std::min(mean.size(), flows.size()); ++p) {
      const double unit = reference.HalfWidth(phase, p) / reference.Settings().k;
      farthest = std::max(farthest, std::abs(flows[p] - mean[p]) / unit);
    }
  }
  return farthest;
}

// What the checks of a batch of tests came to.
struct Tally {
  int tests = 0;
  int outside = 0;
  int passedOnFinalReading = 0;
  double farthest = 0;  // of all its tests' farthest points
  double nearest = std::numeric_limits<double>::infinity();
  double checkMs = 0;
  double slowestCheckMs = 0;
  double readAndCheckMs = 0;
  std::string firstOutside;

  void Add(const Tally& other) {
    checkMs += other.checkMs;
    readAndCheckMs += other.readAndCheckMs;
    slowestCheckMs = std::max(slowestCheckMs, other.slowestCheckMs);
    tests += other.tests;
  }
};

void CheckOne(const history::SignatureCheck& check, const std::string& name,
              const std::string& text, Tally& tally) {
  const auto start = Clock::now();
  const history::SignatureCurve curve = history::CurveOfText(name, text);
  const auto read = Clock::now();
  const history::SignatureVerdict verdict = check.Check(curve);
  const auto end = Clock::now();
  const double checkMs = std::chrono::duration<double, std::milli>(end - read).count();
  tally.checkMs += checkMs;
  tally.slowestCheckMs = std::max(tally.slowestCheckMs, checkMs);
  tally.readAndCheckMs += std::chrono::duration<double, std::milli>(end - start).count();
  ++tally.tests;
  const history::TestIndexRow row = history::IndexRowOf(name, text, {});
  if (row.readLast && *row.readLast <= row.leakLimit) ++tally.passedOnFinalReading;
  const double farthest = Farthest(check.Reference(), verdict, curve);
  tally.farthest = std::max(tally.farthest, farthest);
  tally.nearest = std::min(tally.nearest, farthest);
  if (verdict.Within()) return;
  ++tally.outside;
  if (tally.firstOutside.empty()) tally.firstOutside = name + ": " + verdict.Summary();
}

sim::CycleSettings BadOf(sim::BadKind kind, const Options& options, double rate = 1.0) {
  sim::CycleSettings settings;
  settings.bad.kind = kind;
  settings.bad.rate = rate;
  if (options.sizes.count(kind)) settings.bad.size = options.sizes.at(kind);
  return settings;
}

history::SignatureCheck MakeReference(signature_bench::SimulatedTests& tests,
                                      const Options& options) {
  std::vector<history::SignatureCurve> chosen;
  for (int i = 0; i < options.referenceTests; ++i) {
    chosen.push_back(history::CurveOfText("reference." + std::to_string(i + 1), tests.Next()));
  }
  history::SignatureCheck check(history::SignatureReference::Make(chosen, 0, options.settings));
  const history::SignatureReference& reference = check.Reference();
  std::printf(
      "reference           %d good tests; k %g, floor %g of full scale (%g), length "
      "margin %g\n",
      options.referenceTests, options.settings.k, options.settings.floorShare, reference.Floor(),
      options.settings.lengthMargin);
  for (history::SignaturePhase phase : history::kAllSignaturePhases) {
    const history::PhaseEnvelope& envelope = reference.Phase(phase);
    if (envelope.sd.empty()) continue;
    const auto [low, high] = std::minmax_element(envelope.sd.begin(), envelope.sd.end());
    std::printf("  %-14s %d to %d points, sd %.3f to %.3f\n", history::PhaseName(phase),
                envelope.Shortest(), envelope.Longest(), *low, *high);
  }
  return check;
}

Tally Good(signature_bench::SimulatedTests& tests, const history::SignatureCheck& check,
           int count) {
  Tally good;
  for (int i = 0; i < count; ++i)
    CheckOne(check, "good." + std::to_string(i + 1), tests.Next(), good);
  std::printf("good tests          %d, outside %d: false alarms %.2f %%; farthest point %.2f sd\n",
              good.tests, good.outside, 100.0 * good.outside / good.tests, good.farthest);
  if (!good.firstOutside.empty()) std::printf("  first: %s\n", good.firstOutside.c_str());
  return good;
}

bool Bad(signature_bench::SimulatedTests& tests, const history::SignatureCheck& check,
         const Options& options, Tally& all) {
  bool met = true;
  for (sim::BadKind kind : kBadKinds) {
    const std::string name(sim::BadKindName(kind));
    const sim::CycleSettings settings = BadOf(kind, options);
    tests.Use(settings, 2);
    Tally bad;
    for (int i = 0; i < options.badTests; ++i) {
      CheckOne(check, name + "." + std::to_string(i + 1), tests.Next(), bad);
    }
    std::printf(
        "%-13s size %-5g %d tests, found %d (%.1f %%), passed on final reading %d; "
        "least bent: farthest point %.1f sd\n",
        name.c_str(), settings.bad.Size(), bad.tests, bad.outside, 100.0 * bad.outside / bad.tests,
        bad.passedOnFinalReading, bad.nearest);
    if (!bad.firstOutside.empty()) std::printf("  first: %s\n", bad.firstOutside.c_str());
    met = met && bad.outside == bad.tests && bad.passedOnFinalReading == bad.tests;
    all.Add(bad);
  }
  return met;
}

// Good tests among bad ones: the chart's scale is set at each read start, so a test right
// after one that ended its stabilisation far from zero is drawn shifted until its own read.
void Mixed(signature_bench::SimulatedTests& tests, const history::SignatureCheck& check,
           const Options& options) {
  Tally good, afterBad, bad;
  for (sim::BadKind kind : kBadKinds) {
    tests.Use(BadOf(kind, options, 0.1), 3);
    sim::BadKind previous = sim::BadKind::kNone;
    for (int i = 0; i < options.mixedTests; ++i) {
      const std::string text = tests.Next();
      const sim::BadKind now = tests.LastBad();
      Tally& into = now != sim::BadKind::kNone        ? bad
                    : previous != sim::BadKind::kNone ? afterBad
                                                      : good;
      CheckOne(check, "mixed." + std::to_string(i + 1), text, into);
      previous = now;
    }
  }
  std::printf(
      "mixed stream        %d tests, a tenth bad: bad found %d of %d; good tests outside "
      "%d of %d, and %d of the %d right after a bad one\n",
      good.tests + afterBad.tests + bad.tests, bad.outside, bad.tests, good.outside, good.tests,
      afterBad.outside, afterBad.tests);
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = Parse(argc, argv);
  signature_bench::SimulatedTests tests;
  tests.Use(sim::CycleSettings(), 1);
  tests.Next();  // the first test is plotted on the scale the program starts with
  const history::SignatureCheck check = MakeReference(tests, options);
  Tally all = Good(tests, check, options.goodTests);
  bool met = all.outside * 1000 <= all.tests * 5;
  met = Bad(tests, check, options, all) && met;
  Mixed(tests, check, options);
  std::printf(
      "check of one test   mean %.4f ms, slowest %.4f ms; with reading its file: mean "
      "%.4f ms\n",
      all.checkMs / all.tests, all.slowestCheckMs, all.readAndCheckMs / all.tests);
  met = met && all.slowestCheckMs <= 1.0;
  std::printf("%s\n", met ? "all targets met" : "FAIL: a target was missed");
  return met ? 0 : 1;
}
