/*
 * Checks how the config layer reads INI integers, settings and the script policy, where files are
 * placed for a program folder and for an installed copy, and how SetIniValues rewrites INI text.
 * Two tables of parameters cover integer parsing and INI rewriting. The path tests build real
 * folders and set the XDG variables so that no real user directory is touched.
 */
#include "app/settings.h"
#include "app/app_paths.h"
#include "app/ini_file.h"
#include "app/ini_update.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cctype>
#include <cstdlib>

namespace app {
namespace {

// An empty value means the text must be rejected.
struct IntegerCase {
  const char* text;
  std::optional<long long> value;
};
// GoogleTest uses this overload to print the parameter in failure messages.
void PrintTo(const IntegerCase& c, std::ostream* out) {
  *out << '"' << c.text << '"';
}

class IniInteger : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(IniInteger, ReadsDecimalAndHexadecimal) {
  EXPECT_EQ(ParseIniInteger(GetParam().text), GetParam().value);
}

// "0x" with no digits, a sign after the hex prefix, two signs, inner spaces and a value beyond the
// range of long long are all expected to be rejected.
INSTANTIATE_TEST_SUITE_P(Texts, IniInteger,
                         ::testing::Values(IntegerCase{"0", 0}, IntegerCase{"1", 1}, IntegerCase{"-7", -7},
                                           IntegerCase{"+3", 3}, IntegerCase{"0x1F", 31},
                                           IntegerCase{"0X0", 0}, IntegerCase{"", std::nullopt},
                                           IntegerCase{"yes", std::nullopt}, IntegerCase{"1 2", std::nullopt},
                                           IntegerCase{"0x", std::nullopt}, IntegerCase{"0x-1", std::nullopt},
                                           IntegerCase{"+-1", std::nullopt},
                                           IntegerCase{"99999999999999999999", std::nullopt}),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores. "-7", the
                           // third case, becomes "case2__7", and the index keeps "" ("case6_")
                           // distinct from the other cases.
                           std::string name = "case" + std::to_string(info.index) + "_";
                           for (const char* c = info.param.text; *c != 0; ++c)
                             name += std::isalnum(*c) ? *c : '_';
                           return name;
                         });

// Section and key names match whatever their case. "0x10" reads as 16, which counts as editor
// mode. Values are trimmed, so "Host = mail.example.net " gives the bare host. An address left
// unset keeps its default from MaintainerAddresses.
TEST(Settings, ReadsModeSmtpAndAddressesIgnoringCase) {
  const Settings settings = ReadSettings(IniFile::Parse(
      "; comment\r\n[main]\r\nisEditor = 0x10\r\nCodePage=windows-1250\r\n[SMTP]\r\nHost = mail.example.net "
      "\r\n"
      "email=me@example.net\r\nname=Jane Doe\r\n[Addresses]\r\nWebPage=https://catalogue.example.com/\r\n"));
  EXPECT_TRUE(settings.isEditor);
  EXPECT_EQ(settings.codePage, "windows-1250");
  EXPECT_EQ(settings.smtpHost, "mail.example.net");
  EXPECT_EQ(settings.smtpEmail, "me@example.net");
  EXPECT_EQ(settings.smtpName, "Jane Doe");
  EXPECT_EQ(settings.addresses.webPage, "https://catalogue.example.com/");
  EXPECT_EQ(settings.addresses.mail, MaintainerAddresses{}.mail);
}

TEST(Settings, MissingOrUnreadableValuesGiveViewerModeAndEmptySmtp) {
  // "true" is not an integer, so it counts as unset, the same as "0", an empty file or the key in
  // the wrong section.
  for (const char* text : {"", "[Main]\nIsEditor=true\n", "[Main]\nIsEditor=0\n", "[Other]\nIsEditor=1\n"}) {
    const Settings settings = ReadSettings(IniFile::Parse(text));
    EXPECT_FALSE(settings.isEditor) << text;
    EXPECT_TRUE(settings.smtpHost.empty() && settings.smtpEmail.empty() && settings.smtpName.empty());
  }
  // A config file that does not exist still gives default settings.
  EXPECT_FALSE(ReadSettings(IniFile::Load("/nonexistent/config.ini")).isEditor);
}

// Values are trimmed and matched ignoring case. Any other word, such as "yes", falls back to kAsk.
TEST(Settings, ScriptPolicyAsksUnlessItSaysAlwaysOrNever) {
  const std::pair<const char*, ScriptPolicy> cases[] = {
      {"", ScriptPolicy::kAsk},
      {"[Scripts]\nRun=ask\n", ScriptPolicy::kAsk},
      {"[Scripts]\nRun=Always\n", ScriptPolicy::kAlways},
      {"[scripts]\nrun = NEVER \n", ScriptPolicy::kNever},
      {"[Scripts]\nRun=yes\n", ScriptPolicy::kAsk},
  };
  for (const auto& [text, policy] : cases)
    EXPECT_EQ(ReadSettings(IniFile::Parse(text)).scriptPolicy, policy) << text;
}

// A writable program folder holds the config, the data file and the temporary listing side by
// side.
TEST(AppPaths, WritableProgramFolderKeepsEverythingBesideTheProgram) {
  QTemporaryDir folder;
  const AppPaths paths = AppPaths::ForProgram(folder.path().toStdString());
  EXPECT_EQ(paths.configFile, folder.path().toStdString() + "/config.ini");
  EXPECT_EQ(paths.dataFile, folder.path().toStdString() + "/data.lmo");
  EXPECT_EQ(paths.groupListingFile, folder.path().toStdString() + "/temp.lnk");
}

TEST(AppPaths, InstalledCopyUsesTheUserFoldersAndTheInstalledCatalogue) {
  QTemporaryDir root;
  const QString prefix = root.filePath(QStringLiteral("prefix"));
  // The layout is prefix/bin for the program and prefix/share/lumarest for the installed data
  // file.
  ASSERT_TRUE(QDir().mkpath(prefix + "/bin") && QDir().mkpath(prefix + "/share/lumarest"));
  QFile installed(prefix + "/share/lumarest/data.lmo");
  ASSERT_TRUE(installed.open(QIODevice::WriteOnly));
  installed.close();
  // Pointing the XDG variables into the temporary root keeps the user folders under test control.
  setenv("XDG_CONFIG_HOME", root.filePath("config").toUtf8().constData(), 1);
  setenv("XDG_DATA_HOME", root.filePath("data").toUtf8().constData(), 1);

  const AppPaths paths = AppPaths::ForInstalledCopy((prefix + "/bin").toStdString());
  EXPECT_EQ(paths.configFile, root.filePath("config/lumarest/config.ini").toStdString());
  EXPECT_EQ(paths.groupListingFile, root.filePath("data/lumarest/temp.lnk").toStdString());
  // Canonical paths are compared so that the check does not depend on how the data path is spelt.
  EXPECT_EQ(QFileInfo(QString::fromStdString(paths.dataFile)).canonicalFilePath(),
            QFileInfo(installed).canonicalFilePath());
  // ForInstalledCopy is expected to create the user data folder itself.
  EXPECT_TRUE(QFileInfo(root.filePath("data/lumarest")).isDir()) << "made for temp.lnk and saved files";

  // Once the user data folder holds its own data.lmo, that file is chosen over the installed one.
  QFile own(root.filePath("data/lumarest/data.lmo"));
  ASSERT_TRUE(own.open(QIODevice::WriteOnly));
  own.close();
  EXPECT_EQ(AppPaths::ForInstalledCopy((prefix + "/bin").toStdString()).dataFile,
            root.filePath("data/lumarest/data.lmo").toStdString())
      << "a catalogue of the user's own comes first";
}

}  // namespace
}  // namespace app

