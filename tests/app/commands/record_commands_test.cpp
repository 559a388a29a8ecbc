/*
 * Tests the record commands. Add, Delete, Apply and the updater commands change the fixture's
 * catalogue and return what changed, while the scripted dialogs answer confirmations and collect
 * messages. Each test checks the returned value, the stored records, the current number and the
 * messages shown.
 */
#include "commands_fixture.h"

#include "catalogue/message_sink.h"

namespace app::testing {
namespace {

using RecordCommands = CommandsTest;

TEST_F(RecordCommands, AddToAnEmptyCatalogueMakesABlankGameOnTheGroupSite) {
  state_.settings.addresses.groupSite = "https://groups.example.net";
  const auto added = commands_.Add();
  ASSERT_TRUE(added);
  EXPECT_EQ(added->number, 1);
  EXPECT_EQ(added->item.Name, "blank");
  EXPECT_EQ(added->item.Comment, "");
  EXPECT_EQ(added->item.Typ, "game");
  EXPECT_EQ(added->item.Link, "https://groups.example.net/group/");
  EXPECT_TRUE(SameRecord(added->item, state_.db.Item(1)));
  EXPECT_EQ(state_.current, 1);
}

TEST_F(RecordCommands, AddCopiesTheLastRecordsTypeAndLinkAndMakesTheRecordCurrent) {
  Records({"A", "B"});
  state_.db.Item(2).Typ = "program";
  const auto added = commands_.Add();
  ASSERT_TRUE(added);
  EXPECT_EQ(added->number, 3);
  EXPECT_EQ(state_.db.Item(3).Name, "");
  EXPECT_EQ(state_.db.Item(3).Comment, "");
  EXPECT_EQ(state_.db.Item(3).Typ, "program");
  EXPECT_EQ(state_.db.Item(3).Link, "http://host/B");
  EXPECT_EQ(state_.current, 3);
}

TEST_F(RecordCommands, AddToAFullCatalogueChangesNothing) {
  // The catalogue is filled to kCapacity, so Add must change neither the count nor current and
  // must show the add-failed message.
  for (int i = 0; i < catalogue::TDBClass::kCapacity; ++i) state_.db.AddItem("r", "", "game", "");
  state_.current = 7;
  EXPECT_FALSE(commands_.Add());
  EXPECT_EQ(state_.db.Count(), catalogue::TDBClass::kCapacity);
  EXPECT_EQ(state_.current, 7);
  EXPECT_EQ(dialogs_.Texts(), QStringList{catalogue::kAddFailedMessage});
}

TEST_F(RecordCommands, DeleteTakesOutTheRecordAndLeavesTheCurrentNumber) {
  Records({"A", "B", "C"});
  state_.current = 2;
  // No answer is queued, so the confirmation counts as No.
  EXPECT_FALSE(commands_.Delete(2)) << "No keeps it";
  // The question gives the number, the count and the name.
  EXPECT_EQ(dialogs_.Texts(), QStringList{"Delete record 2 of 3, \"B\"?"});
  dialogs_.yesNo = {true};
  const auto deleted = commands_.Delete(2);
  ASSERT_TRUE(deleted);
  EXPECT_EQ(deleted->number, 2);
  EXPECT_EQ(deleted->item.Name, "B");
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "C"}));
  // The current number stays 2, which now names "C".
  EXPECT_EQ(state_.current, 2);
  // 0, a negative number and one past the count all return empty before any question is asked.
  for (int outside : {0, -1, 3}) {
    EXPECT_FALSE(commands_.Delete(outside)) << outside;
    EXPECT_EQ(state_.db.Count(), 2) << outside;
  }
  // The two messages are the two questions about record 2.
  EXPECT_EQ(dialogs_.messages.size(), 2u) << "nothing asked about a number outside";
}

