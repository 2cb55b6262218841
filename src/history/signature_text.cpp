/*
 * Writes a reference as line-by-line text and reads it back. SignatureText emits a fixed header,
 * one keyed line per value and one per test name. Then, for each phase in order, it writes a head
 * line, a lengths line and one mean and deviation line per position, closing with "end".
 * SignatureFromText expects the same order through Lines, which hands out lines one at a time and
 * throws a SignatureError naming the 1-based line of any mismatch. Parsed values pass through the
 * SignatureReference constructor, so its settings and pairing checks apply to text too.
 */
#include "history/signature_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <vector>

#include "history/signature_error.h"

namespace history {
namespace {

constexpr const char* kFirstLine = "KM4400 signature reference 1";
// More points than any phase of a test data file can hold.
constexpr std::int64_t kMostPoints = 100'000;

std::string Number(double value) {
  char text[32];
  // to_chars without a format writes the shortest text that reads back to the same double, so a
  // written reference reads back exactly.
  const auto written = std::to_chars(text, text + sizeof text, value);
  return std::string(text, written.ptr);
}

// Reads the lines of a reference in order, naming the line in what it throws.
class Lines {
 public:
  explicit Lines(const std::string& text) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
      // Dropping a trailing carriage return lets text saved with CRLF line ends read the same.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines_.push_back(line);
    }
  }

  // The words after `key` on the next line.
  std::vector<std::string> Take(const std::string& key) {
    // The line number is set before any check, so Fail names the line asked for even when the text
    // has ended before it.
    current_ = next_ + 1;
    if (next_ >= lines_.size()) Fail("ends before \"" + key + "\"");
    std::istringstream words(lines_[next_++]);
    std::string first;
    words >> first;
    // The first word must be the key exactly; any further words, however spaced, become the
    // values.
    if (first != key) Fail("\"" + key + "\" expected");
    std::vector<std::string> values;
    for (std::string word; words >> word;) values.push_back(word);
    return values;
  }
  double Value(const std::string& key) { return NumberOf(One(Take(key))); }
  // The rest of the next line after "key ", when the line starts with it.
  bool TakeRest(const std::string& key, std::string& rest) {
    current_ = next_ + 1;
    // rfind at 0 is a prefix test: the line must start with the key and one space, and the rest is
    // kept as written, so a test name holding spaces reads back whole.
    if (next_ >= lines_.size() || lines_[next_].rfind(key + " ", 0) != 0) return false;
    rest = lines_[next_++].substr(key.size() + 1);
    return true;
  }
  double NumberOf(const std::string& word) {
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // Rejects trailing characters, out-of-range text and non-finite values such as "inf" or "nan",
    // which from_chars would otherwise accept.
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) {
      Fail("\"" + word + "\" is not a number");
    }
    return value;
  }
  std::int64_t WholeOf(const std::string& word, std::int64_t high) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // Anything past the last digit, a minus sign or a value above `high` fails here.
    if (error != std::errc() || end != word.data() + word.size() || value < 0 || value > high) {
      Fail("\"" + word + "\" is not a whole number from 0 to " + std::to_string(high));
    }
    return value;
  }
  std::string One(const std::vector<std::string>& values) {
    if (values.size() != 1) Fail("one value expected");
    return values.front();
  }
  [[noreturn]] void Fail(const std::string& what) const {
    throw SignatureError("Not a signature reference: line " + std::to_string(current_) + ": " +
                         what + ".");
  }

 private:
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
  std::size_t current_ = 0;  // the line being read, from 1
};

PhaseEnvelope ReadPhase(Lines& lines, SignaturePhase phase) {
  PhaseEnvelope envelope;
  const std::vector<std::string> head = lines.Take("phase");
  // Phases must come in the order Z, F, S, R, each head naming its letter and a position count.
  if (head.size() != 2 || head[0] != std::string(1, PhaseLetter(phase))) {
    lines.Fail(std::string("phase ") + PhaseLetter(phase) + " and its positions expected");
  }
  // The count decides how many "at" lines follow, at most kMostPoints.
  const std::int64_t positions = lines.WholeOf(head[1], kMostPoints);
  // A lengths line with no words gives no lengths.
  for (const std::string& length : lines.Take("lengths")) {
    envelope.lengths.push_back(static_cast<int>(lines.WholeOf(length, kMostPoints)));
  }
  for (std::int64_t i = 0; i < positions; ++i) {
    const std::vector<std::string> pair = lines.Take("at");
    if (pair.size() != 2) lines.Fail("a mean and a deviation expected");
    envelope.mean.push_back(lines.NumberOf(pair[0]));
    envelope.sd.push_back(lines.NumberOf(pair[1]));
  }
  return envelope;
}

}  // namespace

std::string SignatureText(const SignatureReference& reference) {
  const SignatureReference::Stored& s = reference.Values();
  std::string text = std::string(kFirstLine) + "\n";
  text += "part " + Number(s.partNumber) + "\n";
  text += "made " + std::to_string(s.madeAtMs) + "\n";
  text += "k " + Number(s.settings.k) + "\n";
  text += "floor-share " + Number(s.settings.floorShare) + "\n";
  text += "length-margin " + Number(s.settings.lengthMargin) + "\n";
  text += "full-scale " + Number(s.fullScale) + "\n";
  text += "seconds-per-point " + Number(s.secondsPerPoint) + "\n";
  for (const std::string& test : s.tests) text += "test " + test + "\n";
  for (SignaturePhase phase : kAllSignaturePhases) {
    const PhaseEnvelope& envelope = reference.Phase(phase);
    text += std::string("phase ") + PhaseLetter(phase) + " " +
            std::to_string(envelope.mean.size()) + "\nlengths";
    for (int length : envelope.lengths) text += " " + std::to_string(length);
    text += "\n";
    for (std::size_t i = 0; i < envelope.mean.size(); ++i) {
      text += "at " + Number(envelope.mean[i]) + " " + Number(envelope.sd[i]) + "\n";
    }
  }
  return text + "end\n";
}

SignatureReference SignatureFromText(const std::string& text) {
  Lines lines(text);
  std::string first;
  if (!lines.TakeRest("KM4400", first) || "KM4400 " + first != kFirstLine) {
    lines.Fail(std::string("\"") + kFirstLine + "\" expected");
  }
  SignatureReference::Stored s;
  s.partNumber = lines.Value("part");
  s.madeAtMs =
      lines.WholeOf(lines.One(lines.Take("made")), std::numeric_limits<std::int64_t>::max());
  s.settings.k = lines.Value("k");
  s.settings.floorShare = lines.Value("floor-share");
  s.settings.lengthMargin = lines.Value("length-margin");
  s.fullScale = lines.Value("full-scale");
  s.secondsPerPoint = lines.Value("seconds-per-point");
  // Test lines are optional and end at the first line that does not start with "test ".
  for (std::string test; lines.TakeRest("test", test);) s.tests.push_back(test);
  for (SignaturePhase phase : kAllSignaturePhases) {
    s.phases[static_cast<std::size_t>(phase)] = ReadPhase(lines, phase);
  }
  // The "end" line must follow the last phase; nothing after it is read.
  lines.Take("end");
  return SignatureReference(std::move(s));
}

}  // namespace history
