/*
 * Tests configuration reading and writing. It covers ParseIniInteger's number syntax, ReadSettings
 * over parsed INI text, and AppPaths choosing where the config, catalogue and group listing live
 * for a writable, installed or read-only program folder. It also covers SetIniValues editing one
 * section while keeping every other line. The path tests steer the user folders through XDG
 * variables set to a temporary folder, and the read-only case runs in a child process so it can
 * stop running as root.
 */
#include "app/config/settings.h"
#include "app/config/app_paths.h"
#include "app/config/ini_file.h"
#include "app/config/ini_update.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace app {
namespace {

struct IntegerCase {
  const char* text;
  std::optional<long long> value;
};
// Quotes the text so that an empty case is visible in failure output.
void PrintTo(const IntegerCase& c, std::ostream* out) {
  *out << '"' << c.text << '"';
}

class IniInteger : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(IniInteger, ReadsDecimalAndHexadecimal) {
  EXPECT_EQ(ParseIniInteger(GetParam().text), GetParam().value);
}

// A second sign, a sign after "0x", "0x" without digits, trailing text or a value too large for
// long long all give nullopt.
INSTANTIATE_TEST_SUITE_P(Texts, IniInteger,
                         ::testing::Values(IntegerCase{"0", 0}, IntegerCase{"1", 1}, IntegerCase{"-7", -7},
                                           IntegerCase{"+3", 3}, IntegerCase{"0x1F", 31},
                                           IntegerCase{"0X0", 0}, IntegerCase{"", std::nullopt},
                                           IntegerCase{"yes", std::nullopt}, IntegerCase{"1 2", std::nullopt},
                                           IntegerCase{"0x", std::nullopt}, IntegerCase{"0x-1", std::nullopt},
                                           IntegerCase{"+-1", std::nullopt},
                                           IntegerCase{"99999999999999999999", std::nullopt}),
                         [](const auto& info) {
                           // The index prefix keeps names unique and non-empty, and every other
                           // character becomes "_", so "-7" at index 2 is named "case2__7".
                           std::string name = "case" + std::to_string(info.index) + "_";
                           for (const char* c = info.param.text; *c != 0; ++c)
                             name += std::isalnum(*c) ? *c : '_';
                           return name;
                         });

TEST(Settings, ReadsModeSmtpAndAddressesIgnoringCase) {
  // Sections and keys match whatever their case, and values are trimmed, so "mail.example.net "
  // loses its space. "0x10" reads as an integer and turns editor mode on.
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
  // A key the file does not give keeps its MaintainerAddresses default.
  EXPECT_EQ(settings.addresses.mail, MaintainerAddresses{}.mail);
}

TEST(Settings, MissingOrUnreadableValuesGiveViewerModeAndEmptySmtp) {
  // "true" is not an integer, "0" is zero and IsEditor under another section is not read, so all
  // give viewer mode.
  for (const char* text : {"", "[Main]\nIsEditor=true\n", "[Main]\nIsEditor=0\n", "[Other]\nIsEditor=1\n"}) {
    const Settings settings = ReadSettings(IniFile::Parse(text));
    EXPECT_FALSE(settings.isEditor) << text;
    EXPECT_TRUE(settings.smtpHost.empty() && settings.smtpEmail.empty() && settings.smtpName.empty());
  }
  // A file that cannot be read gives the same defaults.
  EXPECT_FALSE(ReadSettings(IniFile::Load("/nonexistent/config.ini")).isEditor);
}

TEST(Settings, ByteOrderMarkAndQuotedValuesReadAsInOtherIniReaders) {
  // Single quotes around host go just as double quotes do.
  const Settings settings =
      ReadSettings(IniFile::Parse("\xEF\xBB\xBF[Main]\r\nIsEditor=\"1\"\r\n[smtp]\r\nhost='mail.example.net'"
                                  "\r\nname=\"Jane \"Q\" Doe\"\r\n"
                                  "email=\"unclosed@example.net\r\n"));
  EXPECT_TRUE(settings.isEditor) << "the mark is not part of the first section's name";
  EXPECT_EQ(settings.smtpHost, "mail.example.net");
  EXPECT_EQ(settings.smtpName, "Jane \"Q\" Doe") << "only the outer quotes go";
  EXPECT_EQ(settings.smtpEmail, "\"unclosed@example.net") << "a quote without its pair stays";
}

TEST(Settings, TheUsersFileWinsOverTheProgramsKeyByKey) {
  const Settings program =
      ReadSettings(IniFile::Parse("[Main]\nIsEditor=1\n[smtp]\nhost=old.example\nname=Jo\n"));
  // The second argument supplies each key the first file lacks: isEditor and the name come from
  // the program's file, and host from the user's.
  const Settings settings = ReadSettings(IniFile::Parse("[smtp]\nhost=new.example\n"), program);
  EXPECT_TRUE(settings.isEditor);
  EXPECT_EQ(settings.smtpHost, "new.example");
  EXPECT_EQ(settings.smtpName, "Jo");
}

TEST(Settings, ScriptPolicyAsksUnlessItSaysAlwaysOrNever) {
  // Run is read without regard to case and trimmed. Anything but always or never, including a
  // missing key, means ask.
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

TEST(AppPaths, WritableProgramFolderKeepsEverythingBesideTheProgram) {
  QTemporaryDir folder;
  // A temporary folder the test can write stands as the program folder, so all paths sit in it.
  const AppPaths paths = AppPaths::ForProgram(folder.path().toStdString());
  EXPECT_EQ(paths.configFile, folder.path().toStdString() + "/config.ini");
  EXPECT_TRUE(paths.programConfigFile.empty());
  EXPECT_EQ(paths.dataFile, folder.path().toStdString() + "/data.lmo");
  EXPECT_EQ(paths.groupListingFile, folder.path().toStdString() + "/temp.lnk");
}

// An ASSERT here returns only from Touch, and the calling test goes on.
void Touch(const QString& path, const QByteArray& content = {}) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(content);
}

// The user's folders under `root`, as $XDG_CONFIG_HOME and $XDG_DATA_HOME.
void UseXdgFoldersIn(const QTemporaryDir& root) {
  // The flag 1 replaces any value already in the environment.
  setenv("XDG_CONFIG_HOME", root.filePath("config").toUtf8().constData(), 1);
  setenv("XDG_DATA_HOME", root.filePath("data").toUtf8().constData(), 1);
}

TEST(AppPaths, InstalledCopyUsesTheUserFoldersAndTheInstalledCatalogue) {
  QTemporaryDir root;
  UseXdgFoldersIn(root);
  const QString bin = root.filePath(QStringLiteral("prefix/bin"));
  // The installed catalogue lies in kInstalledDataFolder beside bin.
  const QString installed = bin + "/" + kInstalledDataFolder + "/data.lmo";
  ASSERT_TRUE(QDir().mkpath(bin) && QDir().mkpath(QFileInfo(installed).path()));
  Touch(installed);

  const AppPaths paths = AppPaths::ForProgram(bin.toStdString());
  EXPECT_EQ(paths.configFile, root.filePath("config/lumarest/config.ini").toStdString())
      << "installed, even where the user may write the program's folder";
  EXPECT_TRUE(paths.programConfigFile.empty()) << "no config.ini beside the program";
  EXPECT_EQ(paths.groupListingFile, root.filePath("data/lumarest/temp.lnk").toStdString());
  // The paths are compared in canonical form, so different spellings of the same file match.
  EXPECT_EQ(QFileInfo(QString::fromStdString(paths.dataFile)).canonicalFilePath(),
            QFileInfo(installed).canonicalFilePath());
  EXPECT_TRUE(QFileInfo(root.filePath("data/lumarest")).isDir()) << "made for temp.lnk and saved files";

  Touch(root.filePath("data/lumarest/data.lmo"));
  EXPECT_EQ(AppPaths::ForProgram(bin.toStdString()).dataFile,
            root.filePath("data/lumarest/data.lmo").toStdString())
      << "a catalogue of the user's own comes before the installed one";
}

// A program folder that can be read but not written, as a user (not root) finds it: config.ini and
// data.lmo are read from there, and what is written goes to the user's folders. Root may write
// any folder, so a root test run checks this in a child that has become nobody.
void ExpectReadOnlyProgramFolderIsRead(const std::string& program, const QTemporaryDir& root) {
  // Run as root, the group is switched before the user, since after setuid the process could no
  // longer change its group. Exit code 2 means either switch failed.
  if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
    std::fprintf(stderr, "cannot become nobody\n");
    std::exit(2);
  }
  const AppPaths paths = AppPaths::ForProgram(program);
  const Settings settings = LoadSettings(paths);
  // Reads must come from the program folder and writes go to the user's folders. isEditor comes
  // from the program's config, while the user's host overrides the program's.
  const bool right = paths.programConfigFile == program + "/config.ini" &&
                     paths.dataFile == program + "/data.lmo" &&
                     paths.configFile == root.filePath("config/lumarest/config.ini").toStdString() &&
                     paths.groupListingFile == root.filePath("data/lumarest/temp.lnk").toStdString() &&
                     settings.isEditor && settings.smtpHost == "mine.example";
  if (!right) {
    std::fprintf(stderr, "read %s %s, write %s %s\n", paths.programConfigFile.c_str(), paths.dataFile.c_str(),
                 paths.configFile.c_str(), paths.groupListingFile.c_str());
  }
  // EXPECT_EXIT in the parent checks this exit code.
  std::exit(right ? 0 : 1);
}

