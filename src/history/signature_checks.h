#pragma once

#include <map>
#include <string>
#include <vector>

#include "history/signature_check.h"
#include "history/test_index.h"

namespace history {

// The signature references of a station's index, read once, for checking its tests as they
// are indexed. Made and used on the history's worker: reading a reference and checking a test
// are the worker's, never the user-interface thread's.
class SignatureChecks {
 public:
  SignatureChecks() = default;
  explicit SignatureChecks(const std::vector<KeptReference>& kept);
  // Every reference the index keeps, or only the part's.
  static SignatureChecks Of(const TestIndex& index);
  static SignatureChecks OfPart(const TestIndex& index, double partNumber);

  // Sets the row's signature check from its file's text; clears it where the part has no
  // reference (or its reference cannot be read) and for a damaged file. A file that gives no
  // curve is said to be not checked, and why.
  void Mark(TestIndexRow& row, const std::string& text) const;
  bool Has(double partNumber) const { return checks_.count(partNumber) > 0; }
  // The references that could not be read, each with its part and why.
  const std::vector<std::string>& Problems() const { return problems_; }

 private:
  std::map<double, SignatureCheck> checks_;
  std::vector<std::string> problems_;
};

}  // namespace history
