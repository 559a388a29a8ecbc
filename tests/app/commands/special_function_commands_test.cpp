/*
 * Tests the bulk special functions: dating records, repairing, lowercasing and slashing links,
 * deleting a result list and using moved addresses. Each command counts the records it would
 * change, and asks once with that count when there are any. It then changes them as one undo step,
 * reports the count and returns the changes record by record. The fixture answers Yes to questions
 * left unscripted, and its helpers list the links and the changed numbers.
 */
#include "commands_fixture.h"

namespace app::testing {
namespace {

class SpecialFunctionCommands : public CommandsTest {
 protected:
  // With this set, a confirmation with no queued answer counts as Yes.
  SpecialFunctionCommands() { dialogs_.yesWhenEmpty = true; }
  std::vector<std::string> Links() const {
    std::vector<std::string> links;
    for (int n = 1; n <= state_.db.Count(); ++n) links.push_back(state_.db.Item(n).Link);
    return links;
  }
  // The record numbers of the changes, in the order the command returned them.
  static std::vector<int> Numbers(const RecordChanges& changes) {
    std::vector<int> numbers;
    for (const RecordChange& change : changes) numbers.push_back(change.number);
    return numbers;
  }
};

// The day is read when the button is pressed: a midnight between setting up and pressing counts.
TEST_F(SpecialFunctionCommands, TheDatesComeFromTheDayOfThePress) {
  // "never" has date 0, "edge" is 10000 days before kDay and "recent" is 3 days before it.
  AddRecord("never", "game", "", 0);
  AddRecord("edge", "game", "", kDay - 10000);
  AddRecord("recent", "game", "", kDay - 3);
  // Moving today_ after set-up stands for a midnight passing; the commands must read the day at
  // the press.
  today_ = kDay + 1;
  // With today_ at kDay + 1, records 1 and 2 get kDay, one day before today_, and "recent" stays.
  const RecordChanges invalid = commands_.MarkInvalidWithToday();
  EXPECT_EQ(Numbers(invalid), (std::vector<int>{1, 2})) << "10000 days old at set-up, 10001 at the press";
  EXPECT_EQ(state_.db.Item(1).Date, kDay);
  EXPECT_EQ(state_.db.Item(2).Date, kDay);
  EXPECT_EQ(state_.db.Item(3).Date, kDay - 3);
  EXPECT_EQ(invalid[1].before.Date, kDay - 10000);
  EXPECT_EQ(dialogs_.Texts(),
            (QStringList{"\"Mark invalid with today\" will change 2 records of 3. Go on?",
                         "Successfully validated invalids with today date.\n2 records changed."}));

  // A day later, MarkWithDate sets every record to kDay + 1, again one day before today_.
  today_ = kDay + 2;
  const RecordChanges marked = commands_.MarkWithDate();
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(state_.db.Item(n).Date, kDay + 1) << n;
  EXPECT_EQ(Numbers(marked), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(dialogs_.messages.back().text, "Successfully replaced.\n3 records changed.");
  EXPECT_EQ(dialogs_.messages.back().kind, MessageKind::Plain);

  // A second MarkWithDate on the same day finds every date already equal and changes nothing.
  EXPECT_TRUE(commands_.MarkWithDate().empty()) << "records already dated yesterday do not change";
}

TEST_F(SpecialFunctionCommands, MarkInvalidLeavesExactlyTenThousandDays) {
  // Exactly 10000 days before kDay is kept and half a day older is changed, with today_ as the
  // fixture sets it.
  AddRecord("edge", "game", "", kDay - 10000);
  AddRecord("past", "game", "", kDay - 10000.5);
  const RecordChanges changes = commands_.MarkInvalidWithToday();
  EXPECT_EQ(Numbers(changes), std::vector<int>{2});
  EXPECT_EQ(state_.db.Item(1).Date, kDay - 10000);
}

// Links with a scheme stay whole; the rest get "http://".
TEST_F(SpecialFunctionCommands, RepairLinksPrefixesOnlyLinksWithoutAScheme) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"abc/", "http://abc/"},
      {"HTTP://Host/Path", "HTTP://Host/Path"},
      {"", "http://"},
      {"http:/", "http://http:/"},
      {"https://secure/", "https://secure/"},
      {"ftp://files.example/x", "ftp://files.example/x"},
      {"svn+ssh://host/repo", "svn+ssh://host/repo"},
      {"MAILTO:me@example.org", "MAILTO:me@example.org"},
      {"1abc://x", "http://1abc://x"},
      {"://x", "http://://x"},
      {"a b://x", "http://a b://x"},
      {"host/path?u=http://x", "http://host/path?u=http://x"},
  };
  // Records are numbered from 1 in case order, so seven changes come out as 1, 3, 4 and 9 to 12.
  for (const auto& [link, repaired] : cases) AddRecord("r", "game", link, kDay);
  const RecordChanges changes = commands_.RepairLinks();
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(Links()[i], cases[i].second) << cases[i].first;
  EXPECT_EQ(Numbers(changes), (std::vector<int>{1, 3, 4, 9, 10, 11, 12}));
  EXPECT_EQ(changes[0].before.Link, "abc/");
  EXPECT_EQ(changes[0].after.Link, "http://abc/");
  EXPECT_EQ(dialogs_.Told(), QStringList{"7 records changed."});
}

