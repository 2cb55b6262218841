#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "plant/throwaway_cluster.h"

namespace plant_test {

// One throw-away PostgreSQL cluster for the whole suite, with a login role for each of the
// stations kStations; each test starts with empty plant tables of the current layout, made by
// the administrator's code, and with the stations' password in PGPASSWORD.
class PlantDatabaseTest : public ::testing::Test {
 protected:
  static constexpr const char* kStations[] = {"LINE1", "LINE2", "LINE7"};

  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  static ThrowawayCluster& Cluster() { return *cluster_; }
  // The plant tests' rows as "station|path|revision|MD5 of the file's bytes", sorted.
  static std::vector<std::string> ServerTests();
  // "station|path|revision|MD5" of a file as it is now, for comparing with ServerTests().
  static std::string Expect(const std::string& station, const std::string& path,
                            long long revision);
  // Drops every plant table, leaving the roles.
  static void DropTables();

 private:
  static std::unique_ptr<ThrowawayCluster> cluster_;
  static std::string why_;
};

}  // namespace plant_test
