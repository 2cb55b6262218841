/*
 * Runs the whole stall benchmark. It reads the counts from the command line and starts the
 * simulator and a first program. It waits for a saved test and copies it thousands of times into
 * two folders. A first opening of the history then indexes those copies; that opening is not
 * counted. After that it ends the program, notes which files the leak folder holds, and measures
 * every action over the rounds. Last, it compares the tests saved meanwhile with what the
 * simulator sent. The exit code is 1 when set-up fails, 0 when every action finished within 50 ms
 * and no point was lost, and 2 otherwise.
 */
#include "stall/stall_run.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "stall/action_driver.h"
#include "stall/saved_tests.h"
#include "stall/simulated_test.h"
#include "stall/stall_rig.h"
#include "stall/stall_steps.h"
#include "stall/test_copies.h"

namespace stall {
namespace {

// The budget is compared with each row's worst event-loop lateness, in ms.
constexpr double kBudgetMs = 50;

std::set<std::string> Names(const std::string& folder) {
  std::set<std::string> names;
  for (const QString& name : QDir(QString::fromStdString(folder)).entryList(QDir::Files))
    names.insert(name.toStdString());
  return names;
}

std::string ReadText(const std::string& path) {
  QFile file(QString::fromStdString(path));
  // A file that cannot be opened reads as empty text.
  return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// The newest of the files saved since `before`, once `count` of them are there.
std::string WaitForSaves(const std::string& folder, const std::set<std::string>& before,
                         std::size_t count, int timeoutMs) {
  std::string newest;
  WaitFor(
      [&] {
        QFileInfoList files = QDir(QString::fromStdString(folder))
                                  .entryInfoList(QDir::Files, QDir::Time);  // newest first
        std::size_t saved = 0;
        // The comparison adds 0 or 1, so this counts the files that are not in `before`.
        for (const QFileInfo& f : files) saved += before.count(f.fileName().toStdString()) == 0;
        if (saved < count) return false;
        // The list is sorted newest first. With an empty `before`, as at set-up, every file counts
        // as saved, so its front is the newest save.
        newest = files.front().filePath().toStdString();
        return true;
      },
      timeoutMs);
  // The result stays empty when fewer than `count` files appeared before the timeout.
  return newest;
}

// One row per action, the worst of its rounds.
void PrintTable(const std::vector<StallRow>& rows) {
  std::vector<StallRow> worst;
  for (const StallRow& row : rows) {
    auto same = std::find_if(worst.begin(), worst.end(),
                             [&row](const StallRow& w) { return w.action == row.action; });
    if (same == worst.end()) {
      worst.push_back(row);
      continue;
    }
    // Each column takes its own worst over the rounds, so a row's stall and its time can come from
    // different rounds. A row counts as finished only if every round finished.
    same->worstMs = std::max(same->worstMs, row.worstMs);
    same->seconds = std::max(same->seconds, row.seconds);
    same->finished = same->finished && row.finished;
  }
  std::printf("\n| Action | Worst stall (ms) | Took (s) |\n|---|---:|---:|\n");
  for (const StallRow& row : worst) {
    std::printf("| %s | %.0f%s | %.1f%s |\n", row.action.c_str(), row.worstMs,
                row.worstMs > kBudgetMs ? " (over)" : "", row.seconds,
                row.finished ? "" : " (not over)");
  }
}

}  // namespace

int RunStall(int argc, char** argv) {
  // argv[1] is skipped. Each count is at least 1, so a non-numeric argument, which atoi reads as
  // 0, becomes 1.
  const int tests = argc > 2 ? std::max(1, std::atoi(argv[2])) : 50000;
  const int archived = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5000;
  const int graphed = argc > 4 ? std::max(1, std::atoi(argv[4])) : 513;
  const int rounds = argc > 5 ? std::max(1, std::atoi(argv[5])) : 3;
  SimulatedTest cycle;
  StallRig rig(cycle.Options());
  if (!rig.SimulatorRunning()) return std::fprintf(stderr, "the simulator did not start\n"), 1;
  // The idle test reaches the program through the rig, so it holds only while a program is
  // running.
  ActionDriver driver([&rig] { return !rig.Program().HasBackgroundWork(); });

  // Set-up, not counted: a first program saves the template test and indexes the copies.
  std::printf("set-up: %d tests from the simulator's, %d in a second folder\n", tests, archived);
  if (!rig.StartProgram() || !rig.StartPlotting())
    return std::fprintf(stderr, "the program did not start plotting\n"), 1;
  // Two saves are awaited. The first may hold a test that began before plotting did, so the newer
  // one, the second, is taken as the template.
  std::string first = WaitForSaves(rig.LeakFolder(), {}, 2, 60000);
  if (first.empty()) {
    std::fprintf(stderr, "no whole test was saved in a minute; the notice line: %s\n",
                 rig.Program().mainForm.Notice.Text().c_str());
    return 1;
  }
  std::string templateText = ReadText(first);
  const int pointsPerTest = cycle.PointsKept();
  rig.StopPlotting();
  std::printf(
      "a whole test: %d packets sent, %d points kept; the one saved while nothing else ran: %d\n",
      cycle.InTestPackets(), pointsPerTest, PointsOf(templateText));
  // The two series names keep the copies of the two folders apart in their file names.
  WriteTestCopies(templateText, rig.LeakFolder(), tests, "A1");
  WriteTestCopies(templateText, rig.ArchiveFolder(), archived, "B2");
  Steps steps(rig, tests, archived, graphed);
  driver.Measure(steps.IndexEverything());
  // This program ends here, so that start-up is measured as an action of its own on a new program
  // over the same folders.
  rig.EndProgram();

  std::printf("measured, the simulator streaming at the line's pace:\n");
  // The template's saves and all the copies are in this set, so CountSavedTests sees only the
  // tests saved while the actions ran.
  std::set<std::string> before = Names(rig.LeakFolder());
  MeasureEverything(driver, steps, rig, rounds);
  rig.StopPlotting();

  SavedTestsCount count =
      CountSavedTests(rig.LeakFolder(), before, rig.PlotStarts(), pointsPerTest, cycle.Seconds());
  PrintTable(driver.Rows());
  std::printf(
      "\npackets lost: %lld of %lld (%d whole tests counted, %d missing between saves; the first "
      "test after each of the %d starts of plotting is left out)\n",
      count.lost, count.expected, count.whole, count.missing, count.leftOut);
  for (const std::string& test : count.short_) std::printf("  short: %s\n", test.c_str());
  // `count.whole > 0` keeps a run that saved no countable test from passing.
  bool met = count.lost == 0 && count.whole > 0 &&
             std::all_of(driver.Rows().begin(), driver.Rows().end(),
                         [](const StallRow& r) { return r.worstMs <= kBudgetMs && r.finished; });
  std::printf("every action within %.0f ms and no packet lost: %s\n", kBudgetMs,
              met ? "yes" : "NO");
  return met ? 0 : 2;
}

}  // namespace stall
