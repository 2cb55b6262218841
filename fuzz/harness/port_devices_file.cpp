/*
 * Checks that formatted port devices text reads back to the same text, then runs a program started
 * with the raw input as its device file through a Stop_Command click and an exit.
 */
#include <string>

#include "acquisition/port_devices.h"
#include "app/configuration.h"
#include "fuzz/harness/inputs.h"
#include "support/program_rig.h"

namespace fuzz {

void PortDevicesFile(std::string_view input) {
  std::string text(input);
  acquisition::PortDevices read = acquisition::PortDevices::Parse(text);
  std::string written = read.Format();
  // The written text is compared, not the input, because Parse drops lines it cannot use.
  if (acquisition::PortDevices::Parse(written).Format() != written) {
    throw Finding("the written port devices do not read back the same");
  }
  support::ProgramRig world({.startFiles = {{app::Configuration::kFileName, ""},
                                            {acquisition::PortDevices::kFileName, text}},
                             .start = true});
  world.program->mainForm.Stop_Command.Click();
  world.program->Exit_Click();
}

}  // namespace fuzz
