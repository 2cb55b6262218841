/*
 * Turns plantdb.txt's key=value lines into PlantSettings plus messages for the user.
 * ParsePlantSettings walks the lines, and Take stores each known key and marks mistakes fatal.
 * After the loop, a station line is checked against user, and the required keys host, dbname and
 * user, together with fatal, decide `on`. ReadPlantSettingsFile loads the file from a folder and
 * hands its bytes to the parser; it reports an unreadable file itself.
 */
#include "plant/plant_settings.h"

#include <QDir>
#include <QFile>
#include <charconv>

namespace plant {

namespace {

// An all-blank string gives an empty view; otherwise the span from the first to the last non-blank
// character is kept, so " ab \r" gives "ab".
std::string_view Trimmed(std::string_view s) {
  const char* space = " \t\r\n";
  std::size_t first = s.find_first_not_of(space);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(space) - first + 1);
}

std::string LineMessage(int lineNo, const std::string& what) {
  return std::string(kPlantSettingsFileName) + " line " + std::to_string(lineNo) + ": " + what;
}

// Stores one key's value; returns what is wrong with it, empty when it was taken. A mistake
// (an unknown key, a bad port) is `fatal`: settings read past it could send every test to the
// wrong place or under the wrong station, so nothing is sent until the file is mended.
std::string Take(PlantSettings& s, std::string_view key, std::string_view value,
                 std::string& station, bool& fatal) {
  // A repeated key overwrites the earlier value, so the last line wins.
  if (key == "host")
    s.host = value;
  else if (key == "dbname")
    s.dbname = value;
  else if (key == "user")
    s.user = value;
  else if (key == "station")
    station = value;
  else if (key == "sslmode")
    s.sslmode = value;
  else if (key == "sslrootcert")
    s.sslrootcert = value;
  else if (key == "port") {
    int port = 0;
    // The whole value must parse and lie in 1–65535: "80x" fails the end check, while "0", "-1"
    // and "70000" fail the range.
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), port);
    if (ec != std::errc() || end != value.data() + value.size() || port < 1 || port > 65535) {
      fatal = true;
      return "the port \"" + std::string(value) + "\" is not a port number";
    }
    s.port = port;
  } else if (key == "password") {
    return "a password is not kept in this file and was ignored: give it in PGPASSWORD or "
           "a password file (~/.pgpass or PGPASSFILE)";
  } else {
    fatal = true;
    return "unknown key \"" + std::string(key) +
           "\" (the keys are host, port, dbname, user, station, sslmode and sslrootcert)";
  }
  return {};
}

}  // namespace

std::string PlantSettings::DescribeForNotice() const {
  return user + "@" + host + ":" + std::to_string(port) + "/" + dbname;
}

PlantSettingsRead ParsePlantSettings(std::string_view text) {
  PlantSettingsRead read;
  std::string station;
  int stationLine = 0;
  int lineNo = 0;
  bool fatal = false;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = Trimmed(text.substr(0, end));
    // A last line without a newline is still read, and a trailing newline adds no extra line.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Every line is counted, blanks and comments included, so messages give the file's own line
    // numbers.
    ++lineNo;
    if (line.empty() || line.front() == '#') continue;
    std::size_t eq = line.find('=');
    std::string_view key =
        eq == std::string_view::npos ? std::string_view() : Trimmed(line.substr(0, eq));
    // A line with no '=' or with nothing before it is fatal.
    if (key.empty()) {
      read.messages.push_back(LineMessage(lineNo, "not a key=value line"));
      fatal = true;
      continue;
    }
    // The last station line's number is kept, matching the last value Take stores.
    if (key == "station") stationLine = lineNo;
    // The value is everything after the first '=', so "sslrootcert=a=b" gives "a=b".
    std::string problem = Take(read.settings, key, Trimmed(line.substr(eq + 1)), station, fatal);
    if (!problem.empty()) read.messages.push_back(LineMessage(lineNo, problem));
  }
  // The server files a test under the role that sent it: a station name apart from the user
  // would split the station in two, or mean the wrong user.
  if (stationLine > 0 && station != read.settings.user) {
    fatal = true;
    read.messages.push_back(LineMessage(
        stationLine, "the station \"" + station + "\" is not the user \"" + read.settings.user +
                         "\": a station's tests go under its user's name on the server; remove "
                         "the line or make it the user"));
  }
  std::vector<std::string> missing;
  for (auto [name, value] : {std::pair{"host", &read.settings.host},
                             {"dbname", &read.settings.dbname},
                             {"user", &read.settings.user}})
    if (value->empty()) missing.push_back(name);
  // on needs all three required keys and no fatal mistake; a non-fatal message, such as the one
  // for password, leaves it on.
  read.on = missing.empty() && !fatal;
  // Added only when the required keys are present, so a file missing keys gets the missing-keys
  // message alone.
  if (missing.empty() && fatal) {
    read.messages.push_back(std::string(kPlantSettingsFileName) +
                            ": nothing is sent to the plant database until the file is mended");
  }
  if (!missing.empty()) {
    std::string list;
    for (const std::string& m : missing) list += (list.empty() ? "" : ", ") + m;
    read.messages.push_back(std::string(kPlantSettingsFileName) + ": no " + list +
                            "; the plant database stays off");
  }
  return read;
}

PlantSettingsRead ReadPlantSettingsFile(const std::string& folder) {
  QFile file(QDir(QString::fromStdString(folder))
                 .filePath(QString::fromUtf8(kPlantSettingsFileName.data(),
                                             kPlantSettingsFileName.size())));
  // With no file, the default read is returned: off and with no message.
  if (!file.exists()) return {};
  if (!file.open(QIODevice::ReadOnly)) {
    PlantSettingsRead read;
    read.messages.push_back(std::string(kPlantSettingsFileName) + " cannot be read (" +
                            file.errorString().toStdString() + "); the plant database stays off");
    return read;
  }
  QByteArray text = file.readAll();
  // The bytes are parsed as they are, with no decoding step.
  return ParsePlantSettings(std::string_view(text.constData(), text.size()));
}

}  // namespace plant
