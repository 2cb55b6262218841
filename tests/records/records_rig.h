#pragma once

#include <filesystem>

#include "support/folder_files.h"
#include "support/program_rig.h"

namespace records_test {
namespace fs = std::filesystem;

using support::FilesIn;
using support::ReadWhole;
using support::WriteWhole;

// The records tests run on the shared rig, started.
using Point = support::ChartPoint;
using support::ProgramRig;

}  // namespace records_test
