#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "history/history_worker.h"
#include "history/signature_checks.h"

namespace history {

// Checks a part's tests again after its reference was made, replaced or removed, on the
// history's worker a batch of files at a time, so that the table's jobs take turns with it.
class SignatureRecheck {
 public:
  static constexpr std::size_t kFilesPerStep = 50;

  explicit SignatureRecheck(double partNumber) : part_(partNumber) {}

  // One batch: the first also reads the part's tests and reference. Whether work remains.
  bool Step(HistoryWorkspace& w);

  double PartNumber() const { return part_; }
  bool HasReference() const { return checks_.Has(part_); }
  int Checked() const { return checked_; }
  int Outside() const { return outside_; }
  // Why the index could not be read or written; empty when it could.
  const std::string& Error() const { return error_; }

 private:
  double part_;
  bool started_ = false;
  SignatureChecks checks_;
  std::vector<std::string> paths_;
  std::size_t next_ = 0;
  int checked_ = 0;
  int outside_ = 0;
  std::string error_;
};

}  // namespace history
