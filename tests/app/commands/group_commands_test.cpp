/*
 * Tests the group listing commands. ReadGroupListing turns a text listing into name and comment
 * pairs, and TypeForAnswer maps a one-letter answer to a record type. CreateGroup writes the
 * listing file and then asks for the group address. ProcessGroup reads that file back and adds one
 * record per pair, using the stored address. The fixture's scripted dialogs record every message
 * and question and answer questions from a queue, so each test checks both the catalogue and the
 * exact conversation.
 */
#include "commands_fixture.h"

#include "app/commands/group_listing.h"
#include "catalogue/message_sink.h"
#include "common/text_file.h"

namespace app::testing {
namespace {

using GroupCommands = CommandsTest;

TEST(GroupListing, LinesPairUpIntoTrimmedNamesAndComments) {
  // Lines end at "\r\n", "\n" or a lone "\r" and pair up as name then comment. One leading tab
  // goes and the text is trimmed. A tab later in the line ends what is kept, which is how
  // "January" is lost.
  const std::vector<GroupEntry> entries =
      ReadGroupListing("\t Setup.exe \r\n\tsize 3 MB\tJanuary\r\n\t\tTwice tabbed\n comment \rLast");
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].name, "Setup.exe");
  EXPECT_EQ(entries[0].comment, "size 3 MB");
  EXPECT_EQ(entries[1].name, "Twice tabbed") << "one tab goes, the other is trimmed as a control character";
  EXPECT_EQ(entries[1].comment, "comment");
  EXPECT_EQ(entries[2].name, "Last");
  EXPECT_EQ(entries[2].comment, "") << "three lines give two pairs and a name without its comment";
  EXPECT_TRUE(ReadGroupListing("").empty());
}

TEST(GroupListing, TheTypeAnswerIsExact) {
  const struct {
    const char* answer;
    const char* typ;
  } cases[] = {{"p", "program"}, {"b", "book"},  {"t", "theme"}, {"P", "game"},
               {"", "game"},     {"pp", "game"}, {" p", "game"}};
  // Only the exact lowercase letters map to a type; a capital, an empty answer, a longer answer
  // and a leading space all fall back to "game".
  for (const auto& c : cases) EXPECT_EQ(TypeForAnswer(c.answer), c.typ) << '"' << c.answer << '"';
}

TEST_F(GroupCommands, CreateGroupWritesTheBytesThenAsksForTheAddress) {
  dialogs_.inputAnswers = {QStringLiteral("http://g.example/group/x/")};
  // The listing is written byte for byte, including bytes that are not valid text, before the
  // address question is put.
  commands_.CreateGroup("\tSetup.exe\nCaf\xC3\xA9 \xFF\n");
  EXPECT_EQ(common::ReadWholeFile(state_.paths.groupListingFile), "\tSetup.exe\nCaf\xC3\xA9 \xFF\n");
  EXPECT_EQ(dialogs_.Texts(), QStringList{"Successfully created lnk file."});
  EXPECT_EQ(dialogs_.messages[0].kind, MessageKind::Plain);
  ASSERT_EQ(dialogs_.inputs.size(), 1u);
  EXPECT_EQ(dialogs_.inputs[0].caption, "Enter valid group url...");
  EXPECT_EQ(dialogs_.inputs[0].prompt, "Enter full address here:");
  // No address is stored yet, so the first question starts empty.
  EXPECT_EQ(dialogs_.inputs[0].preset, "");
  EXPECT_EQ(state_.groupAddress, "http://g.example/group/x/");

  // A nullopt answer stands for Cancel. This second question is preset with the address the first
  // call stored.
  dialogs_.inputAnswers = {std::nullopt};
  commands_.CreateGroup("again");
  EXPECT_EQ(dialogs_.inputs[1].preset, "http://g.example/group/x/");
  EXPECT_EQ(state_.groupAddress, "http://g.example/group/x/") << "Cancel keeps the address";
}

TEST_F(GroupCommands, CreateGroupWithNothingOrNowhereToWriteAsksNothing) {
  // Empty text returns before writing the file or showing anything.
  commands_.CreateGroup("");
  EXPECT_TRUE(dialogs_.messages.empty());
  EXPECT_FALSE(QFile::exists(QString::fromStdString(state_.paths.groupListingFile)));

  // The folder "missing" is never created, so the write fails with an error and the address
  // question is never put.
  state_.paths.groupListingFile = Path("missing/temp.lnk");
  state_.groupAddress = "http://g.example/group/x/";
  commands_.CreateGroup("listing");
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].kind, MessageKind::Error);
  EXPECT_FALSE(dialogs_.messages[0].text.isEmpty());
  EXPECT_TRUE(dialogs_.inputs.empty());
  EXPECT_EQ(state_.groupAddress, "http://g.example/group/x/");
}

