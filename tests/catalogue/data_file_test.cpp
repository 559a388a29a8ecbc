/*
 * Tests the catalogue data text and the files that hold it. BuildDataText lays out the version,
 * the record and updater counts, the updaters, the start and finish scripts, and then four fields
 * and a date per record, each ended by a zero byte. ReadDataText parses that text back into a
 * TDBClass and passes scripts, messages, failure reasons, the date criterion and the updater entry
 * to a RecordingHost. SaveToFile and LoadFromFile wrap the text in the LZH codec, while
 * SaveUnpacked writes it plain. The damaged-text cases pin down how much a failed load keeps and
 * which messages it gives.
 */
#include "catalogue/data_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "catalogue/lzh/codec.h"
#include "common/text_file.h"
#include "recording_host.h"
#include "temp_dir.h"

namespace catalogue {
namespace {

using namespace std::string_literals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr char kLoadFailed[] = "Error during loading a datafile, sorry.";
constexpr char kCorrupted[] = "Sorry, but DB datafile is corrupted.";
constexpr char kSaveFailed[] = "Error during saving a datafile, sorry.";

// A date the calendar cannot encode fails the test and yields 0.
common::DateTime Day(int year, int month, int day) {
  common::DateTime date = 0;
  EXPECT_TRUE(common::TryEncodeDate(year, month, day, date));
  return date;
}

class DataFileTest : public ::testing::Test {
 protected:
  void AddRecord(const std::string& name, common::DateTime date) {
    db.Item(db.AddItem(name, name + " comment", "game", "http://" + name)).Date = date;
  }
  std::vector<std::string> Names(const TDBClass& from) const {
    std::vector<std::string> names;
    for (int n = 1; n <= from.Count(); ++n) names.push_back(from.Item(n).Name);
    return names;
  }

