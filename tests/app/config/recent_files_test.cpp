/*
 * Tests the recent-file list. WithRecentFile puts a path at the front, once, and keeps at most
 * five. RememberRecentFile stores the list in the config file under its own section and leaves the
 * other sections alone.
 */
#include "app/config/recent_files.h"
#include "app/config/ini_file.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

namespace app {
namespace {

TEST(RecentFiles, NewestFirstOnceAndNoMoreThanFive) {
  // "/b" moves to the front instead of appearing twice. A sixth path pushes out the oldest, "/5".
  EXPECT_EQ(WithRecentFile({"/a", "/b", "/c"}, "/b"), (std::vector<std::string>{"/b", "/a", "/c"}));
  EXPECT_EQ(WithRecentFile({"/1", "/2", "/3", "/4", "/5"}, "/6"),
            (std::vector<std::string>{"/6", "/1", "/2", "/3", "/4"}));
}

TEST(RecentFiles, KeptUnderASectionOfTheirOwnBesideTheOtherSettings) {
  QTemporaryDir folder;
  const std::string config = folder.filePath("config.ini").toStdString();
  std::ofstream(config) << "[smtp]\nhost=mail.example.org\n";
  for (const char* file : {"/one.lmo", "/two words.lmo", "/one.lmo"})
    ASSERT_TRUE(RememberRecentFile(config, file));
  EXPECT_EQ(ReadRecentFiles(config), (std::vector<std::string>{"/one.lmo", "/two words.lmo"}));
  EXPECT_EQ(IniFile::Load(config).ReadString("smtp", "host", ""), "mail.example.org");
}

}  // namespace
}  // namespace app
