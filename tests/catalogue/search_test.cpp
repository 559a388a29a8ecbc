/*
 * Tests the search side of the catalogue. It covers how TTokenRing splits search text into tokens
 * and matches a text against them, and how RunSearch picks and orders records from a TDBClass
 * under a TSearchCriteria and a TSortState. It also covers the sort-text comparison and
 * column-click rules behind that order. The database tests add records through the fixture and
 * compare record numbers, so each expected list reads as record numbers in result order.
 */
#include "catalogue/search.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "catalogue/token_ring.h"
#include "recording_host.h"

namespace catalogue {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Tokens are numbered from 1, so the loop runs from 1 to Count inclusive; text that yields no
// token gives an empty vector.
std::vector<std::string> Tokens(std::string_view text) {
  TTokenRing ring;
  ring.Parse(text);
  std::vector<std::string> tokens;
  for (int i = 1; i <= ring.Count(); ++i) tokens.push_back(ring.Token(i));
  return tokens;
}

struct ParseCase {
  const char* text;
  std::vector<std::string> tokens;
};

void PrintTo(const ParseCase& c, std::ostream* os) {
  *os << ::testing::PrintToString(std::string(c.text));
}

class ParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTest, SplitsAtBlanksOutsideQuotes) {
  EXPECT_EQ(Tokens(GetParam().text), GetParam().tokens);
}

// The cases fix the edge rules: a lone blank yields one empty token, two blanks yield an empty
// token between words, yet a trailing blank adds none; an unclosed quote runs to the end; quotes
// inside a word are dropped while their blank is kept; an empty quoted pair yields nothing; a tab
// does not split.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseTest,
    ::testing::Values(ParseCase{"", {}}, ParseCase{"abc", {"abc"}}, ParseCase{"foo bar", {"foo", "bar"}},
                      ParseCase{"mato \"!matrix s\"", {"mato", "!matrix s"}}, ParseCase{" ", {""}},
                      ParseCase{"a  b", {"a", "", "b"}}, ParseCase{"a ", {"a"}},
                      ParseCase{"\"open quote x", {"open quote x"}}, ParseCase{"ab\"c d\"e", {"abc de"}},
                      ParseCase{"\"\"", {}}, ParseCase{"tab\tstays", {"tab\tstays"}}));

// Parses 600 tokens; the count stops at kCapacity and token 500 is still k500, so the earliest
// tokens are the ones kept.
TEST(TokenRingTest, KeepsTheFirst500Tokens) {
  std::string text;
  for (int i = 1; i <= 600; ++i) text += "k" + std::to_string(i) + " ";
  TTokenRing ring;
  ring.Parse(text);
  ASSERT_EQ(ring.Count(), TTokenRing::kCapacity);
  EXPECT_EQ(ring.Token(500), "k500");
}

struct MatchCase {
  const char* search;
  const char* text;
  bool caseSensitive;
  bool matches;
};

void PrintTo(const MatchCase& c, std::ostream* os) {
  *os << ::testing::PrintToString(std::string(c.search)) << " in "
      << ::testing::PrintToString(std::string(c.text)) << (c.caseSensitive ? " with case" : "");
}

class MatchesTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(MatchesTest, EveryTokenMustBeSatisfied) {
  TTokenRing ring;
  ring.Parse(GetParam().search);
  EXPECT_EQ(ring.Matches(GetParam().text, GetParam().caseSensitive), GetParam().matches);
}

// An empty search passes any text, even empty, while a lone blank passes none; '?' stands for
// exactly one byte and '*' only for itself; case folding covers ASCII alone; '!' rejects texts
// containing the rest of its token, a bare '!' passes all, and a quoted negation rejects only the
// whole phrase; tokens match in any order.
INSTANTIATE_TEST_SUITE_P(
    Cases, MatchesTest,
    ::testing::Values(
        MatchCase{"", "anything", false, true}, MatchCase{"", "", false, true},
        MatchCase{"abc", "xxabcxx", true, true}, MatchCase{"abc", "", false, false},
        MatchCase{" ", "a b", false, false}, MatchCase{"a?c", "abc", true, true},
        MatchCase{"a?c", "aXc", true, true}, MatchCase{"a?c", "a?c", true, true},
        MatchCase{"a?c", "ac", true, false}, MatchCase{"a*c", "abc", false, false},
        MatchCase{"a*c", "a*c", false, true}, MatchCase{"Abc", "ABC", false, true},
        MatchCase{"Abc", "aBc", false, true}, MatchCase{"Abc", "abc", true, false},
        MatchCase{"\xC9t\xE9", "\xE9t\xC9", false, false}, MatchCase{"\xC9t\xE9", "\xC9T\xE9", false, true},
        MatchCase{"!matrix", "the matrix", false, false}, MatchCase{"!matrix", "mato", false, true},
        MatchCase{"!", "anything", false, true}, MatchCase{"mato \"!matrix s\"", "mato matrix", false, true},
        MatchCase{"mato \"!matrix s\"", "mato matrix s", false, false},
        MatchCase{"foo bar", "foo", false, false}, MatchCase{"foo bar", "bar foo", false, true}));