TEST_F(SpecialFunctionCommands, BulkChangesAskWithTheirCountAndNoChangesNothing) {
  Records({"a", "b"});
  AddRecord("secure", "game", "https://x/", kDay);
  // With the default turned off, the question is answered No.
  dialogs_.yesWhenEmpty = false;
  // Nothing needs lowercasing, so no question is asked and only the report is shown.
  EXPECT_TRUE(commands_.LowercaseAllLinks().empty()) << "nothing to change, nothing asked";
  EXPECT_EQ(dialogs_.Texts(), QStringList{"Operation successfull.\nNo record changed."});
  dialogs_.messages.clear();
  EXPECT_TRUE(commands_.AppendTrailingSlash().empty());
  // The question counts 2 of 3 records; answering No leaves the links and the history untouched.
  EXPECT_EQ(dialogs_.Texts(), QStringList{"\"Trailing /\" will change 2 records of 3. Go on?"});
  EXPECT_EQ(Links()[0], "http://host/a") << "No keeps the links";
  EXPECT_FALSE(commands_.History().Stack().canUndo());
}

TEST_F(SpecialFunctionCommands, LowercaseAndTrailingSlashRewriteLinks) {
  // Link 1 has upper-case letters and link 2 is empty. Link 3 is lowercase with a slash, and link
  // 4 mixes non-ASCII bytes with an upper-case ASCII letter.
  for (const char* link : {"HTTP://Host/Path", "", "http://x/", "\xC3\x89T\xC3\x89"})
    AddRecord("r", "game", link, kDay);
  EXPECT_EQ(Numbers(commands_.LowercaseAllLinks()), (std::vector<int>{1, 4}));
  // Only the ASCII letter in link 4 changes; its other bytes stay as they were.
  EXPECT_EQ(Links(), (std::vector<std::string>{"http://host/path", "", "http://x/", "\xC3\x89t\xC3\x89"}));
  EXPECT_EQ(Numbers(commands_.AppendTrailingSlash()), (std::vector<int>{1, 4}));
  // The empty link gets no slash, and link 3 already ends with one.
  EXPECT_EQ(Links(), (std::vector<std::string>{"http://host/path/", "", "http://x/", "\xC3\x89t\xC3\x89/"}));
  EXPECT_EQ(dialogs_.Told(), (QStringList{"Operation successfull.\n2 records changed.",
                                          "Operation successfull.\n2 records changed."}));
  EXPECT_EQ(dialogs_.messages.back().kind, MessageKind::Information);
}