TEST(AppPaths, ReadOnlyProgramFolderIsReadAndOnlyWritesGoToTheUserFolders) {
  // The death test runs in a child process, so the identity change never reaches the rest of the
  // test run.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  QTemporaryDir root;
  // The root folder is open to others, so a child running as another user can pass through it.
  ASSERT_TRUE(QFile::setPermissions(root.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                     QFile::ReadOther | QFile::WriteOther | QFile::ExeOther));
  UseXdgFoldersIn(root);
  const QString program = root.filePath(QStringLiteral("program"));
  ASSERT_TRUE(QDir().mkpath(program) && QDir().mkpath(root.filePath("config/lumarest")));
  Touch(program + "/config.ini", "[Main]\nIsEditor=1\n[smtp]\nhost=theirs.example\n");
  Touch(program + "/data.lmo");
  Touch(root.filePath("config/lumarest/config.ini"), "[smtp]\nhost=mine.example\n");
  const auto readable = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
  // The three files become readable and writable by nobody.
  for (const QString& path :
       {program + "/config.ini", program + "/data.lmo", root.filePath("config/lumarest/config.ini")})
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadOther));
  // The config folders stay writable, so the child may still write the user's config.
  for (const QString& path : {root.filePath("config"), root.filePath("config/lumarest")})
    ASSERT_TRUE(QFile::setPermissions(path, readable | QFile::WriteOther | QFile::WriteOwner));
  // The program folder can be read and entered but not written.
  ASSERT_TRUE(QFile::setPermissions(program, readable));

  EXPECT_EXIT(ExpectReadOnlyProgramFolderIsRead(program.toStdString(), root), ::testing::ExitedWithCode(0),
              "");
  QFile::setPermissions(program, readable | QFile::WriteOwner);  // so that the folder can go
}

}  // namespace
}  // namespace app