class SearchTest : public ::testing::Test {
 protected:
  // AddItem's return value is the index that Item takes; the date is set afterwards and defaults
  // to 0.
  void Add(const std::string& name, const std::string& comment, const std::string& typ,
           const std::string& link, common::DateTime date = 0) {
    db.Item(db.AddItem(name, comment, typ, link)).Date = date;
  }
  // Collects each row's No, the record's number counted from 1 in order of adding.
  std::vector<int> Numbers(const TSearchCriteria& criteria) const {
    std::vector<int> numbers;
    for (const TResultRow& row : RunSearch(db, criteria, sort)) numbers.push_back(row.No);
    return numbers;
  }

  testing::RecordingHost host;
  // host is declared before db, so it is built first and exists when db takes it.
  TDBClass db{host};
  TSortState sort;
};

TEST_F(SearchTest, RowsCarryTheRecordFieldsAndNumber) {
  Add("Zed", "comment", "game", "http://z");
  Add("Abc", "other", "book", "http://a");
  // kNoColumn keeps record order, which is why rows[1] is the second record even though Abc sorts
  // before Zed.
  sort.Set(TSortState::kNoColumn, false);
  const std::vector<TResultRow> rows = RunSearch(db, TSearchCriteria{}, sort);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].Name, "Abc");
  EXPECT_EQ(rows[1].Type, "book");
  EXPECT_EQ(rows[1].Comment, "other");
  EXPECT_EQ(rows[1].Link, "http://a");
  EXPECT_EQ(rows[1].No, 2);
  // Column 1 gives the type and column 4 the record number as text.
  EXPECT_EQ(ColumnText(rows[1], 1), "book");
  EXPECT_EQ(ColumnText(rows[1], 4), "2");
}

TEST_F(SearchTest, FieldsAndOperatorDecideWhichRecordsPass) {
  Add("foo", "bar", "game", "http://foo");  // 1
  Add("foo bar", "", "program", "");        // 2
  Add("nothing", "", "foo", "bar");         // 3
  sort.Set(TSortState::kNoColumn, false);
  struct Case {
    const char* label;
    TSearchCriteria criteria;
    std::vector<int> numbers;
  };
  const auto criteria = [](const char* text, bool name, bool comment, bool typ, bool link,
                           SearchOperator op) {
    TSearchCriteria c;
    c.text = text;
    c.inName = name;
    c.inComment = comment;
    c.inTyp = typ;
    c.inLink = link;
    c.op = op;
    return c;
  };
  constexpr auto kOr = SearchOperator::kOr;
  constexpr auto kAnd = SearchOperator::kAnd;
  // Record 2 alone holds both words in one field; in name or type every record has foo; with kAnd
  // over name and link only record 1 has foo in both; with no field chosen, kOr passes nothing and
  // kAnd everything, whatever the text; !bar drops record 2, whose name contains bar.
  const Case cases[] = {
      {"defaults list all on empty text", TSearchCriteria{}, {1, 2, 3}},
      {"both words in one field", criteria("foo bar", true, true, false, false, kOr), {2}},
      {"or over fields", criteria("foo", true, false, true, false, kOr), {1, 2, 3}},
      {"and over fields", criteria("foo", true, false, false, true, kAnd), {1}},
      {"or with no field", criteria("", false, false, false, false, kOr), {}},
      {"and with no field", criteria("zzz", false, false, false, false, kAnd), {1, 2, 3}},
      {"a blank alone", criteria(" ", true, true, true, true, kOr), {}},
      {"negation", criteria("!bar", true, false, false, false, kOr), {1, 3}},
      {"link only", criteria("bar", false, false, false, true, kOr), {3}},
  };
  for (const Case& c : cases) EXPECT_EQ(Numbers(c.criteria), c.numbers) << c.label;
}

