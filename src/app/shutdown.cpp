#include <iostream>

#include "app/configuration.h"
#include "app/program.h"
#include "core/guard.h"
#include "core/numbers.h"

namespace app {
namespace {
// A box value as written to the file; one too large to read as a number is written as 0.
double Written(const std::string& text) {
  double value = 0;
  core::Guarded([&] { value = core::NumericValue(text); });
  return value;
}

constexpr const char* kWaitingTitle = "Tests Not Saved";
// How long the end of the program waits for a plant database send under way.
constexpr std::chrono::milliseconds kPlantStopLimit{2000};

std::string Tests(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " finished test" : " finished tests");
}
}  // namespace

void Program::Exit_Click() { Shutdown(false); }

void Program::Form_Unload() { Shutdown(false); }

void Program::Terminate() { Shutdown(true); }

// Every way out ends a graphing that runs, keeps the tests that still wait for a folder,
// writes the same configuration once, then ends the program. Ended by a signal (a logout,
// `kill`) nobody may be there to answer a box: what goes wrong is told on standard error.
void Program::Shutdown(bool bySignal) {
  if (ended_) return;
  if (bySignal) {
    WriteWaitingTestsSomewhere();
  } else if (!PlaceWaitingTests()) {
    return;  // the operator keeps the program running
  }
  grapher_.EndGraphing();
  history_.StopPlant(kPlantStopLimit);
  ConfigurationOut out;
  for (int i = 0; i < 3 && out.trendMode == 0; ++i) {
    if (mainForm.Trend_Screen_Item[static_cast<std::size_t>(i)]->Checked()) out.trendMode = i + 1;
  }
  out.port = mainForm.Setup_Item[0]->Checked() ? 1 : mainForm.Setup_Item[1]->Checked() ? 2 : 0;
  platform_.files.ChangeDir(startDir_);
  out.fullScaleFlow = Written(setup.MaximumFlow.Text());
  out.clearCount = Written(graphSetup.ScreenClearCountMax.Text());
  out.leakLimit = graphSetup.LeakLimitCheckBox.Value();
  for (std::size_t i = 0; i < out.colours.size(); ++i) {
    out.colours[i] = Written(penColour.ColourSelect[i]->Text());
  }
  std::string path = startDir_ + platform_.files.Separator() + Configuration::kFileName;
  core::FileResult written = platform_.files.WriteFileReplacing(path, out.Format());
  if (!written) {
    std::string why = "The settings could not be saved to " + path + ": " + written.message +
                      ". The previous settings file is unchanged.";
    if (bySignal) {
      std::cerr << why << '\n';
    } else {
      platform_.dialogs.MessageBox(why);
    }
  }
  ended_ = true;
  if (platform_.port.PortOpen()) platform_.port.SetPortOpen(false);
  if (onEnd_) onEnd_();
}

// "&Exit" with tests that no folder has taken yet: the operator names a folder for them, or
// decides, in so many words, to end without them. False when the program is to keep running.
bool Program::PlaceWaitingTests() {
  records::UnsavedTests& unsaved = saver_.Unsaved();
  unsaved.Retry();
  std::string folder = history_.DataFolder().empty() ? platform_.files.RootFolder()
                                                     : history_.DataFolder();
  while (unsaved.Waiting() > 0) {
    std::string count = Tests(unsaved.Waiting());
    folder = platform_.dialogs.InputBox(
        count + " could not be written: neither the leak folder nor the folder \"unsaved\" "
                "takes files. Type a folder to write them to.",
        kWaitingTitle, folder);
    if (folder.empty()) {
      return platform_.dialogs.AskYesNo(
          "End the program without the " + count + "? They will be lost.", kWaitingTitle);
    }
    std::vector<std::string> left = unsaved.WriteAllTo({folder});
    if (!left.empty()) {
      platform_.dialogs.MessageBox(folder + " does not take them either: " +
                                   Tests(left.size()) + " still wait.");
    }
  }
  return true;
}

// Ended by a signal: the waiting tests go to the first folder that takes them.
void Program::WriteWaitingTestsSomewhere() {
  records::UnsavedTests& unsaved = saver_.Unsaved();
  if (unsaved.Waiting() == 0) return;
  std::string separator(1, platform_.files.Separator());
  std::vector<std::string> lost = unsaved.WriteAllTo(
      {platform_.files.CurrentDir(), startDir_ + separator + records::UnsavedTests::kFolder,
       history_.DataFolder()});
  for (const std::string& name : lost) {
    std::cerr << "The finished test " << name << " could not be written anywhere and is lost.\n";
  }
}

}  // namespace app
