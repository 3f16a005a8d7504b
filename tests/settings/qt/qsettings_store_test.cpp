/*
 * Exercises the Qt-backed settings store against a real file in a temporary directory. Values
 * written through one store object must read back exactly from a fresh object on the same path,
 * and missing keys must give their defaults. A damaged file must still yield numbers to the
 * readers, and it can be copied aside before any save. Each test gets its own QTemporaryDir from
 * the fixture, so no file carries over from one test to the next.
 */
#include "settings/qt/qsettings_store.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <string>

namespace quillmoor::settings {
namespace {

class QSettingsStoreTest : public ::testing::Test {
 protected:
  // Created for each test and removed with the fixture; path() points inside it and is valid only
  // while the fixture lives.
  QTemporaryDir dir_;
  QString path() const { return dir_.filePath(QStringLiteral("Quillmoor.conf")); }
};

TEST_F(QSettingsStoreTest, TextsComeBackExactlyAsWritten) {
  // Each text holds something a settings file format could alter: blanks at the ends, commas,
  // quotes, non-ASCII letters, a leading at sign, separators, a backslash, the empty string and a
  // tab.
  const std::string texts[] = {
      "  leading and trailing blanks  ",
      " 6250335",
      "Sydney, Australia",
      "a,b,c",
      "\"quoted\" and 'single'",
      "Zürich, Schweiz – Øresund",
      "@starts with at",
      "semi;colon = equals # hash",
      "back\\slash",
      "",
      "tab\there",
  };
  {
    // The inner scope ends this store before the reopen, so the reads below go through the file
    // and not through memory.
    QSettingsStore store(path());
    for (std::size_t i = 0; i < std::size(texts); ++i) {
      store.save("Location Setting", "Key " + std::to_string(i), texts[i]);
    }
  }
  QSettingsStore reopened(path());
  for (std::size_t i = 0; i < std::size(texts); ++i) {
    EXPECT_EQ(reopened.read("Location Setting", "Key " + std::to_string(i), "missing"), texts[i]);
  }
}

TEST_F(QSettingsStoreTest, MissingKeysGiveTheDefaultAndSavesReplace) {
  QSettingsStore store(path());
  EXPECT_EQ(store.read(keys::kLocationAbbrev), "Sydney");
  store.save(keys::kLocationAbbrev, "Hobart");
  EXPECT_EQ(store.read(keys::kLocationAbbrev), "Hobart");
  store.save(keys::kLocationAbbrev, "Perth");
  // A new store on the same path sees the value while the first store is still open, so each save
  // reaches the file by itself.
  EXPECT_EQ(QSettingsStore(path()).read(keys::kLocationAbbrev), "Perth") << "writes take effect at once";
}

TEST_F(QSettingsStoreTest, ADamagedFileNeverBreaksTheReaders) {
  QFile f(path());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The file mixes bad number texts, a line of control bytes, an unclosed section header and an
  // unterminated quote.
  f.write("[Moon%20Phase]\nTimeZoneHrs=ten\nTimeZoneMin=3,0\n\x01\x02garbage\n[Window%20Positions\n"
          "Vantor%20Top=\"unterminated\n[Phase%20Category]\nGood%20Color= 6250335\n");
  f.close();
  QSettingsStore store(path());
  // "ten" holds no leading number, so it reads as 0.
  EXPECT_DOUBLE_EQ(store.readNumber(keys::kTimeZoneHrs), 0.0);
  EXPECT_DOUBLE_EQ(store.readNumber(keys::kTimeZoneMin), 3.0);
  EXPECT_GE(store.readNumber(keys::kVantorPosition.top), 0.0);
  EXPECT_DOUBLE_EQ(store.readNumber(keys::kGoodColor), 6250335.0);
}

TEST_F(QSettingsStoreTest, ADamagedFileIsKeptAsideBeforeAnySave) {
  const QByteArray damaged = "[Moon%20Phase]\nTimeZoneHrs=5\nnot a setting at all\n[Window%20Positions\n";
  {
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(damaged);
  }
  QSettingsStore store(path());
  const QString copy = store.keepDamagedCopy(QStringLiteral("20261213-040000"));
  // The copy sits beside the original, named by the suffix the caller passes.
  EXPECT_EQ(copy, path() + QStringLiteral(".damaged-20261213-040000"));
  QFile kept(copy);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), damaged);
  // The readable part still reads; saving rewrites only the original.
  EXPECT_EQ(store.read(keys::kTimeZoneHrs), "5");
  store.save(keys::kTimeZoneMin, "30");
  kept.close();
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), damaged);
}

TEST_F(QSettingsStoreTest, ACleanOrAbsentFileIsNotCopied) {
  {
    QSettingsStore absent(path());
    // No file exists yet, so nothing is copied and an empty path comes back.
    EXPECT_TRUE(absent.keepDamagedCopy(QStringLiteral("x")).isEmpty());
    absent.save(keys::kTimeZoneHrs, "5");
  }
  QSettingsStore clean(path());
  EXPECT_TRUE(clean.keepDamagedCopy(QStringLiteral("y")).isEmpty());
  EXPECT_FALSE(QFile::exists(path() + QStringLiteral(".damaged-y")));
}

}  // namespace
}  // namespace quillmoor::settings
