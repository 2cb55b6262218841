#include "history/signature_recheck.h"

#include <algorithm>

namespace history {

bool SignatureRecheck::Step(HistoryWorkspace& w) {
  TestIndex* index = w.Index();
  if (!index) {
    error_ = w.Problem();
    return false;
  }
  if (!started_) {
    started_ = true;
    checks_ = SignatureChecks::OfPart(*index, part_);
    paths_ = index->PathsOfPart(part_);
    if (!checks_.Problems().empty()) error_ = checks_.Problems().front();
  }
  const std::size_t end = std::min(paths_.size(), next_ + kFilesPerStep);
  std::vector<TestIndexRow> rows;
  for (; next_ < end; ++next_) {
    TestIndexRow row;
    row.path = paths_[next_];
    row.partNumber = part_;
    // Without a reference the checks only go: no file needs reading for that.
    if (checks_.Has(part_)) {
      std::optional<std::string> text = w.Files().ReadFile(row.path);
      if (!text) continue;  // not readable now: its last check stays until it is read again
      checks_.Mark(row, *text);
      ++checked_;
      outside_ += row.outsideSignature ? 1 : 0;
    }
    rows.push_back(std::move(row));
  }
  if (IndexResult written = index->RecordChecks(rows); !written) {
    error_ = written.message;
    return false;
  }
  return next_ < paths_.size() && !w.Stopping();
}

}  // namespace history
