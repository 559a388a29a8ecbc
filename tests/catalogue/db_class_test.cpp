/*
 * Tests TDBClass, a capacity-limited list of catalogue records numbered from 1, together with its
 * list of updater addresses and the TOneInstanceSearch distinct-value counter. Each test gets a
 * fresh fixture whose database reports user messages into a RecordingHost, so a test can check
 * both the data and what the user would be told. Helpers add records named by position and read
 * the names back in order, which makes shifts after a delete visible.
 */
#include "catalogue/db_class.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/failure.h"
#include "recording_host.h"

namespace catalogue {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class DBClassTest : public ::testing::Test {
 protected:
  // Records named after their position: "r1", "r2", ...
  void AddNamed(int count) {
    // Every record gets comment "c", type "game" and link "l". Only the name varies, and for
    // record i it is "r" followed by i. With kCapacity records, the last name checked by the
    // capacity test is "r5000".
    for (int i = 1; i <= count; ++i) db.AddItem("r" + std::to_string(i), "c", "game", "l");
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    // Walks indices 1 through Count() with Item, so the result lists names in stored order.
    for (int n = 1; n <= db.Count(); ++n) names.push_back(db.Item(n).Name);
    return names;
  }

  testing::RecordingHost host;
  // Built on host, so anything the database reports to the user lands in host.messages.
  TDBClass db{host};
};

TEST_F(DBClassTest, AddItemAppendsAndStampsWithTheCurrentDateAndTime) {
  const common::DateTime before = common::Now();
  EXPECT_EQ(db.AddItem("Abc", "x", "game", "y"), 1);
  const common::DateTime after = common::Now();
  const TDBItem& item = db.Item(1);
  EXPECT_EQ(item.Name, "Abc");
  EXPECT_EQ(item.Comment, "x");
  EXPECT_EQ(item.Typ, "game");
  EXPECT_EQ(item.Link, "y");
  // The stored date must fall between two clock readings taken around the add. Both ends are
  // inclusive, so a clock that did not tick still passes.
  EXPECT_GE(item.Date, before);
  EXPECT_LE(item.Date, after);
  EXPECT_EQ(db.AddItem("Def", "", "", ""), 2);
  // A successful add shows no message.
  EXPECT_THAT(host.messages, IsEmpty());
}

TEST_F(DBClassTest, AddBeyondCapacityIsRefusedWithTheAddMessage) {
  AddNamed(TDBClass::kCapacity);
  // A refused add returns 0 and leaves the count and the last record unchanged.
  EXPECT_EQ(db.AddItem("over", "", "", ""), 0);
  EXPECT_EQ(db.Count(), TDBClass::kCapacity);
  EXPECT_EQ(db.Item(TDBClass::kCapacity).Name, "r5000");
  EXPECT_THAT(host.messages, ElementsAre("Error during add item to a dataobject, sorry."));
}

struct DeleteCase {
  int records;
  int deleted;
  std::vector<std::string> left;
};

// Gives gtest a readable label for each case, such as "delete 2 of 3", instead of raw bytes.
void PrintTo(const DeleteCase& c, std::ostream* os) {
  *os << "delete " << c.deleted << " of " << c.records;
}

class DeleteItemTest : public DBClassTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteItemTest, MovesLaterRecordsForward) {
  AddNamed(GetParam().records);
  db.DeleteItem(GetParam().deleted);
  EXPECT_EQ(Names(), GetParam().left);
}

// Indices 0, 4 (past a count of 3) and -1 are ignored by DeleteItem. They leave all three records
// in place rather than throwing, unlike Item.
INSTANTIATE_TEST_SUITE_P(Cases, DeleteItemTest,
                         ::testing::Values(DeleteCase{1, 1, {}}, DeleteCase{3, 1, {"r2", "r3"}},
                                           DeleteCase{3, 2, {"r1", "r3"}}, DeleteCase{3, 3, {"r1", "r2"}},
                                           DeleteCase{3, 0, {"r1", "r2", "r3"}},
                                           DeleteCase{3, 4, {"r1", "r2", "r3"}},
                                           DeleteCase{3, -1, {"r1", "r2", "r3"}}));

TEST_F(DBClassTest, RecordAccessOutsideTheCountThrows) {
  AddNamed(2);
  db.Item(2).Link = "changed";
  EXPECT_EQ(db.Item(2).Link, "changed");
  // Valid indices are 1 through Count(). Index 3 is past the two records and throws, as does
  // kCapacity+1 and anything at or below zero.
  for (int n : {0, 3, -1, TDBClass::kCapacity + 1}) EXPECT_THROW(db.Item(n), common::Failure) << n;
}

TEST_F(DBClassTest, UpdatersStartAsAtSignAndRenumberOnDelete) {
  TUpdaters& updaters = db.Updaters();
  EXPECT_EQ(db.AddUpdater(), 1);
  EXPECT_EQ(updaters.Item(1), "@");
  updaters.SetItem(1, "a@b.c");
  EXPECT_EQ(db.AddUpdater(), 2);
  updaters.SetItem(2, "d@e.f");
  EXPECT_EQ(db.AddUpdater(), 3);
  db.DeleteUpdater(1);
  ASSERT_EQ(updaters.Count(), 2);
  EXPECT_EQ(updaters.Item(1), "d@e.f");
  EXPECT_EQ(updaters.Item(2), "@");
  db.DeleteUpdater(0);
  db.DeleteUpdater(3);
  EXPECT_EQ(updaters.Count(), 2);
  EXPECT_THROW(updaters.SetItem(3, "x"), common::Failure);
}

TEST_F(DBClassTest, UpdaterAddBeyondCapacityIsRefused) {
  for (int k = 1; k <= TUpdaters::kCapacity; ++k) ASSERT_EQ(db.AddUpdater(), k);
  EXPECT_EQ(db.AddUpdater(), 0);
  EXPECT_EQ(db.Updaters().Count(), TUpdaters::kCapacity);
  // Updaters share the refusal message used for records.
  EXPECT_THAT(host.messages, ElementsAre("Error during add item to a dataobject, sorry."));
}

// Links "abc/x" and "ABC/X" count once, under the first spelling, and the two empty links count
// once, giving 2. Types give "game"/"Game", "program" and "", so 3. All comments are empty, so 1.
TEST_F(DBClassTest, CountDistinctFoldsAsciiCaseAndKeepsFirstSpellings) {
  db.AddItem("N", "", "game", "abc/x");
  db.AddItem("n", "", "Game", "ABC/X");
  db.AddItem("\xC9", "", "program", "");
  db.AddItem("\xE9", "", "", "");
  TOneInstanceSearch distinct;
  EXPECT_EQ(distinct.CountDistinct(db, TOneInstanceSearch::kLink), 2);
  EXPECT_THAT(distinct.Values(), ElementsAre("abc/x", ""));
  EXPECT_EQ(distinct.CountDistinct(db, TOneInstanceSearch::kTyp), 3);
  // Letters above ASCII stay apart.
  EXPECT_EQ(distinct.CountDistinct(db, TOneInstanceSearch::kName), 3);
  EXPECT_EQ(distinct.CountDistinct(db, TOneInstanceSearch::kComment), 1);
}

}  // namespace
}  // namespace catalogue