  // host is declared before db because db is constructed with a reference to it.
  testing::RecordingHost host;
  TDBClass db{host};
  test_support::TempDir dir;
};

TEST_F(DataFileTest, TextOfTheOneRecordExample) {
  db.SetVersion("1.2");
  db.AddItem("Abc", "x", "game", "y");
  // The date field keeps only the day: the 0.75 of a day is not written.
  db.Item(1).Date = Day(2004, 3, 5) + 0.75;
  const std::string expected =
      "1.2\0"
      "1\0"
      "0\0"
      "\0"
      "\0"
      "Abc\0x\0game\0y\0"
      "2004\x01"
      "3\x01"
      "5\x01\0"s;
  EXPECT_EQ(BuildDataText(db, {}), expected);
  // The same text is kept as test data for the codec tests, so the two must stay equal.
  EXPECT_EQ(BuildDataText(db, {}), common::LoadTextFile(LUMAREST_TESTDATA "/lzh/catalogue_example.in"));
}

TEST_F(DataFileTest, TextLayoutOfHeaderUpdatersScriptsAndDates) {
  // An empty catalogue is an empty version, counts 0 and 0, and two empty scripts.
  EXPECT_EQ(BuildDataText(db, {}),
            "\0"
            "0\0"
            "0\0"
            "\0"
            "\0"s);
  db.SetVersion("v");
  // AddUpdater's new entry defaults to "@", which is how the second updater appears below.
  db.Updaters().SetItem(db.AddUpdater(), "a@b.c");
  db.AddUpdater();
  db.AddItem("N", "two\r\nlines", "book", "L");
  // Stamp 0 is written as 30 December 1899.
  db.Item(1).Date = 0;
  EXPECT_EQ(BuildDataText(db, {"start\r\n", "finish\r\n"}),
            "v\0"
            "1\0"
            "2\0"
            "a@b.c\0"
            "@\0"
            "start\r\n\0"
            "finish\r\n\0"
            "N\0two\r\nlines\0book\0L\0"
            "1899\x01"
            "12\x01"
            "30\x01\0"s);
}

// The date field names the day the stamp decodes to, times of day included; before 1899 the time of
// day counts backwards from the whole day number.
TEST_F(DataFileTest, DatesAtTheEdgesOfTheWritableYearsNameTheirDay) {
  const struct {
    common::DateTime date;
    std::string field;
  } cases[] = {
      {Day(1, 1, 1),
       "1\x01"
       "1\x01"
       "1\x01"},
      {Day(1, 1, 1) - 0.5,
       "1\x01"
       "1\x01"
       "1\x01"},
      {Day(9999, 12, 31) + 0.5,
       "9999\x01"
       "12\x01"
       "31\x01"},
  };
  db.AddItem("", "", "", "");
  for (const auto& c : cases) {
    db.Item(1).Date = c.date;
    const std::string text = BuildDataText(db, {});
    // Compares the tail of the text, which is the last record's date field and its zero byte.
    EXPECT_EQ(text.substr(text.size() - c.field.size() - 1), c.field + '\0') << c.date;
  }
}

TEST_F(DataFileTest, PackedRoundTripRestoresCatalogueScriptsAndEffects) {
  db.SetVersion("1.2");
  db.Updaters().SetItem(db.AddUpdater(), "a@b.c");
  AddRecord("older", Day(2003, 1, 2) + 0.5);
  AddRecord("latest", Day(2010, 12, 31) + 0.25);
  AddRecord("middle", Day(2005, 6, 7));
  const std::string path = dir.File("data.lmo");
  // Record 2 has the latest date even though it is not the last record. The date criterion below
  // must pick it.
  ASSERT_TRUE(db.SaveToFile(path, {"s\r\n", "f\r\n"}));

  testing::RecordingHost loadHost;
  TDBClass loaded{loadHost};
  ASSERT_EQ(loaded.LoadFromFile(path, loadHost), LoadOutcome::kLoaded);
  EXPECT_THAT(loadHost.messages, IsEmpty());
  EXPECT_EQ(loaded.Version(), "1.2");
  ASSERT_EQ(loaded.Updaters().Count(), 1);
  EXPECT_EQ(loaded.Updaters().Item(1), "a@b.c");
  EXPECT_THAT(Names(loaded), ElementsAre("older", "latest", "middle"));
  EXPECT_EQ(loaded.Item(2).Comment, "latest comment");
  EXPECT_EQ(loaded.Item(2).Typ, "game");
  EXPECT_EQ(loaded.Item(2).Link, "http://latest");
  // Only the calendar day travels: times of day come back as midnight.
  EXPECT_EQ(loaded.Item(1).Date, Day(2003, 1, 2));
  EXPECT_EQ(loaded.Item(2).Date, Day(2010, 12, 31));
  EXPECT_EQ(loadHost.startScript, "s\r\n");
  EXPECT_EQ(loadHost.finishScript, "f\r\n");
  // After a successful load the host is told the latest record date, that entry 1 is the updater
  // entry, and to run the start script once.
  EXPECT_EQ(loadHost.dateCriterion, Day(2010, 12, 31));
  EXPECT_EQ(loadHost.updaterEntry, 1);
  EXPECT_EQ(loadHost.startScriptRuns, 1);
  // Days come back as saved, so rebuilding the loaded catalogue reproduces exactly the text inside
  // the packed file.
  EXPECT_EQ(BuildDataText(loaded, {"s\r\n", "f\r\n"}), DecompressString(common::LoadTextFile(path)));
}

TEST_F(DataFileTest, UnpackedSaveWritesThePlainTextThatReadsBack) {
  db.SetVersion("u");
  AddRecord("one", Day(2020, 2, 29));
  const std::string path = dir.File("plain.txt");
  ASSERT_TRUE(db.SaveUnpacked(path, {"a", "b"}));
  const std::string text = common::LoadTextFile(path);
  EXPECT_EQ(text, BuildDataText(db, {"a", "b"}));

  TDBClass loaded{host};
  EXPECT_EQ(ReadDataText(text, DataLayout::kCurrent, loaded, host), LoadOutcome::kLoaded);
  EXPECT_THAT(Names(loaded), ElementsAre("one"));
  // 29 February 2020 is a leap day, so a valid day must survive the plain round trip.
  EXPECT_EQ(loaded.Item(1).Date, Day(2020, 2, 29));
}

TEST_F(DataFileTest, OldLayoutDropsTheTwoFieldsBeforeTheFinishScript) {
  // In the old layout, two fields come between the start script and the finish script. Here they
  // are "any\x01thing" and "".
  const std::string text =
      "1.0\0"
      "1\0"
      "0\0"
      "start\0"
      "any\x01thing\0"
      "\0"
      "finish\0"
      "N\0C\0game\0L\0"
      "2001\x01"
      "1\x01"
      "1\x01\0"s;
  EXPECT_EQ(ReadDataText(text, DataLayout::kOld, db, host), LoadOutcome::kLoaded);
  EXPECT_EQ(host.startScript, "start");
  EXPECT_EQ(host.finishScript, "finish");
  EXPECT_THAT(Names(db), ElementsAre("N"));
  // The same bytes in the current layout run out of fields after the first record.
  TDBClass current{host};
  EXPECT_EQ(ReadDataText(text, DataLayout::kCurrent, current, host), LoadOutcome::kFailed);
}

TEST_F(DataFileTest, LoadOldFileReadsThePackedOldLayout) {
  const std::string path = dir.File("old.lmo");
  // A packed old-layout text with no records and no updaters. The start script "s" is followed by
  // the dropped fields "x" and "y", then the finish script "f".
  common::SaveTextFile(CompressString("1.0\0"
                                      "0\0"
                                      "0\0"
                                      "s\0"
                                      "x\0"
                                      "y\0"
                                      "f\0"s),
                       path);
  EXPECT_EQ(db.LoadOldFile(path, host), LoadOutcome::kLoaded);
  EXPECT_EQ(host.finishScript, "f");
  // Read as the current layout, the first dropped field becomes the finish script.
  EXPECT_EQ(db.LoadFromFile(path, host), LoadOutcome::kLoaded);
  EXPECT_EQ(host.finishScript, "x");
}

// A damaged text, and what stays of it: the record being read when the text gave out is counted with
// the fields read so far.
struct DamagedCase {
  const char* label;
  std::string text;
  std::vector<std::string> messages;
  std::vector<std::string> names;
  int updaters;
};

void PrintTo(const DamagedCase& c, std::ostream* os) {
  *os << c.label;
}

class DamagedTextTest : public DataFileTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedTextTest, KeepsWhatWasReadAndReportsIt) {
  const DamagedCase& c = GetParam();
  // A case fails exactly when its last expected message is the load failure. kCorrupted alone
  // still lets the load finish.
  const bool fails = !c.messages.empty() && c.messages.back() == kLoadFailed;
  EXPECT_EQ(ReadDataText(c.text, DataLayout::kCurrent, db, host),
            fails ? LoadOutcome::kFailed : LoadOutcome::kLoaded);
  EXPECT_EQ(host.messages, c.messages);
  EXPECT_EQ(Names(db), c.names);
  EXPECT_EQ(db.Updaters().Count(), c.updaters);
  if (fails) {
    // A failed load must neither set the date criterion nor run the start script.
    EXPECT_FALSE(host.dateCriterion.has_value());
    EXPECT_EQ(host.startScriptRuns, 0);
  }
}

// Claims 2 records and 0 updaters, with empty scripts.
const std::string kHead =
    "1.2\0"
    "2\0"
    "0\0"
    "\0"
    "\0"s;
// One whole record dated 5 March 2004.
const std::string kRecordA =
    "A\0a\0game\0y\0"
    "2004\x01"
    "3\x01"
    "5\x01\0"s;

// A count that is not plain decimal, is signed, or is 5001 fails before any record is read. Fewer
// records than counted keep an empty second record. Extra records beyond the count are ignored
// without a message. A bad updater count only reports corruption and reads on.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedTextTest,
    ::testing::Values(
        DamagedCase{"Empty", "", {kLoadFailed}, {}, 0},
        DamagedCase{"CountNotDecimal",
                    "1.2\0"
                    "x\0"
                    "0\0"
                    "\0"
                    "\0"s,
                    {kLoadFailed},
                    {},
                    0},
        DamagedCase{"SignedCount",
                    "1.2\0"
                    "-1\0"
                    "0\0"
                    "\0"
                    "\0"s,
                    {kLoadFailed},
                    {},
                    0},
        DamagedCase{"CountAboveCapacity",
                    "1.2\0"
                    "5001\0"
                    "0\0"
                    "\0"
                    "\0"s,
                    {kLoadFailed},
                    {},
                    0},
        DamagedCase{"FewerRecordsThanCounted", kHead + kRecordA, {kLoadFailed}, {"A", ""}, 0},
        DamagedCase{"MoreRecordsThanCounted", kHead + kRecordA + kRecordA + kRecordA, {}, {"A", "A"}, 0},
        DamagedCase{"CutInsideARecord", kHead + kRecordA + "B\0b"s, {kLoadFailed}, {"A", "B"}, 0},
        DamagedCase{"ImpossibleDay",
                    kHead + kRecordA +
                        "B\0b\0t\0l\0"
                        "2003\x01"
                        "2\x01"
                        "29\x01\0"s,
                    {kLoadFailed},
                    {"A", "B"},
                    0},
        DamagedCase{"DateWithoutPartEnd",
                    kHead + kRecordA +
                        "B\0b\0t\0l\0"
                        "2003\x01"
                        "2\x01"
                        "2\0"s,
                    {kLoadFailed},
                    {"A", "B"},
                    0},
        DamagedCase{"DateWithTrailingBytes",
                    kHead + kRecordA +
                        "B\0b\0t\0l\0"
                        "2003\x01"
                        "2\x01"
                        "2\x01x\0"s,
                    {kLoadFailed},
                    {"A", "B"},
                    0},
        DamagedCase{"DateNotDecimal",
                    kHead + kRecordA +
                        "B\0b\0t\0l\0"
                        "2oo3\x01"
                        "2\x01"
                        "2\x01\0"s,
                    {kLoadFailed},
                    {"A", "B"},
                    0},
        DamagedCase{"UpdaterCountNotDecimal",
                    "1.2\0"
                    "1\0"
                    "x\0"
                    "\0"
                    "\0"s +
                        kRecordA,
                    {kCorrupted},
                    {"A"},
                    0},
        DamagedCase{"UpdatersCutShort",
                    "1.2\0"
                    "0\0"
                    "3\0"
                    "a@b\0"s,
                    {kCorrupted, kLoadFailed},
                    {},
                    1},
        DamagedCase{"UpdatersAboveCapacity",
                    "1.2\0"
                    "0\0"
                    "51\0"s +
                        std::string(51 * 2, '\0'),
                    {kLoadFailed},
                    {},
                    0}),
    [](const auto& info) { return std::string(info.param.label); });

