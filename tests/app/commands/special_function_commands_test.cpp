#include "commands_fixture.h"

namespace app::testing {
namespace {

class SpecialFunctionCommands : public CommandsTest {
 protected:
  std::vector<std::string> Links() const {
    std::vector<std::string> links;
    for (int n = 1; n <= state_.db.Count(); ++n) links.push_back(state_.db.Item(n).Link);
    return links;
  }
  static std::vector<int> Numbers(const RecordChanges& changes) {
    std::vector<int> numbers;
    for (const RecordChange& change : changes) numbers.push_back(change.number);
    return numbers;
  }
};

// The day is read when the button is pressed: a midnight between setting up and pressing counts.
TEST_F(SpecialFunctionCommands, TheDatesComeFromTheDayOfThePress) {
  AddRecord("never", "game", "", 0);
  AddRecord("edge", "game", "", kDay - 10000);
  AddRecord("recent", "game", "", kDay - 3);
  today_ = kDay + 1;
  const RecordChanges invalid = commands_.MarkInvalidWithToday();
  EXPECT_EQ(Numbers(invalid), (std::vector<int>{1, 2})) << "10000 days old at set-up, 10001 at the press";
  EXPECT_EQ(state_.db.Item(1).Date, kDay);
  EXPECT_EQ(state_.db.Item(2).Date, kDay);
  EXPECT_EQ(state_.db.Item(3).Date, kDay - 3);
  EXPECT_EQ(invalid[1].before.Date, kDay - 10000);
  EXPECT_EQ(dialogs_.Texts(), QStringList{"Successfully validated invalids with today date."});

  today_ = kDay + 2;
  const RecordChanges marked = commands_.MarkWithDate();
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(state_.db.Item(n).Date, kDay + 1) << n;
  EXPECT_EQ(Numbers(marked), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(dialogs_.messages.back().text, "Successfully replaced.");
  EXPECT_EQ(dialogs_.messages.back().kind, MessageKind::Plain);

  EXPECT_TRUE(commands_.MarkWithDate().empty()) << "records already dated yesterday do not change";
}

TEST_F(SpecialFunctionCommands, MarkInvalidLeavesExactlyTenThousandDays) {
  AddRecord("edge", "game", "", kDay - 10000);
  AddRecord("past", "game", "", kDay - 10000.5);
  const RecordChanges changes = commands_.MarkInvalidWithToday();
  EXPECT_EQ(Numbers(changes), std::vector<int>{2});
  EXPECT_EQ(state_.db.Item(1).Date, kDay - 10000);
}

TEST_F(SpecialFunctionCommands, RepairLinksPrefixesWhatDoesNotStartWithHttp) {
  for (const char* link : {"abc/", "HTTP://Host/Path", "", "http:/", "https://secure/", "http://ok/"})
    AddRecord("r", "game", link, kDay);
  const RecordChanges changes = commands_.RepairLinks();
  EXPECT_EQ(Links(), (std::vector<std::string>{"http://abc/", "HTTP://Host/Path", "http://", "http://http:/",
                                               "http://https://secure/", "http://ok/"}));
  EXPECT_EQ(Numbers(changes), (std::vector<int>{1, 3, 4, 5}));
  EXPECT_EQ(changes[0].before.Link, "abc/");
  EXPECT_EQ(changes[0].after.Link, "http://abc/");
  EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(SpecialFunctionCommands, LowercaseAndTrailingSlashRewriteLinks) {
  for (const char* link : {"HTTP://Host/Path", "", "http://x/", "\xC3\x89T\xC3\x89"})
    AddRecord("r", "game", link, kDay);
  EXPECT_EQ(Numbers(commands_.LowercaseAllLinks()), (std::vector<int>{1, 4}));
  EXPECT_EQ(Links(), (std::vector<std::string>{"http://host/path", "", "http://x/", "\xC3\x89t\xC3\x89"}));
  EXPECT_EQ(Numbers(commands_.AppendTrailingSlash()), (std::vector<int>{1, 4}));
  EXPECT_EQ(Links(), (std::vector<std::string>{"http://host/path/", "", "http://x/", "\xC3\x89t\xC3\x89/"}));
  ASSERT_EQ(dialogs_.messages.size(), 2u);
  for (const auto& shown : dialogs_.messages) {
    EXPECT_EQ(shown.kind, MessageKind::Information);
    EXPECT_EQ(shown.text, "Operation successfull.");
  }
}

TEST_F(SpecialFunctionCommands, DeleteSearchContentDeletesExactlyTheListedRecords) {
  Records({"A", "B", "C", "D", "E", "F"});
  const std::vector<NumberedRecord> deleted = commands_.DeleteSearchContent({2, 5, 3});
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "D", "F"}));
  ASSERT_EQ(deleted.size(), 3u);
  EXPECT_EQ(deleted[0].number, 5);
  EXPECT_EQ(deleted[0].item.Name, "E");
  EXPECT_EQ(deleted[1].number, 3);
  EXPECT_EQ(deleted[1].item.Name, "C");
  EXPECT_EQ(deleted[2].number, 2);
  EXPECT_EQ(deleted[2].item.Name, "B");
  EXPECT_EQ(dialogs_.Texts(), QStringList{"All desired items are successfully deleted."});
  EXPECT_EQ(dialogs_.messages.back().kind, MessageKind::Information);
}

TEST_F(SpecialFunctionCommands, DeleteSearchContentWithAStaleListDeletesWhatIsStillThere) {
  Records({"A", "B"});
  EXPECT_EQ(commands_.DeleteSearchContent({7, 1}).size(), 1u);
  EXPECT_EQ(Names(), std::vector<std::string>{"B"});
  EXPECT_EQ(dialogs_.Texts(), QStringList{"All desired items are successfully deleted."});
}

}  // namespace
}  // namespace app::testing
