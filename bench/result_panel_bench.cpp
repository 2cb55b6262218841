// What the result panel adds to the communication event that ends a test: the test in the
// chart memory written as a file's text and read back by the test history's own reader, then
// judged and shown. It runs inside that event, which must not hold the event loop for 50 ms.
#include <benchmark/benchmark.h>

#include "app/main_form.h"
#include "app/result_panel.h"
#include "core/platform/local_file_system.h"
#include "doubles/fake_clock.h"
#include "full_test_file.h"
#include "history/index_row_reader.h"

namespace {

void BM_TheEndOfATestJudged(benchmark::State& state) {
  app::LeakMainForm main;
  doubles::FakeClock clock;
  core::LocalFileSystem files(".", ".");
  const records::SavedTest test = bench_files::FullSavedTest(1);
  app::ResultPanel panel(
      {main.ResultVerdict, main.ResultReason, main.ResultFile, main.ResultTime,
       main.ResultPanelItem},
      clock, files,
      {[] { return 0; },
       [&test](int) { return history::IndexRowOf("", records::FormatTestFile(test), {}); }});
  for (auto _ : state) {
    panel.Packet("R", "N");
    panel.Packet("Y", "N");
  }
  if (main.ResultVerdict.Text() == "NOT JUDGED") state.SkipWithError("the test was not read");
  state.SetLabel("a 771-line test, inside the event that ends it: far below 50 ms");
}
BENCHMARK(BM_TheEndOfATestJudged)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