// With the count at 2, "a@b" and "s" fill the updater list. The text then ends before the finish
// script, so the load fails yet keeps both entries.
TEST_F(DataFileTest, UpdaterCountTooLargeTakesTheScriptsAsEntries) {
  const std::string text =
      "1.2\0"
      "0\0"
      "2\0"
      "a@b\0"
      "s\0"
      "f\0"s;
  EXPECT_EQ(ReadDataText(text, DataLayout::kCurrent, db, host), LoadOutcome::kFailed);
  // "s" was taken as the second updater, "f" as the start script, and the finish script is missing.
  EXPECT_EQ(db.Updaters().Count(), 2);
  EXPECT_EQ(host.updaterEntry, 1);
  EXPECT_EQ(host.startScript, "f");
  EXPECT_FALSE(host.finishScript.has_value());
}

// Loading clears the earlier records, updaters and version. With no updaters, no updater entry is
// passed to the host.
TEST_F(DataFileTest, LoadReplacesEverythingOfTheEarlierFile) {
  AddRecord("a", Day(2000, 1, 1));
  AddRecord("b", Day(2000, 1, 1));
  AddRecord("c", Day(2000, 1, 1));
  db.Updaters().SetItem(db.AddUpdater(), "x@y");
  db.SetVersion("old");
  const std::string text =
      "new\0"
      "1\0"
      "0\0"
      "\0"
      "\0"
      "d\0\0\0\0"
      "1999\x01"
      "1\x01"
      "1\x01\0"s;
  EXPECT_EQ(ReadDataText(text, DataLayout::kCurrent, db, host), LoadOutcome::kLoaded);
  EXPECT_EQ(db.Version(), "new");
  EXPECT_THAT(Names(db), ElementsAre("d"));
  EXPECT_EQ(db.Updaters().Count(), 0);
  EXPECT_FALSE(host.updaterEntry.has_value());
}

