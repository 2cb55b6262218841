/*
 * Turns the plant settings file in `folder` into the history's plant setup. The file's messages
 * are joined into one line. Only when the settings are on does it also fill in the station, a
 * description for the notice, and four factories, each holding its own copy of the settings.
 */
#include "plant/plant_setup.h"

#include "plant/plant_file_fetch.h"
#include "plant/plant_query.h"
#include "plant/plant_sender.h"
#include "plant/plant_signature_share.h"
#include "plant/plant_settings.h"

namespace plant {

history::PlantSetup ReadPlantSetup(const std::string& folder) {
  PlantSettingsRead read = ReadPlantSettingsFile(folder);
  history::PlantSetup setup;
  // Messages are joined with single spaces, with no space before the first.
  for (const std::string& message : read.messages)
    setup.messages += (setup.messages.empty() ? "" : " ") + message;
  // When the file does not turn the plant database on, only the messages are filled in and every
  // other field keeps its default.
  if (!read.on) return setup;
  setup.station = read.settings.Station();
  setup.target = read.settings.DescribeForNotice();
  setup.connect = [settings = read.settings](const std::string& indexPath) {
    auto sender = std::make_unique<PlantSender>(indexPath, settings);
    // Start is called here, before ownership of the sender passes to the caller as a PlantLink.
    sender->Start();
    return std::unique_ptr<history::PlantLink>(std::move(sender));
  };
  setup.rows = [settings = read.settings] {
    return std::unique_ptr<history::PlantRows>(std::make_unique<PlantQuery>(settings));
  };
  setup.files = [settings = read.settings] {
    return std::unique_ptr<history::PlantFiles>(std::make_unique<PlantFileFetch>(settings));
  };
  setup.signatures = [settings = read.settings] {
    return std::unique_ptr<history::PlantSignatures>(
        std::make_unique<PlantSignatureShare>(settings));
  };
  return setup;
}

}  // namespace plant
