#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plant {

// Where a station sends its tests. The station's name is its login role (`user`): the server
// files each test under the role that sent it. No password: that comes from PGPASSWORD or a
// libpq password file.
struct PlantSettings {
  std::string host;
  int port = 5432;
  std::string dbname;
  std::string user;
  std::string sslmode;      // empty: libpq's default
  std::string sslrootcert;  // the certificate authority for verify-ca and verify-full

  const std::string& Station() const { return user; }
  // "LINE3@plant-db:5432/leaktests", for the notice line and messages.
  std::string DescribeForNotice() const;
  bool operator==(const PlantSettings&) const = default;
};

// The settings read from "plantdb.txt", and what was wrong in the file.
struct PlantSettingsRead {
  bool on = false;  // a usable file was found
  PlantSettings settings;
  std::vector<std::string> messages;  // for the caller to show; the file is used all the same
};

// The settings file's name, kept beside serialports.txt in the program's start folder.
inline constexpr std::string_view kPlantSettingsFileName = "plantdb.txt";

// Reads `key=value` lines (host, port, dbname, user, sslmode, sslrootcert, and station, which
// must be the user when given); blank lines and lines starting with '#' are skipped. Without
// host, dbname or user the plant database stays off, with a message.
PlantSettingsRead ParsePlantSettings(std::string_view text);

// Reads "plantdb.txt" in `folder`; no file: off, no message.
PlantSettingsRead ReadPlantSettingsFile(const std::string& folder);

}  // namespace plant