// No record gives a latest date, so no criterion is sent. The start script still runs once.
TEST_F(DataFileTest, NoRecordsLeaveTheDateCriterionAlone) {
  EXPECT_EQ(ReadDataText("1\0"
                         "0\0"
                         "0\0"
                         "\0"
                         "\0"s,
                         DataLayout::kCurrent, db, host),
            LoadOutcome::kLoaded);
  EXPECT_FALSE(host.dateCriterion.has_value());
  EXPECT_EQ(host.startScriptRuns, 1);
}

// Records read before the start script fails are kept, yet the outcome is a failure with the usual
// message.
TEST_F(DataFileTest, FailingStartScriptIsReportedAsALoadFailure) {
  host.startScriptFails = true;
  EXPECT_EQ(ReadDataText(kHead + kRecordA + kRecordA, DataLayout::kCurrent, db, host), LoadOutcome::kFailed);
  EXPECT_THAT(host.messages, ElementsAre(kLoadFailed));
  EXPECT_THAT(Names(db), ElementsAre("A", "A"));
}

// An absent file is a separate outcome from a failure, with no message, and the catalogue keeps
// its records.
TEST_F(DataFileTest, MissingFileChangesNothing) {
  AddRecord("kept", 0);
  EXPECT_EQ(db.LoadFromFile(dir.File("absent.lmo"), host), LoadOutcome::kNoFile);
  EXPECT_THAT(host.messages, IsEmpty());
  EXPECT_THAT(Names(db), ElementsAre("kept"));
}