TEST_F(SearchTest, DateCriterionListsTheChosenDayAndLater) {
  common::DateTime day = 0;
  ASSERT_TRUE(common::TryEncodeDate(2004, 3, 5, day));
  Add("before", "", "", "", day - 1);
  Add("on", "", "", "", day);
  Add("after", "", "", "", day + 1);
  Add("noon before", "", "", "", day - 0.5);
  Add("evening before", "", "", "", day - 0.25);
  sort.Set(TSortState::kNoColumn, false);
  TSearchCriteria criteria;
  criteria.applyDate = true;
  // DateCriterionOnDay drops the .9 and puts 15:10:04 on the day, 54604 of 86400 seconds or about
  // 0.632, so record 4 at day - 0.5 fails and record 5 at day - 0.25 passes.
  criteria.date = DateCriterionOnDay(day + 0.9);
  EXPECT_EQ(criteria.date, day + (15 * 3600 + 10 * 60 + 4) / 86400.0);
  // The criterion's afternoon time lets a record from after 15:10:04 the day before through.
  EXPECT_THAT(Numbers(criteria), ElementsAre(2, 3, 5));
  // With applyDate off the stored date is ignored and all five records come back.
  criteria.applyDate = false;
  EXPECT_THAT(Numbers(criteria), ElementsAre(1, 2, 3, 4, 5));
}

TEST(SortTextTest, FoldsLowerAsciiOntoUpperAndPutsPrefixesFirst) {
  EXPECT_EQ(CompareSortText("abc", "ABC"), 0);
  EXPECT_LT(CompareSortText("ab", "abc"), 0);
  EXPECT_GT(CompareSortText("b", "Abc"), 0);
  // '_' (95) lies between 'Z' (90) and 'a' (97): folding to capitals puts it after letters.
  EXPECT_LT(CompareSortText("abc", "_"), 0);
  // Byte 0xE9 is not folded and lies above 'Z', which is what 'z' folds to, so it sorts after.
  EXPECT_LT(CompareSortText("z", "\xE9"), 0);
  EXPECT_EQ(CompareSortText("", ""), 0);
}

TEST(SortStateTest, ColumnClicksFollowTheHeadingRules) {
  TSortState sort;
  EXPECT_EQ(sort.Column(), 0);
  sort.ColumnClick(0);
  EXPECT_TRUE(sort.Descending(0));  // first click on "Name" after start-up
  sort.ColumnClick(0);
  EXPECT_FALSE(sort.Descending(0));
  // A click on another column makes it current, ascending.
  sort.ColumnClick(2);
  EXPECT_EQ(sort.Column(), 2);
  EXPECT_FALSE(sort.Descending(2));
  // The first click makes 4 current and the second flips it; the click on 7 then leaves 4 current.
  sort.ColumnClick(4);
  sort.ColumnClick(4);
  EXPECT_EQ(sort.Column(), 4);
  sort.ColumnClick(7);
  EXPECT_EQ(sort.Column(), 4);
  sort.ColumnClick(2);
  EXPECT_FALSE(sort.Descending(2));  // 4 was current, so 2 only becomes current again
}

TEST_F(SearchTest, ResultsFollowTheSortState) {
  Add("beta", "", "game", "");
  Add("Alpha", "", "book", "");
  Add("alpha", "", "theme", "");
  Add("gamma", "", "book", "");
  TSearchCriteria all;
  EXPECT_THAT(Numbers(all), ElementsAre(2, 3, 1, 4));  // equal names keep record order
  sort.ColumnClick(0);
  // Descending reverses the names, but Alpha and alpha keep record order, 2 before 3.
  EXPECT_THAT(Numbers(all), ElementsAre(4, 1, 2, 3));
  sort.ColumnClick(1);
  // Column 1 sorts by type: book for 2 and 4, game for 1, theme for 3.
  EXPECT_THAT(Numbers(all), ElementsAre(2, 4, 1, 3));
  sort.ColumnClick(4);
  EXPECT_THAT(Numbers(all), ElementsAre(1, 2, 3, 4));
}

TEST_F(SearchTest, TextsSharingLongBeginningsSortByTheirFirstDifference) {
  Add("Office suite beta", "", "", "");   // 1
  Add("office suite", "", "", "");        // 2
  Add("OFFICE SUITE ALPHA", "", "", "");  // 3
  Add("office suite alpha", "", "", "");  // 4
  Add("Office", "", "", "");              // 5
  Add("office suite_", "", "", "");       // 6: '_' sorts after the letters once they are capitals
  // A text that begins another sorts first: Office, office suite, the two alphas in record order,
  // then beta, then the underscore.
  EXPECT_THAT(Numbers(TSearchCriteria{}), ElementsAre(5, 2, 3, 4, 1, 6));
  sort.ColumnClick(0);
  // Descending reverses the order, yet records 3 and 4, equal once folded, stay 3 then 4.
  EXPECT_THAT(Numbers(TSearchCriteria{}), ElementsAre(6, 1, 3, 4, 2, 5));
}

TEST_F(SearchTest, EmptyCatalogueGivesNoRows) {
  EXPECT_THAT(RunSearch(db, TSearchCriteria{}, sort), IsEmpty());
}

}  // namespace
}  // namespace catalogue
