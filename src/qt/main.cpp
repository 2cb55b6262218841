// KM4400 Leak Detector Data Acquisition Software: the program on its Qt platform pieces, in
// the folder it is started from, then the event loop.
#include <QApplication>
#include <QDir>
#include <QTimer>

#include "core/platform/local_file_system.h"
#include "qt/qt_program.h"
#include "qt/termination_signals.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setStyle("Fusion");
  // For the demonstration with the simulator only: start plotting once the window is up.
  bool startPlotting = QApplication::arguments().contains("--start-plotting");

  core::LocalFileSystem files(QDir::currentPath().toStdString(), QDir::homePath().toStdString());
  qtui::QtProgram program(files);
  qtui::TerminationSignals termination([&program] { program.Program().Terminate(); });
  if (!program.Start()) return 0;
  // A part's signature reference from a file (km4400-signature makes one), standing for the
  // one the test history keeps: the live envelope on a station without that history.
  if (QByteArray path = qgetenv("KM4400_SIGNATURE_REFERENCE"); !path.isEmpty()) {
    std::string problem =
        program.Program().LiveSignatureCheck().HoldFile(files, path.toStdString());
    if (!problem.empty()) program.Program().mainForm.Notice.SetText(problem);
  }
  if (startPlotting) {
    QTimer::singleShot(0, &application,
                       [&program] { program.Program().mainForm.Stop_Command.Click(); });
  }
  return QApplication::exec();
}
