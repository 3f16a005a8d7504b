// Where the read-only files are looked for: beside the executable in the
// build tree, in the data folder relative to it when installed.
#include "paths/program_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using quillmoor::paths::ExecutableFolder;
using quillmoor::paths::ProgramFolder;

namespace {

class ProgramFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("quillmoor-paths-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_ / "bin");
  }
  void TearDown() override { fs::remove_all(root_); }

  static void touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "x";
  }

  fs::path root_;
};

TEST_F(ProgramFolderTest, ExecutableFolderHoldingAnyReadOnlyFileIsTheProgramFolder) {
  // Each build-tree folder holds only the files its program reads: any one
  // of them marks it, and it wins over an installed data folder.
  fs::create_directories(root_ / "share/quillmoor");
  for (const std::string_view name : quillmoor::paths::kReadOnlyFiles) {
    SCOPED_TRACE(std::string(name));
    fs::remove_all(root_ / "bin");
    touch(root_ / "bin" / name);
    EXPECT_EQ(ProgramFolder(root_ / "bin", "../share/quillmoor"), root_ / "bin");
  }
}

TEST_F(ProgramFolderTest, InstalledDataFolderWhenTheExecutableStandsAlone) {
  touch(root_ / "share/quillmoor/index.html");
  touch(root_ / "bin/quillmoor");
  EXPECT_EQ(ProgramFolder(root_ / "bin", "../share/quillmoor"), root_ / "share/quillmoor");
  // A trailing separator in the configured path changes nothing.
  EXPECT_EQ(ProgramFolder(root_ / "bin", "../share/quillmoor/"), root_ / "share/quillmoor");
}

TEST_F(ProgramFolderTest, ExecutableFolderWhenNeitherHoldsTheFiles) {
  touch(root_ / "bin/quillmoor");
  EXPECT_EQ(ProgramFolder(root_ / "bin", "../share/quillmoor"), root_ / "bin");
  EXPECT_EQ(ProgramFolder(root_ / "bin", ""), root_ / "bin");
}

TEST_F(ProgramFolderTest, AnUnrelatedFileBesideTheExecutableDoesNotCount) {
  touch(root_ / "bin/README");
  touch(root_ / "bin/wxtide32/other");
  fs::create_directories(root_ / "share/quillmoor");
  EXPECT_EQ(ProgramFolder(root_ / "bin", "../share/quillmoor"), root_ / "share/quillmoor");
}

TEST(ExecutableFolder, IsTheFolderThisTestProgramWasBuiltIn) {
  EXPECT_EQ(ExecutableFolder(), fs::canonical(QUILLMOOR_TEST_BINARY_DIR));
}

TEST(InstalledDataFromExecutable, LeadsFromTheExecutablesToTheirOwnDataFolder) {
  // Relative, so an installed tree moved whole still finds its files; and
  // it ends in the program's own folder, not the shared data folder itself.
  const fs::path relative(quillmoor::paths::InstalledDataFromExecutable());
  EXPECT_TRUE(relative.is_relative()) << relative;
  EXPECT_EQ(relative.lexically_normal().filename(), "quillmoor") << relative;
}

}  // namespace