// The panel shows each new record while the user answers the questions about the next pair.
TEST_F(GroupCommands, ProcessGroupShowsEachRecordBeforeTheNextPairIsAsked) {
  Records({"A"});
  state_.groupAddress = "http://g.example/group/x/";
  // The blank fourth line makes the second pair ("skipped", "") and the last pair ("Two",
  // "two's").
  common::ReplaceFile("One\none's\nskipped\n\nTwo\ntwo's\n", state_.paths.groupListingFile);
  dialogs_.inputAnswers = {std::nullopt, std::nullopt, std::nullopt,  // One
                           QString("")};                              // skipped: blank name
  std::vector<std::pair<int, std::size_t>> shown;  // record number, questions asked by then
  const std::vector<NumberedRecord> added =
      commands_.ProcessGroup([&](int n) { shown.emplace_back(n, dialogs_.inputs.size()); });
  // Each added pair takes three questions and the blank-named pair only one. So record 2 is shown
  // after 3 questions and record 3 after 3 + 1 + 3 = 7.
  EXPECT_EQ(shown, (std::vector<std::pair<int, std::size_t>>{{2, 3}, {3, 7}}));
  ASSERT_EQ(added.size(), 2u);
  EXPECT_EQ(added[1].number, 3);
  EXPECT_EQ(added[1].item.Name, "Two");
  EXPECT_EQ(added[1].item.Comment, "two's");
  EXPECT_EQ(added[1].item.Typ, "program");
  EXPECT_EQ(added[1].item.Link, "http://g.example/group/x/");
  // The returned copy matches the stored record, and current moves to the last record added.
  EXPECT_TRUE(SameRecord(added[1].item, state_.db.Item(3)));
  EXPECT_EQ(Names(), (std::vector<std::string>{"A", "One", "Two"}));
  EXPECT_EQ(state_.current, 3);
}

TEST_F(GroupCommands, ProcessGroupNeedsTheListingThenTheAddress) {
  Records({"A"});
  // With no listing file yet, an error is shown, the result is empty and the callback must never
  // run.
  EXPECT_TRUE(commands_.ProcessGroup([](int) { FAIL() << "nothing to show"; }).empty());
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].kind, MessageKind::Error);
  EXPECT_FALSE(dialogs_.messages[0].text.isEmpty());

  // With a listing but an empty address, a warning comes before any question is asked.
  common::ReplaceFile("name\ncomment\n", state_.paths.groupListingFile);
  EXPECT_TRUE(commands_.ProcessGroup([](int) { FAIL() << "nothing to show"; }).empty());
  EXPECT_EQ(dialogs_.messages.back().text, "Sorry, but you have to fill group address first.");
  EXPECT_EQ(dialogs_.messages.back().kind, MessageKind::Warning);
  EXPECT_TRUE(dialogs_.inputs.empty());
  EXPECT_EQ(Names(), std::vector<std::string>{"A"});
}

TEST_F(GroupCommands, ProcessGroupStopsWhenTheCatalogueIsFull) {
  // kCapacity - 1 records leave room for exactly one more.
  for (int i = 1; i < catalogue::TDBClass::kCapacity; ++i) state_.db.AddItem("r", "", "game", "");
  state_.groupAddress = "http://g.example/group/x/";
  common::ReplaceFile("One\n\nTwo\n\nThree\n\n", state_.paths.groupListingFile);
  const std::vector<NumberedRecord> added = commands_.ProcessGroup([](int) {});
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0].number, catalogue::TDBClass::kCapacity);
  // The first pair fills the last slot after 3 questions. The second pair is asked its 3 questions
  // and then fails to add, so 6 questions and one failure message are recorded and the loop stops
  // before the third pair.
  EXPECT_EQ(dialogs_.inputs.size(), 6u) << "the third pair is not asked about";
  EXPECT_EQ(dialogs_.Texts(), QStringList{catalogue::kAddFailedMessage});
  EXPECT_EQ(state_.current, catalogue::TDBClass::kCapacity);
}

}  // namespace
}  // namespace app::testing