namespace app {
namespace {

struct IniUpdateCase {
  const char* label;
  const char* before;
  const char* after;
};
void PrintTo(const IniUpdateCase& c, std::ostream* out) {
  *out << c.label;
}

class IniUpdate : public ::testing::TestWithParam<IniUpdateCase> {};

TEST_P(IniUpdate, SetsTheKeysAndKeepsEveryOtherLine) {
  // Sets host and email in "smtp", and the result must parse back to those values.
  const auto after = SetIniValues(GetParam().before, "smtp", {{"host", "h"}, {"email", "e@x"}});
  ASSERT_TRUE(after);
  EXPECT_EQ(*after, GetParam().after);
  const IniFile read = IniFile::Parse(*after);
  EXPECT_EQ(read.ReadString("smtp", "host", "-"), "h");
  EXPECT_EQ(read.ReadString("smtp", "email", "-"), "e@x");
}

// An empty file gets the section with "\n". A "\r\n" file keeps its line ends and gets a blank
// line before the new section. Keys are found whatever their case and rewritten as key=value.
// Missing keys go before the section's blank lines, only the first section of the name is changed,
// and the byte order mark is kept.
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
                                    "[smtp]\nhost=h\nemail=e@x\n[x]\n[smtp]\nhost=2\n"},
                      IniUpdateCase{"ByteOrderMarkBeforeTheSection", "\xEF\xBB\xBF[smtp]\nhost=old\n",
                                    "\xEF\xBB\xBF[smtp]\nhost=h\nemail=e@x\n"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(IniUpdate, RefusesALineBreakInAValue) {
  // A value with a line break could begin a new section, so SetIniValues returns empty.
  EXPECT_FALSE(SetIniValues("", "smtp", {{"name", "Jane\n[Main]\nIsEditor=1"}}));
}

}  // namespace
}  // namespace app