TEST_F(RecordCommands, ApplyStoresTheFiveFieldsAndTheVersion) {
  Records({"A", "B"});
  state_.db.SetVersion("1.0");
  const catalogue::TDBItem before = state_.db.Item(2);
  // A name with non-ASCII bytes and a comment with "\r\n" are stored exactly as given.
  const RecordPanelValues values{"Nov\xC3\xBD",       "book",  "line 1\r\nline 2",
                                 "http://elsewhere/", 41000.5, "3.0"};
  const PanelChange change = commands_.Apply(2, values);
  const catalogue::TDBItem& item = state_.db.Item(2);
  EXPECT_EQ(item.Name, "Nov\xC3\xBD");
  EXPECT_EQ(item.Typ, "book");
  EXPECT_EQ(item.Comment, "line 1\r\nline 2");
  EXPECT_EQ(item.Link, "http://elsewhere/");
  EXPECT_DOUBLE_EQ(item.Date, 41000.5);
  EXPECT_EQ(state_.db.Version(), "3.0");
  EXPECT_EQ(state_.db.Item(1).Name, "A");
  // change.record holds the number and copies from before and after, and the version's old and new
  // values sit beside it.
  ASSERT_TRUE(change.record);
  EXPECT_EQ(change.record->number, 2);
  EXPECT_TRUE(SameRecord(change.record->before, before));
  EXPECT_TRUE(SameRecord(change.record->after, item));
  EXPECT_EQ(change.versionBefore, "1.0");
  EXPECT_EQ(change.versionAfter, "3.0");
}

TEST_F(RecordCommands, ApplyWithoutARecordOnlyStoresTheVersion) {
  Records({"A"});
  // 0 and a number past the count give no record change, but the version is still stored.
  for (int n : {0, 2}) {
    const PanelChange change = commands_.Apply(n, {"changed", "book", "", "", 0, "v" + std::to_string(n)});
    EXPECT_FALSE(change.record) << n;
    EXPECT_EQ(Names(), std::vector<std::string>{"A"}) << n;
    EXPECT_EQ(state_.db.Version(), "v" + std::to_string(n));
  }
}

TEST_F(RecordCommands, UpdatersApplyAddAndDelete) {
  state_.db.Updaters().SetItem(state_.db.AddUpdater(), "a@x.example");
  // ApplyUpdater returns the old and new texts. 0 and 2 lie outside the one-entry list and return
  // empty.
  const auto applied = commands_.ApplyUpdater(1, "b@x.example");
  ASSERT_TRUE(applied);
  EXPECT_EQ(applied->before, "a@x.example");
  EXPECT_EQ(applied->after, "b@x.example");
  EXPECT_EQ(state_.db.Updaters().Item(1), "b@x.example");
  for (int outside : {0, 2}) EXPECT_FALSE(commands_.ApplyUpdater(outside, "c@x.example")) << outside;

  // The new updater is number 2, becomes the updater entry and starts as "@".
  EXPECT_EQ(commands_.AddUpdater(), 2);
  EXPECT_EQ(state_.updaterEntry, 2);
  EXPECT_EQ(state_.db.Updaters().Item(2), "@");

  EXPECT_EQ(commands_.DeleteUpdater(1), "b@x.example");
  EXPECT_EQ(state_.db.Updaters().Count(), 1);
  // Deleting 2 when only one entry is left returns empty. None of these updater calls shows a
  // message.
  EXPECT_FALSE(commands_.DeleteUpdater(2));
  EXPECT_EQ(state_.db.Updaters().Count(), 1);
  EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(RecordCommands, AddUpdaterToAFullListKeepsTheEntry) {
  while (state_.db.Updaters().Count() < catalogue::TUpdaters::kCapacity) state_.db.AddUpdater();
  state_.updaterEntry = 3;
  // On a full list AddUpdater returns 0 and updaterEntry keeps its 3.
  EXPECT_EQ(commands_.AddUpdater(), 0);
  EXPECT_EQ(state_.updaterEntry, 3);
  EXPECT_EQ(dialogs_.Texts(), QStringList{catalogue::kAddFailedMessage});
}

}  // namespace
}  // namespace app::testing
