#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/program.h"
#include "core/platform/local_file_system.h"
#include "doubles/fake_clock.h"
#include "doubles/recording_printer.h"
#include "doubles/recording_surface.h"
#include "doubles/scripted_dialogs.h"
#include "doubles/scripted_serial_port.h"
#include "session/temp_folder.h"

namespace support {

// What a rig is built on besides its own doubles.
struct RigOptions {
  core::SerialPort* port = nullptr;       // null: the rig's own scripted port
  core::DrawingSurface* chart = nullptr;  // null: the rig's own recording surface
  core::FileCalls* fileCalls = nullptr;   // null: the machine's own disk
  // Written into the start folder, in order, before the program is built (name, text).
  std::vector<std::pair<std::string, std::string>> startFiles = {};
  bool start = false;  // runs start-up (Form_Load) once built
};

// A point put into the chart memory as plotting stores it.
struct ChartPoint {
  std::int16_t x;
  std::int16_t y;
  const char* status;
};

// A program on test doubles in a fresh folder of its own: start/ is the working directory and
// holds the configuration, home/ stands in for "C:\" and home/Leak for "C:\Leak". The folder
// and the doubles outlive a run, so a second run starts on what the first one left.
class ProgramRig {
 public:
  explicit ProgramRig(RigOptions options = {});
  ProgramRig(const ProgramRig&) = delete;
  ProgramRig& operator=(const ProgramRig&) = delete;
  ~ProgramRig();

  // Ends the current run, if any, and builds and starts a new one on the same folders.
  void NewRun();
  void Start() { program->Form_Load(); }

  std::filesystem::path Root() const { return folder_.Path(); }
  std::filesystem::path Home() const { return folder_.Path() / "home"; }
  std::filesystem::path Leak() const { return Home() / "Leak"; }
  std::filesystem::path Unsaved() const;
  // A path under the root stand-in ("" for the folder itself), and one in the start folder.
  std::string Path(const std::string& relative) const;
  std::string StartFile(const std::string& name) const;
  void WriteStartFile(const std::string& name, const std::string& text) const;

  // Puts points into the chart memory as plotting stores them.
  void Store(const std::vector<ChartPoint>& points);
  // Chooses "&Save Test Data", answering the prompt with `answer`.
  void SaveAnswering(const std::string& answer);
  // A test ending as the instrument reports it on the rig's own port (see the .cpp).
  void FinishTest();
  // 0 continuous, 1 single test triggering, 2 automatic retriggering (the mode at a first start).
  void SetTrendMode(int mode);

  doubles::ScriptedSerialPort port;
  doubles::RecordingSurface chart;
  doubles::RecordingSurface picture{777, 465};  // Print_Draw_Form.picEnroll
  doubles::RecordingPrinter printer;
  doubles::FakeClock clock;
  doubles::ScriptedDialogs dialogs;
  std::unique_ptr<core::LocalFileSystem> files;
  std::unique_ptr<app::Program> program;  // built on everything above

 private:
  void Build();

  session::TempFolder folder_{false};
  core::SerialPort& programPort_;
  core::DrawingSurface& programChart_;
  core::FileCalls& fileCalls_;
};

}  // namespace support
