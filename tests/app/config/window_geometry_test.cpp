/*
 * Tests the window geometry helpers. ParseGeometry reads a comma-separated list of ints and
 * rejects the whole entry on any damage. WriteGeometry and ReadGeometry keep entries in a
 * [Windows] section of an existing config file and leave its other lines alone.
 */
#include "app/config/window_geometry.h"

#include "common/text_file.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

namespace app {
namespace {

using Numbers = std::optional<std::vector<int>>;

TEST(WindowGeometry, NumbersSeparatedByCommasAndNothingFromADamagedEntry) {
  EXPECT_EQ(ParseGeometry("29,69,1222,885"), (Numbers{{29, 69, 1222, 885}}));
  EXPECT_EQ(ParseGeometry(" -1280 , 0,640 ,480"), (Numbers{{-1280, 0, 640, 480}}));
  EXPECT_EQ(ParseGeometry("300"), (Numbers{{300}}));
  // Empty input, non-numbers, empty fields, a trailing comma, a unit suffix, a value too large for
  // int and another separator each give nullopt rather than a partial list.
  for (const char* damaged : {"", "abc", "1,,2", "1,2,3,", "12px,4", "99999999999,0,10,10", "1;2;3;4"})
    EXPECT_EQ(ParseGeometry(damaged), std::nullopt) << damaged;
}

TEST(WindowGeometry, KeptUnderASectionOfItsOwnLeavingEveryOtherLineAsItWas) {
  QTemporaryDir folder;
  const std::string config = folder.filePath("config.ini").toStdString();
  const std::string before =
      "; mine\r\n[smtp]\r\nhost = mail.example.org\r\n\r\n[Recent]\r\nFile1=/a.lmo\r\n";
  // Binary mode writes the CRLF line ends byte for byte, so the later comparison with before is
  // exact.
  std::ofstream(config, std::ios::binary) << before;
  ASSERT_TRUE(WriteGeometry(config, {{"Main", {29, 69, 1222, 885}}, {"Main.lb1", {300, 100, 88, 165, 0}}}));
  ASSERT_TRUE(WriteGeometry(config, {{"Main", {0, 0, 800, 600}}}));
  // The second write replaces Main but keeps Main.lb1, and the section follows the untouched text
  // after a blank CRLF line.
  EXPECT_EQ(common::ReadWholeFile(config),
            before + "\r\n[Windows]\r\nMain=0,0,800,600\r\nMain.lb1=300,100,88,165,0\r\n");
  // Key lookup ignores case: "main" finds the Main entry.
  EXPECT_EQ(ReadGeometry(config, "main"), (Numbers{{0, 0, 800, 600}}));
  EXPECT_EQ(ReadGeometry(config, "Help"), std::nullopt);
}

}  // namespace
}  // namespace app
