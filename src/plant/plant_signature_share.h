#pragma once

#include <string>
#include <vector>

#include "history/plant_signatures.h"
#include "plant/plant_server.h"
#include "plant/plant_settings.h"

namespace plant {

// The stations' signature references in the plant database's plant_signatures, one row per
// station and part (row-level security lets a station write only its own), over a server
// connection of its own.
class PlantSignatureShare : public history::PlantSignatures {
 public:
  explicit PlantSignatureShare(PlantSettings settings) : server_(std::move(settings)) {}

  std::string Send(const history::KeptReference& reference) override;
  std::string Remove(double partNumber) override;
  std::string Newest(std::vector<history::KeptReference>& newest) override;
  bool Unreached() const override { return unreached_; }

 private:
  // Connects, and finds the table there; why not, or empty.
  std::string Connect();
  // Runs the prepared statement with its values; why not, or empty.
  std::string Run(QSqlQuery& query);

  PlantServer server_;
  bool unreached_ = false;
};

}  // namespace plant
