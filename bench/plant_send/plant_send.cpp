// A station sending to a plant database of the current layout, on a throw-away PostgreSQL
// server of its own: the simulator's tests as the program saves them, indexed and queued as
// the station's index queues them, then
//   - a catch-up: every queued test sent in one pass (a station back after a long outage),
//   - single sends: one test saved, then sent, as at the end of each test,
//   - the bytes each test takes on the server, its indexes and its compressed file included.
// Usage: plant_send [queued tests, default 10000]
#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "history/index_row_reader.h"
#include "history/test_index.h"
#include "plant/plant_admin.h"
#include "plant/plant_send_pass.h"
#include "plant/throwaway_cluster.h"
#include "plant_send/sim_test_files.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kMostSendMs = 20;
constexpr double kMostCatchUpS = 60;
constexpr long long kMostBytesPerTest = 8192;
constexpr int kSingleSends = 100;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Saves test `n` (one of the simulator's files by turn) into the station's folder and index.
void SaveTest(history::TestIndex& index, const std::string& folder,
              const std::vector<std::string>& files, int n) {
  const std::string& bytes = files[static_cast<std::size_t>(n) % files.size()];
  std::string path =
      folder + "/" + std::to_string(1201 + n / 10000) + "A1." + std::to_string(n % 10000 + 1);
  std::ofstream(path, std::ios::binary) << bytes;
  history::IndexResult recorded =
      index.Record(history::IndexRowOf(path, bytes, {static_cast<std::int64_t>(bytes.size()), 0}));
  if (!recorded) {
    std::fprintf(stderr, "the index refused %s: %s\n", path.c_str(), recorded.message.c_str());
    std::exit(1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int queued = argc > 1 ? std::atoi(argv[1]) : 10000;
  const std::vector<std::string> files = plant_bench::SimTestFiles(20);
  plant_test::ThrowawayCluster cluster;
  if (!cluster.Create()) {
    std::fprintf(stderr, "no PostgreSQL server: %s\n", cluster.Why().c_str());
    return 2;
  }
  cluster.AsAdministrator([](QSqlDatabase db) {
    plant::PlantAdmin admin(db);
    if (!admin.Init().ok || !admin.AddStation("BENCH", plant_test::ThrowawayCluster::kPassword).ok)
      std::exit(2);
  });
  qputenv("PGPASSWORD", plant_test::ThrowawayCluster::kPassword);
  const plant::PlantSettings settings = cluster.SettingsFor("BENCH");

  QTemporaryDir station;
  const std::string folder = station.path().toStdString();
  const std::string indexPath = folder + "/test-history.sqlite";
  history::TestIndex index(indexPath);
  index.SetQueueForPlant(true);
  for (int n = 0; n < queued; ++n) SaveTest(index, folder, files, n);

  auto began = Clock::now();
  plant::PlantPassResult caughtUp = plant::PlantSendPass::SendPendingOnce(indexPath, settings);
  const double catchUpS = Ms(Clock::now() - began) / 1000;

  plant::PlantSendPass pass(indexPath, settings);
  std::vector<double> sends;
  for (int n = queued; n < queued + kSingleSends; ++n) {
    SaveTest(index, folder, files, n);
    began = Clock::now();
    if (pass.Run().sent != 1) std::fprintf(stderr, "test %d was not sent\n", n);
    sends.push_back(Ms(Clock::now() - began));
  }
  std::sort(sends.begin(), sends.end());
  const double median = sends[sends.size() / 2];
  const double p95 = sends[sends.size() * 95 / 100];

  const QStringList sizes =
      cluster
          .Query(QStringLiteral(
              "SELECT count(*), pg_total_relation_size('plant_tests') / count(*),"
              " pg_relation_size('plant_tests') / count(*), pg_indexes_size('plant_tests') / "
              "count(*),"
              " avg(octet_length(file_bytes))::int, avg(pg_column_size(file_bytes))::int"
              " FROM plant_tests"))
          .front();
  long long filesSize = 0;
  for (const std::string& f : files) filesSize += static_cast<long long>(f.size());

  std::printf("simulator's test files     %zu distinct, %lld bytes each on average\n", files.size(),
              filesSize / static_cast<long long>(files.size()));
  std::printf("catch-up                   %d queued tests sent in %.1f s (%.0f tests/s), %d left\n",
              caughtUp.sent, catchUpS, caughtUp.sent / catchUpS, caughtUp.queued);
  std::printf(
      "one test sent              median %.1f ms, 95th percentile %.1f ms, most %.1f ms"
      " (of %d)\n",
      median, p95, sends.back(), kSingleSends);
  std::printf(
      "on the server              %s tests; per test %s bytes in all: %s table, %s indexes;"
      " file %s bytes kept as %s\n",
      qPrintable(sizes[0]), qPrintable(sizes[1]), qPrintable(sizes[2]), qPrintable(sizes[3]),
      qPrintable(sizes[4]), qPrintable(sizes[5]));

  bool ok = caughtUp.sent == queued && p95 <= kMostSendMs && catchUpS <= kMostCatchUpS &&
            sizes[1].toLongLong() <= kMostBytesPerTest;
  if (!ok)
    std::printf("FAIL: targets are %.0f ms a test, %.0f s for the catch-up, %lld bytes a test\n",
                kMostSendMs, kMostCatchUpS, kMostBytesPerTest);
  return ok ? 0 : 1;
}