TEST_F(DataFileTest, UnreadableOrUndecodableFilesAreLoadFailures) {
  AddRecord("kept", 0);
  const std::string damaged = dir.File("damaged.lmo");
  common::SaveTextFile("\x05\0\0\0\xff\xff\xff\xff\xff\xff"s, damaged);
  const std::string empty = dir.File("empty.lmo");
  common::SaveTextFile("", empty);
  std::filesystem::create_directory(dir.File("folder.lmo"));
  // Undecodable bytes, an empty file and a directory must each give one load failure message and
  // leave "kept" in place.
  for (const std::string& path : {damaged, empty, dir.File("folder.lmo")}) {
    host.messages.clear();
    EXPECT_EQ(db.LoadFromFile(path, host), LoadOutcome::kFailed) << path;
    EXPECT_THAT(host.messages, ElementsAre(kLoadFailed)) << path;
  }
  EXPECT_THAT(Names(db), ElementsAre("kept"));
}

// A packed file cut short keeps the records its intact part holds, the record being read counted.
TEST_F(DataFileTest, TruncatedFileKeepsTheRecordsBeforeTheCut) {
  // Sixty records make the packed file long enough that cutting it to three quarters lands partway
  // through the records.
  for (int n = 1; n <= 60; ++n) AddRecord("record " + std::to_string(n), Day(2004, 3, 5));
  const std::string path = dir.File("data.lmo");
  ASSERT_TRUE(db.SaveToFile(path, {}));
  const std::string packed = common::LoadTextFile(path);
  common::SaveTextFile(packed.substr(0, packed.size() * 3 / 4), path);

  TDBClass loaded{host};
  EXPECT_EQ(loaded.LoadFromFile(path, host), LoadOutcome::kFailed);
  EXPECT_THAT(host.messages, ElementsAre(kLoadFailed));
  EXPECT_THAT(host.reasons, ElementsAre(::testing::HasSubstr("Packed text is damaged: it ends after ")));
  ASSERT_GT(loaded.Count(), 30);
  ASSERT_LT(loaded.Count(), 60);
  // Every record but the last must match the saved one exactly. The last may be cut, so it is
  // compared as a prefix below.
  for (int n = 1; n < loaded.Count(); ++n) EXPECT_EQ(loaded.Item(n).Name, db.Item(n).Name) << n;
  EXPECT_EQ(db.Item(loaded.Count()).Name.rfind(loaded.Item(loaded.Count()).Name, 0), 0u)
      << "the record being read holds a true beginning of its fields";
}

