/*
 * Saves and loads setting files for the command line. StoredSettingsInForce rebuilds the in-memory
 * values from the store alone. SaveSettingFile turns those values and the store into file text and
 * writes it through a ".part" file, which is then renamed over the target. LoadSettingFile checks
 * the file name, reads the whole file, refuses a reserved category type or fewer than six complete
 * lines, and only then applies it to the store. Both return an empty string on success, otherwise
 * the message.
 */
#include "cli/setting_file_cli.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "predict/category_colors.h"
#include "settings/place.h"

namespace quillmoor::cli {

settings::SettingsInForce StoredSettingsInForce(const settings::SettingsStore& store) {
  settings::SettingsInForce inForce;
  // A default CategoryColors is the fallback; as many colours are copied as inForce.colors holds.
  const predict::CategoryColors colors = predict::LoadCategoryColors(store, predict::CategoryColors{});
  for (std::size_t i = 0; i < inForce.colors.size(); ++i) inForce.colors[i] = colors.colors[i];
  inForce.zone = settings::ReadTimeZone(store);
  inForce.location = settings::ReadLocation(store);
  // Every stored value other than "N", an empty one included, turns phase timing on.
  inForce.phaseTiming = store.read(settings::keys::kPhaseTiming) != "N";
  return inForce;
}

std::string SaveSettingFile(const std::string& path, const settings::SettingsStore& store) {
  namespace fs = std::filesystem;
  const std::string text = settings::SettingFileText(store, StoredSettingsInForce(store));
  // Beside the target, so that the rename that replaces it stays on one disk.
  const std::string part = path + ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    if (!out) return std::string("cannot write ") + part + ": " + std::strerror(errno);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing before the check catches a failure while flushing; the partial file is then removed
    // and the target left alone.
    out.close();
    if (!out) {
      std::error_code ignored;
      fs::remove(part, ignored);
      return std::string("cannot write ") + part;
    }
  }
  std::error_code error;
  // The rename replaces an existing target in one step; when it fails the ".part" file is removed
  // and the target stays as it was.
  fs::rename(part, path, error);
  if (error) {
    std::error_code ignored;
    fs::remove(part, ignored);
    return "cannot write " + path + ": " + error.message();
  }
  return {};
}

std::string LoadSettingFile(const std::string& path, settings::SettingsStore& store) {
  const std::string refused = path + ": " + std::string(settings::kNotASettingFile);
  // The name is checked before the file is opened, so a wrongly named file is never read.
  if (!settings::IsSettingFileName(std::filesystem::path(path).filename().string())) return refused;
  std::ifstream in(path, std::ios::binary);
  if (!in) return "cannot read " + path + ": " + std::strerror(errno);
  std::ostringstream whole;
  whole << in.rdbuf();
  const std::string text = whole.str();
  const settings::SettingFileReading reading = settings::ReadSettingFile(text);
  // Checked before anything is stored: a run computes with a whole file or
  // not at all.
  if (reading.completeLines >= 1 && settings::IsReservedCategoryType(reading.contents.categoryType)) {
    return refused;
  }
  if (reading.completeLines < 6) {
    return path + ": the setting file ends early or holds an unreadable number in line " +
           std::to_string(reading.completeLines + 1);
  }
  // ApplySettingFile starts from the values built from the store as it stands before the file is
  // applied.
  settings::SettingsInForce inForce = StoredSettingsInForce(store);
  settings::ApplySettingFile(reading, store, inForce);
  return {};
}

}  // namespace quillmoor::cli
