/*
 * Feeds a program in the automatic retriggering mode the simulator's packets and returns each test
 * file it saves. The constructor loads the demonstration configuration, checks that the mode took
 * and starts plotting. Use must come before Next, as cycle_ stays empty until then. Next sends one
 * packet per event until a test's end has gone out, then sends one more, and takes the saved file.
 */
#include "signature/simulated_tests.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "app/configuration.h"
#include "sim/packet.h"
#include "sim/sim_options.h"

namespace signature_bench {
namespace {

// Full scale flow 10, the demonstration's configuration.
constexpr const char* kConfiguration = "3,10,8,1,1\r\n9,12,2,13,0,4,3,5\r\n";
constexpr double kDaySeconds = 24 * 3600.0;
// A test whose save never shows up is a fault of the program, not of the bench.
constexpr int kMaxPacketsPerTest = 100'000;

// Returns the text of the first regular file found and removes that file, or returns an empty
// string when there is none.
std::string TakeFile(const std::filesystem::path& folder) {
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ostringstream text;
    text << std::ifstream(entry.path(), std::ios::binary).rdbuf();
    std::filesystem::remove(entry.path());
    return text.str();
  }
  return {};
}

}  // namespace

SimulatedTests::SimulatedTests()
    : world_({.startFiles = {{app::Configuration::kFileName, kConfiguration}}, .start = true}) {
  app::Program& program = *world_.program;
  program.mainForm.Trend_Screen_Item[2]->Click();
  if (!program.mainForm.Trend_Screen_Item[2]->Checked())
    throw std::logic_error("the automatic retriggering mode did not take");
  program.mainForm.Stop_Command.Click();
}

void SimulatedTests::Use(const sim::CycleSettings& settings, std::uint32_t seed) {
  cycle_ = std::make_unique<sim::TestCycle>(settings, sim::kLinePacketSeconds, seed);
}

std::string SimulatedTests::Next() {
  for (int i = 0; i < kMaxPacketsPerTest; ++i) {
    SendNext();
    if (!endSent_) continue;
    // The program decodes each packet at the next event: one more packet saves the test.
    SendNext();
    std::string text = TakeFile(world_.Leak());
    // No file yet: packets keep going, up to kMaxPacketsPerTest in all, before the runtime_error.
    if (!text.empty()) return text;
  }
  throw std::runtime_error("the program saved no test");
}

void SimulatedTests::SendNext() {
  sim::PacketFields fields = cycle_->Next();
  world_.clock.Advance(sim::kLinePacketSeconds);
  // Keeps the clock a time of day, so 86400.05 seconds becomes 0.05.
  if (world_.clock.SecondsSinceMidnight() >= kDaySeconds)
    world_.clock.SetSeconds(world_.clock.SecondsSinceMidnight() - kDaySeconds);
  world_.port.Deliver(sim::FormatPacket(fields) + sim::kTerminator);
  world_.program->AfterEvents();
  world_.chart.ClearCalls();
  // True only for the packet where the status goes from R to Y.
  endSent_ = lastStatus_ == 'R' && fields.testStatus == 'Y';
  lastStatus_ = fields.testStatus;
}

}  // namespace signature_bench