TEST_F(SpecialFunctionCommands, DeleteSearchContentDeletesExactlyTheListedRecords) {
  Records({"A", "B", "C", "D", "E", "F"});
  // The deletions come back highest number first, 5, 3, 2, so no deletion shifts a record that is
  // still to be deleted.
  const std::vector<NumberedRecord> deleted = commands_.DeleteSearchContent({2, 5, 3});
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "D", "F"}));
  ASSERT_EQ(deleted.size(), 3u);
  EXPECT_EQ(deleted[0].number, 5);
  EXPECT_EQ(deleted[0].item.Name, "E");
  EXPECT_EQ(deleted[1].number, 3);
  EXPECT_EQ(deleted[1].item.Name, "C");
  EXPECT_EQ(deleted[2].number, 2);
  EXPECT_EQ(deleted[2].item.Name, "B");
  EXPECT_EQ(dialogs_.Texts(),
            (QStringList{"Delete the 3 records listed in the result list?",
                         "All desired items are successfully deleted.\n3 records deleted."}));
  EXPECT_EQ(dialogs_.messages.back().kind, MessageKind::Information);
}

TEST_F(SpecialFunctionCommands, DeleteSearchContentWithAStaleListDeletesWhatIsStillThere) {
  Records({"A", "B"});
  // 7 is past the count and is skipped; only record 1 goes, and the report uses the singular.
  EXPECT_EQ(commands_.DeleteSearchContent({7, 1}).size(), 1u);
  EXPECT_EQ(Names(), std::vector<std::string>{"B"});
  EXPECT_EQ(dialogs_.Told(), QStringList{"All desired items are successfully deleted.\n1 record deleted."});
}

// The links a check found moved are matched by their text, so that records edited or renumbered
// since the check are neither missed nor changed by mistake; only the link changes.
TEST_F(SpecialFunctionCommands, UseNewAddressRewritesExactlyTheLinksFoundMoved) {
  // Records 1 and 3 share the moved link and record 4 differs from it only in case. Record 5's
  // link maps to itself.
  for (const char* link : {"http://old/a", "http://still/b", "http://old/a", "http://OLD/a", "http://same/"})
    AddRecord("r", "game", link, kDay);
  const MovedLinks moved = {{"http://old/a", "https://new/a"},
                            {"http://deleted/c", "https://new/c"},
                            {"http://same/", "http://same/"}};
  dialogs_.yesWhenEmpty = false;
  // The queued No declines, and nothing changes.
  dialogs_.yesNo = {false};
  EXPECT_TRUE(commands_.UseNewAddresses(moved).empty());
  EXPECT_EQ(Links()[0], "http://old/a") << "No keeps the links";

  dialogs_.messages.clear();
  dialogs_.yesNo = {true};
  const AddressChanges changes = commands_.UseNewAddresses(moved);
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[1].number, 3);
  EXPECT_EQ(changes[1].before, "http://old/a");
  EXPECT_EQ(changes[1].after, "https://new/a");
  EXPECT_EQ(Links(), (std::vector<std::string>{"https://new/a", "http://still/b", "https://new/a",
                                               "http://OLD/a", "http://same/"}));
  // The comment and date of a changed record stay as AddRecord set them.
  EXPECT_EQ(state_.db.Item(1).Comment, "about r");
  EXPECT_EQ(state_.db.Item(1).Date, kDay);
  EXPECT_EQ(dialogs_.Texts(),
            (QStringList{"\"Use new address\" will change 2 records of 5. Go on?", "2 records changed."}));
  EXPECT_EQ(dialogs_.messages.back().kind, MessageKind::Information);
  EXPECT_EQ(commands_.History().Stack().undoText(), "Use new address");

  dialogs_.messages.clear();
  // Once applied, no link matches any more, so no question is asked and only the report is shown.
  EXPECT_TRUE(commands_.UseNewAddresses(moved).empty()) << "applied already";
  EXPECT_EQ(dialogs_.Texts(), QStringList{"No record changed."});
}

}  // namespace
}  // namespace app::testing
