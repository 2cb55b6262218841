/*
 * Generates the bytes of whole test files as the program saves them: a rig started with an empty
 * configuration is put in the automatic retriggering mode and stopped, then a simulated test cycle
 * feeds it packets until its Leak folder holds one file more than asked, and every file except the
 * one with extension .1 is read back.
 */
#include "plant_send/sim_test_files.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "app/configuration.h"
#include "sim/packet.h"
#include "sim/sim_options.h"
#include "sim/test_cycle.h"
#include "support/program_rig.h"

namespace plant_bench {

std::vector<std::string> SimTestFiles(int count) {
  support::ProgramRig rig({.startFiles = {{app::Configuration::kFileName, ""}}, .start = true});
  app::Program& program = *rig.program;
  program.mainForm.Trend_Screen_Item[2]->Click();
  if (!program.mainForm.Trend_Screen_Item[2]->Checked())
    throw std::logic_error("the automatic retriggering mode did not take");
  program.mainForm.Stop_Command.Click();
  sim::TestCycle cycle(sim::CycleSettings{}, sim::kLinePacketSeconds, 7);
  auto saved = [&rig] {
    return std::distance(std::filesystem::directory_iterator(rig.Leak()),
                         std::filesystem::directory_iterator());
  };
  // The first test starts part-way: the files after it are whole tests.
  while (saved() < count + 1) {
    // The clock moves on by one packet's time before each delivery, so the program sees the
    // packets at the line's rate.
    rig.clock.Advance(sim::kLinePacketSeconds);
    rig.port.Deliver(sim::FormatPacket(cycle.Next()) + sim::kTerminator);
    program.AfterEvents();
    rig.chart.ClearCalls();
  }
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(rig.Leak())) {
    // Skips the partial first test.
    if (entry.path().extension() == ".1") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    files.push_back(bytes.str());
  }
  return files;
}

}  // namespace plant_bench
