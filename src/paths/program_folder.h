#pragma once
// The program folder: where the files the programs only read are found
// (help and download pages, the location and station lists, the report
// templates, the tide program). In the build tree the build copies them
// beside each executable; installed, they live in <prefix>/share/quillmoor
// while the executables live in <prefix>/bin. Every reader asks here.
#include <array>
#include <filesystem>
#include <string_view>

namespace quillmoor::paths {

// The read-only files, relative to the program folder. A folder holding any
// of them is a program folder.
inline constexpr std::array<std::string_view, 8> kReadOnlyFiles{
    "index.html",           "download-wxtide32.html",       "download-skelbrin.html",
    "location.csv",         "WXTIDE32.DAT",                 "solunar_info_report.template",
    "solunar_report.template", "wxtide32/wxtide32"};

// The installed data folder relative to the installed executables' folder,
// as the build's install directories give it (normally ../share/quillmoor).
std::string_view InstalledDataFromExecutable();

// executableFolder itself when it holds any read-only file (the build tree);
// else executableFolder/dataFromExecutable when that folder exists
// (installed); else executableFolder, so that a missing file is reported
// where the build would have put it.
std::filesystem::path ProgramFolder(const std::filesystem::path& executableFolder,
                                    std::string_view dataFromExecutable = InstalledDataFromExecutable());

// The folder of the running executable, symbolic links resolved (empty when
// the system cannot tell).
std::filesystem::path ExecutableFolder();

// ProgramFolder(ExecutableFolder()).
std::filesystem::path RunningProgramFolder();

}  // namespace quillmoor::paths
