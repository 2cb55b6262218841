#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "history/plant_files.h"
#include "history/plant_rows.h"
#include "history/plant_signatures.h"
#include "history/test_index_row.h"

namespace history {

// What the plant database's sending has to say, for the notice line and the conditions.
struct PlantNotice {
  std::string notice;          // empty when the plant database is off
  std::string condition;       // empty while sending goes as it should
  std::uint64_t revision = 0;  // changes whenever `notice` changes
};

// What the history needs of the plant database, which lives in a layer above it: the index
// writes tests into its outbox, and this takes them from there on a worker of its own. Every
// call only takes a short lock; nothing here waits on the server.
class PlantLink {
 public:
  virtual ~PlantLink() = default;
  // A test was indexed: send soon.
  virtual void Wake() = 0;
  // Ends the sending, waiting for a send under way at most `limit` (none: as long as it takes).
  virtual void Stop(std::optional<std::chrono::milliseconds> limit) = 0;
  virtual PlantNotice Notice() const = 0;
};

// A station's plant database as its settings give it.
struct PlantSetup {
  std::string messages;  // what is wrong in the settings, for the notice line
  std::string station;   // the name the station's tests go under
  std::string target;    // names the server: a server not sent to before is sent every test
  // Starts the sending from the index at the given path; empty when the plant database is off.
  std::function<std::unique_ptr<PlantLink>(const std::string& indexPath)> connect;
  // The whole plant's tests as the server filters, sorts and pages them, for the history's window.
  PlantRowsMaker rows;
  // Other stations' test data files, fetched for graphing, the preview and the printout.
  PlantFilesMaker files;
  // The signature references the stations share.
  PlantSignaturesMaker signatures;
};

}  // namespace history
