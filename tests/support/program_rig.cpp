/*
 * Runs the program on test doubles in a temporary folder. The constructor chooses the port, chart
 * surface and file calls from the options or the rig's own, prepares the folders and start files,
 * then builds. Build replaces the file system and the program over the same folders and doubles,
 * so NewRun continues from what the last run left.
 */
#include "support/program_rig.h"

#include <fstream>
#include <system_error>

#include "records/test_saver.h"
#include "session/packet_builder.h"
#include "trend/chart_memory.h"

namespace support {
namespace fs = std::filesystem;

ProgramRig::ProgramRig(RigOptions options)
    : programPort_(options.port ? *options.port : port),
      programChart_(options.chart ? *options.chart : chart),
      fileCalls_(options.fileCalls ? *options.fileCalls : core::SystemFileCalls()) {
  // Both folders exist before WriteStartFile runs, since an ofstream does not create missing
  // folders.
  fs::create_directories(Root() / "start");
  fs::create_directories(Leak());
  for (const auto& [name, text] : options.startFiles) WriteStartFile(name, text);
  Build();
  if (options.start) Start();
}

ProgramRig::~ProgramRig() {
  // The program goes first, while the files and doubles it was built on still exist.
  program.reset();
  // A test may have taken the leak folder's rights away; the folder must still go.
  std::error_code ec;
  fs::permissions(Leak(), fs::perms::owner_all, ec);
}

void ProgramRig::Build() {
  // The old program is destroyed before `files` is replaced, because the program holds it by
  // reference.
  program.reset();
  files = std::make_unique<core::LocalFileSystem>((Root() / "start").string(), Home().string(),
                                                  fileCalls_);
  program = std::make_unique<app::Program>(
      app::Platform{programPort_, programChart_, clock, dialogs, *files, picture, printer});
}

void ProgramRig::NewRun() {
  if (program) program->Exit_Click();
  Build();
  Start();
}

fs::path ProgramRig::Unsaved() const {
  return Root() / "start" / records::TestSaver::kUnsavedFolder;
}

std::string ProgramRig::Path(const std::string& relative) const {
  return (relative.empty() ? Home() : Home() / relative).string();
}

std::string ProgramRig::StartFile(const std::string& name) const {
  return (Root() / "start" / name).string();
}

void ProgramRig::WriteStartFile(const std::string& name, const std::string& text) const {
  std::ofstream(StartFile(name), std::ios::binary) << text;
}

void ProgramRig::Store(const std::vector<ChartPoint>& points) {
  trend::ChartMemory& m = program->chartMemory;
  for (const ChartPoint& p : points) {
    auto i = static_cast<std::size_t>(m.ChartIndex);
    m.ChartX[i] = p.x;
    m.ChartY[i] = p.y;
    m.ChartStatus[i] = p.status;
    // Ring of kUsedEntries slots: storing at the last slot sets ChartIndex to 0 and sets
    // ChartWrapped, after which ChartCount stays at kUsedEntries; before that it equals
    // ChartIndex.
    m.ChartIndex = static_cast<std::int16_t>((m.ChartIndex + 1) % trend::ChartMemory::kUsedEntries);
    if (m.ChartIndex == 0) m.ChartWrapped = true;
    m.ChartCount = m.ChartWrapped ? trend::ChartMemory::kUsedEntries : m.ChartIndex;
  }
}

void ProgramRig::SaveAnswering(const std::string& answer) {
  dialogs.QueueAnswer(answer);
  program->mainForm.Save.Click();
}

// Plotting from the read phase: each event decodes the packet of the event before, so the
// last "Y" packet brings the end of the test.
void ProgramRig::FinishTest() {
  // The packets below go to the rig's own port, not to options.port.
  if (!port.PortOpen()) program->mainForm.Stop_Command.Click();
  session::PacketBuilder packets;
  for (const char* status : {"R", "R", "R", "R", "Y", "Y"}) {
    port.Deliver(packets.Build({{"TestStatus", status}}));
    program->AfterEvents();
  }
}

void ProgramRig::SetTrendMode(int mode) {
  program->mainForm.Trend_Screen_Item[static_cast<std::size_t>(mode)]->Click();
}

}  // namespace support