namespace app {
namespace {

// label names the generated test. before is the input text, and after is the exact text expected
// back.
struct IniUpdateCase {
  const char* label;
  const char* before;
  const char* after;
};
void PrintTo(const IniUpdateCase& c, std::ostream* out) {
  *out << c.label;
}

class IniUpdate : public ::testing::TestWithParam<IniUpdateCase> {};

// Each case sets host and email in section "smtp". The result must match exactly, and parsing it
// again must give back both values.
TEST_P(IniUpdate, SetsTheKeysAndKeepsEveryOtherLine) {
  const auto after = SetIniValues(GetParam().before, "smtp", {{"host", "h"}, {"email", "e@x"}});
  ASSERT_TRUE(after);
  EXPECT_EQ(*after, GetParam().after);
  const IniFile read = IniFile::Parse(*after);
  EXPECT_EQ(read.ReadString("smtp", "host", "-"), "h");
  EXPECT_EQ(read.ReadString("smtp", "email", "-"), "e@x");
}

// Existing CRLF endings are kept, and a new section gets a blank line before it. A key is replaced
// in place as "key=value". New keys go after the last non-blank line of the section, and only the
// first of two sections with the same name is changed.
INSTANTIATE_TEST_SUITE_P(
    Files, IniUpdate,
    ::testing::Values(IniUpdateCase{"Empty", "", "[smtp]\nhost=h\nemail=e@x\n"},
                      IniUpdateCase{"NewSectionAtTheEnd", "[Main]\r\nIsEditor=1",
                                    "[Main]\r\nIsEditor=1\r\n\r\n[smtp]\r\nhost=h\r\nemail=e@x\r\n"},
                      IniUpdateCase{"ChangedInPlaceIgnoringCase",
                                    "[SMTP]\n Host = old \n; note\nname=n\n[Main]\nhost=other\n",
                                    "[SMTP]\nhost=h\n; note\nname=n\nemail=e@x\n[Main]\nhost=other\n"},
                      IniUpdateCase{"AddedBeforeTheBlankLinesOfTheSection", "[smtp]\nname=n\n\n[Main]\n",
                                    "[smtp]\nname=n\nhost=h\nemail=e@x\n\n[Main]\n"},
                      IniUpdateCase{"FirstLineOfARepeatedKeyIsTheOneRead",
                                    "[smtp]\nhost=1\n[x]\n[smtp]\nhost=2\n",
                                    "[smtp]\nhost=h\nemail=e@x\n[x]\n[smtp]\nhost=2\n"}),
    [](const auto& info) { return std::string(info.param.label); });

// A line break in a value would add a new section and key to the file, so the whole update is
// refused.
TEST(IniUpdate, RefusesALineBreakInAValue) {
  EXPECT_FALSE(SetIniValues("", "smtp", {{"name", "Jane\n[Main]\nIsEditor=1"}}));
}

}  // namespace
}  // namespace app
