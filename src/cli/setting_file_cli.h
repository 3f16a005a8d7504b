// Setting files (*.prd) on the command line: "settings save" writes the
// stored configuration as File > Save Settings does; --settings computes
// one run with a file's configuration, the user's store untouched.
#pragma once

#include <string>

#include "settings/setting_file.h"
#include "settings/settings_store.h"

namespace quillmoor::cli {

// The values the program holds in memory at start-up, from the store alone.
settings::SettingsInForce StoredSettingsInForce(const settings::SettingsStore& store);

// Writes the file whole: an earlier file of that name stays as it was when
// writing fails. Returns the reason of a failure, or nothing.
std::string SaveSettingFile(const std::string& path, const settings::SettingsStore& store);

// Reads a setting file and stores it into `store` (an overlay). Returns the
// line to print when the file cannot be used, or nothing.
std::string LoadSettingFile(const std::string& path, settings::SettingsStore& store);

}  // namespace quillmoor::cli