// The stream ends with the text, so a length one byte too large still loads everything.
TEST_F(DataFileTest, LengthOneByteTooLargeLoads) {
  AddRecord("only", Day(2004, 3, 5));
  const std::string path = dir.File("data.lmo");
  ASSERT_TRUE(db.SaveToFile(path, {}));
  std::string packed = common::LoadTextFile(path);
  // Raises the file's first byte by one.
  packed[0] = static_cast<char>(packed[0] + 1);
  common::SaveTextFile(packed, path);
  TDBClass loaded{host};
  EXPECT_EQ(loaded.LoadFromFile(path, host), LoadOutcome::kLoaded);
  EXPECT_THAT(host.messages, IsEmpty());
  EXPECT_THAT(Names(loaded), ElementsAre("only"));
}

TEST_F(DataFileTest, FailuresComeWithTheirReasons) {
  AddRecord("a", Day(2004, 3, 5));
  // A zero byte inside a field would end it early on reading, so saving refuses it.
  db.Item(1).Link = "x\0y"s;
  EXPECT_FALSE(db.SaveToFile(dir.File("data.lmo"), {}));
  EXPECT_THAT(host.reasons, ElementsAre("record 1, link holds the byte 0, which ends a field"));
  host.reasons.clear();
  EXPECT_EQ(ReadDataText(kHead + kRecordA +
                             "B\0b\0t\0l\0"
                             "2003\x01"
                             "2\x01"
                             "29\x01\0"s,
                         DataLayout::kCurrent, db, host),
            LoadOutcome::kFailed);
  EXPECT_THAT(host.reasons, ElementsAre("record 2, date: not a calendar day"));
}

// The file holding one good record is the baseline; each failed save below must leave it byte for
// byte.
TEST_F(DataFileTest, SaveThatCannotBeReadBackKeepsThePreviousFile) {
  const std::string path = dir.File("data.lmo");
  AddRecord("good", Day(2004, 3, 5));
  ASSERT_TRUE(db.SaveToFile(path, {}));
  const std::string before = common::LoadTextFile(path);

  struct Damage {
    const char* label;
    void (*apply)(TDBClass&);
  };
  const Damage damages[] = {
      {"zero byte in a field", [](TDBClass& d) { d.Item(1).Comment = "a\0b"s; }},
      {"date before year 1", [](TDBClass& d) { d.Item(1).Date = -700000; }},
      {"date after year 9999", [](TDBClass& d) { d.Item(1).Date = 3e6; }},
      // Decoding rounds to the millisecond, which carries this last moment of 9999 into the year 10000.
      {"date rounding into year 10000", [](TDBClass& d) { d.Item(1).Date = Day(9999, 12, 31) + 1 - 1e-9; }},
  };
  for (const Damage& damage : damages) {
    // A fresh catalogue per damage keeps one damage from carrying into the next case.
    TDBClass copy{host};
    copy.Item(copy.AddItem("good", "", "", "")).Date = 0;
    damage.apply(copy);
    host.messages.clear();
    EXPECT_FALSE(copy.SaveToFile(path, {})) << damage.label;
    EXPECT_FALSE(copy.SaveUnpacked(path, {})) << damage.label;
    EXPECT_THAT(host.messages, ElementsAre(kSaveFailed, kSaveFailed)) << damage.label;
    EXPECT_EQ(common::LoadTextFile(path), before) << damage.label;
  }
  host.messages.clear();
  // A save into a folder that does not exist fails with the save message.
  EXPECT_FALSE(db.SaveToFile(dir.File("no/such/folder/data.lmo"), {}));
  EXPECT_THAT(host.messages, ElementsAre(kSaveFailed));
  // A zero byte in a script is refused like one in a field, and the previous file stays.
  EXPECT_FALSE(db.SaveToFile(path, {"zero\0byte"s, ""}));
  EXPECT_EQ(common::LoadTextFile(path), before);
}

}  // namespace
}  // namespace catalogue
