/*
 * Checks how the plantdb.txt parser and file reader turn text into settings, an on or off switch,
 * and messages for the operator. Each parameterised case gives the file's text and what should
 * come out. The test compares the on flag and the messages in order, and compares the settings
 * only when the case expects the feature to be on. The file test covers a folder without the file
 * and a folder with the minimal file.
 */
#include "plant/plant_settings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace plant {
namespace {

// `what` names the case and becomes its gtest name. `settings` matters only when `on` is true.
// `messages` must match exactly and in order.
struct SettingsCase {
  const char* what;
  const char* text;
  bool on;
  PlantSettings settings;
  std::vector<std::string> messages;
};

// Fills the aggregate in the order host, port, dbname, user, sslmode, sslrootcert. With its
// defaults it equals what kBase parses to.
PlantSettings Server(const char* user = "LINE3", int port = 5432, const char* sslmode = "",
                     const char* sslrootcert = "") {
  return {"plant-db", port, "leaktests", user, sslmode, sslrootcert};
}

class PlantSettingsTest : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(PlantSettingsTest, ReadsTheFile) {
  const SettingsCase& c = GetParam();
  PlantSettingsRead read = ParsePlantSettings(c.text);
  EXPECT_EQ(read.on, c.on);
  // Cases that stay off give `{}` for settings, so what the parser leaves in `read.settings` when
  // off is deliberately not checked.
  if (c.on) {
    EXPECT_EQ(read.settings, c.settings);
  }
  EXPECT_EQ(read.messages, c.messages);
}

// kBase has no port line, yet the "minimal" case expects Server()'s 5432, so the parser must
// supply that port when none is given.
constexpr const char* kBase = "host=plant-db\ndbname=leaktests\nuser=LINE3\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, PlantSettingsTest,
    ::testing::Values(
        SettingsCase{"minimal", kBase, true, Server(), {}},
        SettingsCase{"all keys, spaces, CR LF, comments",
                     "# plant\r\n\r\n host = plant-db \r\ndbname=leaktests\r\nuser=LINE 3\r\n"
                     "port=5433\r\nstation=LINE 3\r\nsslmode=verify-full\r\n"
                     "sslrootcert=C:\\plant\\root.crt\r\n",
                     true,
                     Server("LINE 3", 5433, "verify-full", "C:\\plant\\root.crt"),
                     {}},
        SettingsCase{"a station apart from the user keeps it off until mended",
                     "host=plant-db\ndbname=leaktests\nuser=LINE3\nstation=LINE 3\n",
                     false,
                     {},
                     {"plantdb.txt line 4: the station \"LINE 3\" is not the user \"LINE3\": a "
                      "station's tests go under its user's name on the server; remove the line "
                      "or make it the user",
                      "plantdb.txt: nothing is sent to the plant database until the file is "
                      "mended"}},
        SettingsCase{"a misspelt key or a malformed line keeps it off until mended",
                     "host=plant-db\nstatoin=LINE3\ndbname=leaktests\njust words\nuser=LINE3\n",
                     false,
                     {},
                     {"plantdb.txt line 2: unknown key \"statoin\" (the keys are host, port, "
                      "dbname, user, station, sslmode and sslrootcert)",
                      "plantdb.txt line 4: not a key=value line",
                      "plantdb.txt: nothing is sent to the plant database until the file is "
                      "mended"}},
        SettingsCase{"a password is refused",
                     "host=plant-db\ndbname=leaktests\nuser=LINE3\npassword=secret\n",
                     true,
                     Server(),
                     {"plantdb.txt line 4: a password is not kept in this file and was ignored: "
                      "give it in PGPASSWORD or a password file (~/.pgpass or PGPASSFILE)"}},
        SettingsCase{"a bad port keeps it off",
                     "host=plant-db\ndbname=leaktests\nuser=LINE3\nport=54x\n",
                     false,
                     {},
                     {"plantdb.txt line 4: the port \"54x\" is not a port number",
                      "plantdb.txt: nothing is sent to the plant database until the file is "
                      "mended"}},
        SettingsCase{"without host or user it stays off",
                     "dbname=leaktests\n",
                     false,
                     {},
                     {"plantdb.txt: no host, user; the plant database stays off"}}),
    [](const auto& info) {
      // gtest names allow only letters, digits and underscores, so "a bad port keeps it off"
      // becomes "a_bad_port_keeps_it_off". The cast to unsigned char keeps isalnum defined for
      // bytes above 127.
      std::string name;
      for (char ch : std::string(info.param.what))
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

// A missing file turns the feature off silently. A file lacking host or user turns it off too, but
// with a message, as the last parameterised case shows.
TEST(PlantSettingsFileTest, NoFileIsOffWithoutAMessageAndTheStationIsTheUser) {
  QTemporaryDir folder;
  PlantSettingsRead none = ReadPlantSettingsFile(folder.path().toStdString());
  EXPECT_FALSE(none.on);
  EXPECT_TRUE(none.messages.empty());

  QFile file(QDir(folder.path()).filePath("plantdb.txt"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(kBase);
  file.close();
  PlantSettingsRead read = ReadPlantSettingsFile(folder.path().toStdString());
  EXPECT_TRUE(read.on);
  // kBase has no station line, so Station() falls back to the user. DescribeForNotice prints
  // user@host:port/dbname with the default port 5432.
  EXPECT_EQ(read.settings.Station(), "LINE3");
  EXPECT_EQ(read.settings.DescribeForNotice(), "LINE3@plant-db:5432/leaktests");
}

}  // namespace
}  // namespace plant
