/*
 * Reads and writes the history's folder list as plain text, one folder a line. Read splits the
 * file on newlines and drops empty lines, giving no folders when the file cannot be opened. Write
 * replaces the whole file through a QSaveFile, which only takes the old file's place on commit.
 */
#include "history/known_folders.h"

#include <QFile>
#include <QSaveFile>

namespace history {

std::vector<std::string> KnownFolders::Read(const std::string& filePath) {
  std::vector<std::string> folders;
  QFile file(QString::fromStdString(filePath));
  if (!file.open(QIODevice::ReadOnly)) return folders;
  for (const QByteArray& line : file.readAll().split('\n')) {
    // A list saved with carriage-return line endings reads the same as one saved with bare
    // newlines.
    QByteArray folder = line.endsWith('\r') ? line.chopped(1) : line;
    if (!folder.isEmpty()) folders.push_back(folder.toStdString());
  }
  return folders;
}

std::string KnownFolders::Write(const std::string& filePath,
                                const std::vector<std::string>& folders) {
  QSaveFile file(QString::fromStdString(filePath));
  if (!file.open(QIODevice::WriteOnly)) return file.errorString().toStdString();
  for (const std::string& folder : folders) {
    file.write(folder.data(), static_cast<qint64>(folder.size()));
    file.write("\n");
  }
  if (!file.commit()) return file.errorString().toStdString();
  return {};
}

}  // namespace history
