/*
 * Finds the folder holding the programs' read-only files. That is the executable's own folder when
 * any listed file is there, else the installed data folder given relative to it at build time,
 * else the executable's folder again. RunningProgramFolder feeds ProgramFolder the running
 * executable's folder, taken from /proc/self/exe.
 */
#include "paths/program_folder.h"

#include <system_error>

#ifndef QUILLMOOR_DATA_FROM_BIN
#error "QUILLMOOR_DATA_FROM_BIN must name the installed data folder relative to the executables"
#endif

namespace quillmoor::paths {

std::string_view InstalledDataFromExecutable() { return QUILLMOOR_DATA_FROM_BIN; }

std::filesystem::path ProgramFolder(const std::filesystem::path& executableFolder,
                                    std::string_view dataFromExecutable) {
  // Filesystem errors land in error instead of being thrown, and an error reads as the file or
  // folder being absent.
  std::error_code error;
  for (const std::string_view name : kReadOnlyFiles) {
    if (std::filesystem::exists(executableFolder / name, error)) {
      return executableFolder;
    }
  }
  if (!dataFromExecutable.empty()) {
    const std::filesystem::path installed = (executableFolder / dataFromExecutable).lexically_normal();
    if (std::filesystem::is_directory(installed, error)) {
      // Without a trailing separator, as the executable's folder is given.
      return installed.has_filename() ? installed : installed.parent_path();
    }
  }
  return executableFolder;
}

std::filesystem::path ExecutableFolder() {
  std::error_code error;
  // Linux names the running executable here, links resolved.
  const std::filesystem::path self = std::filesystem::canonical("/proc/self/exe", error);
  if (error) {
    return {};
  }
  return self.parent_path();
}

std::filesystem::path RunningProgramFolder() { return ProgramFolder(ExecutableFolder()); }

}  // namespace quillmoor::paths
