// "Check links" in the special functions window, against a real web server on loopback.
#include "app_fixture.h"
#include "link_server.h"

#include "app/windows/last_link_check.h"
#include "app/windows/link_check_window.h"
#include "app/windows/main_window/main_window.h"
#include "app/windows/special_functions_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <cstdlib>
#include <optional>

namespace app::testing {
namespace {

using linkcheck::testing::LinkServer;

// SetUp points XDG_DATA_HOME into the test folder and removes the proxy variables, so results stay
// inside the test and requests reach the loopback server directly. TearDown puts back the earlier
// value, or removes the variable if there was none.
class LinkCheck : public AppFixture {
 protected:
  void SetUp() override {
    // Results are kept in the test's folder; no proxy of the machine's stands between.
    if (const char* data = std::getenv("XDG_DATA_HOME")) dataHome_ = data;
    setenv("XDG_DATA_HOME", Path("user-data").c_str(), 1);
    for (const char* proxy : {"http_proxy", "https_proxy", "all_proxy", "HTTPS_PROXY", "ALL_PROXY"})
      unsetenv(proxy);
  }
  void TearDown() override {
    if (dataHome_) {
      setenv("XDG_DATA_HOME", dataHome_->c_str(), 1);
    } else {
      unsetenv("XDG_DATA_HOME");
    }
  }

  // Editor mode over records named after the paths of their links.
  void StartWithLinks(const std::vector<std::string>& paths) {
    WriteConfig("[Main]\nIsEditor=1\n");
    FixtureFile file;
    // Each record is named after its path and typed "program", so the expected rows can be built
    // from the path alone.
    for (const std::string& path : paths) file.records.push_back({path, "", "program", Link(path), 40000});
    WriteData(file);
    ASSERT_TRUE(Start());
    // A doubtful link's second try need not wait.
    Window().Options().retryDelay = std::chrono::seconds(0);
  }
  // A path starting with '/' becomes a URL on the test server, and a "/hold" path goes to the
  // server's second loopback address. Anything else, such as a mailto link, is used as it is.
  std::string Link(const std::string& path) const {
    return path.starts_with('/') ? server_.Url(path, path.starts_with("/hold") ? "127.0.0.2" : "127.0.0.1")
                                 : path;
  }

  LinkCheckWindow& Window() { return app_->SpecialFunctions().LinkCheck(); }
  template <typename Widget>
  Widget* Part(const char* name) {
    auto* found = Window().findChild<Widget*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  // Runs the event loop until the check stops, for at most 60 seconds, and returns false if it
  // times out.
  bool WaitUntilFinished() {
    return QTest::qWaitFor([&] { return !Window().Running(); }, 60000);
  }
  // The result list's rows: name, type, comment, link, number.
  std::vector<QStringList> Rows() {
    auto* list = Find<QTreeWidget>("lb1");
    std::vector<QStringList> rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
      QStringList row;
      for (int column = 0; column < 5; ++column) row << list->topLevelItem(i)->text(column);
      rows.push_back(row);
    }
    return rows;
  }
  // Builds the row expected for a record in the same way that StartWithLinks builds the record.
  QStringList Row(const std::string& path, int record, const QString& outcome) const {
    return {QString::fromStdString(path), "program", outcome, QString::fromStdString(Link(path)),
            QString::number(record)};
  }

  // The server listens on both loopback addresses that Link uses.
  LinkServer server_{[] {
    LinkServer::Options options;
    options.addresses = {"127.0.0.1", "127.0.0.2"};
    return options;
  }()};
  std::optional<std::string> dataHome_;
};

// Links that answer OK, the mailto link and "/no-head" give no row; the rest are sorted by name.
// The progress bar reaches all 7 records, and the counts are 2 dead and 1 doubtful. The finished
// check disables Button1, and the doubtful 503 link is asked twice.
TEST_F(LinkCheck, ListsTheLinksNotAliveInTheResultListWhereGotoAndDeleteWork) {
  StartWithLinks({"/ok", "/missing", "/moved", "/unavailable", "mailto:me@example.org", "/gone", "/no-head"});
  Click(app_->SpecialFunctions(), "Button9");
  EXPECT_TRUE(Window().isVisible());
  EXPECT_EQ(Window().windowTitle(), "Check links");
  ASSERT_TRUE(WaitUntilFinished());
  // In the list's order: by name.
  EXPECT_EQ(Rows(),
            (std::vector<QStringList>{
                Row("/gone", 6, "dead: 410"),
                Row("/missing", 2, "dead: 404"),
                Row("/moved", 3, "moved permanently -> " + QString::fromStdString(server_.Url("/ok"))),
                Row("/unavailable", 4, "doubtful: 503"),
            }));
  EXPECT_EQ(Find<QLabel>("Label14")->text(), "Result count: 4");
  EXPECT_EQ(Part<QProgressBar>("ProgressBar1")->value(), 7);
  EXPECT_EQ(Part<QProgressBar>("ProgressBar1")->maximum(), 7);
  EXPECT_EQ(Part<QLabel>("Label1")->text(), "7 / 7 records checked, 2 dead, 1 doubtful");
  EXPECT_FALSE(Part<QPushButton>("Button1")->isEnabled());
  EXPECT_EQ(server_.Hits("HEAD", "/unavailable"), 2);

  // A row opens its record, as a search result does.
  auto* list = Find<QTreeWidget>("lb1");
  // The first row is "/gone", record 6; opening it makes that record current, and "Delete search
  // content" then deletes all four listed records.
  list->setCurrentItem(list->topLevelItem(0));
  Main().lb1Click();
  EXPECT_EQ(State().current, 6);
  dialogs_.yesNo = {true};
  Click(app_->SpecialFunctions(), "Button6");  // "Delete search content"
  EXPECT_EQ(Names(), (std::vector<std::string>{"/ok", "mailto:me@example.org", "/no-head"}));
}

// "Use new address" asks with the count, changes the moved links as one step that Edit's Undo takes
// back, and the list no longer says those records moved.
TEST_F(LinkCheck, UseNewAddressIsOneUndoableChangeAndTheListForgetsTheMoves) {
  // With no check run yet there are no moved links, so the button starts disabled.
  StartWithLinks({"/moved", "/gone", "/permanent", "/ok"});
  auto* useNew = Part<QPushButton>("Button2");
  EXPECT_FALSE(useNew->isEnabled()) << "no check, no moves";
  Click(app_->SpecialFunctions(), "Button9");
  ASSERT_TRUE(WaitUntilFinished());
  const QString movedToOk = "moved permanently -> " + QString::fromStdString(server_.Url("/ok"));
  const std::vector<QStringList> found = {Row("/gone", 2, "dead: 410"), Row("/moved", 1, movedToOk),
                                          Row("/permanent", 3, movedToOk)};
  ASSERT_EQ(Rows(), found);
  ASSERT_TRUE(useNew->isEnabled());

  const auto links = [&] {
    std::vector<std::string> all;
    for (int n = 1; n <= State().db.Count(); ++n) all.push_back(State().db.Item(n).Link);
    return all;
  };
  const std::vector<std::string> before = links();
  dialogs_.messages.clear();
  dialogs_.yesNo = {true};
  // Before changing anything, the command asks with the count of moved records out of all records,
  // then reports how many it changed. The moved links become the new address, only the dead row is
  // left, and the panel shows the new link of record 1.
  Click(Window(), "Button2");
  EXPECT_EQ(dialogs_.Texts(),
            (QStringList{"\"Use new address\" will change 2 records of 4. Go on?", "2 records changed."}));
  const std::string ok = server_.Url("/ok");
  EXPECT_EQ(links(), (std::vector<std::string>{ok, Link("/gone"), ok, ok}));
  EXPECT_EQ(Rows(), (std::vector<QStringList>{Row("/gone", 2, "dead: 410")}));
  EXPECT_EQ(Find<QLineEdit>("edit3")->text(), QString::fromStdString(ok)) << "the record on show";

  // A single Undo restores every link, and the panel with it; Redo applies all the changes again.
  Main().Undo();
  EXPECT_EQ(links(), before);
  EXPECT_EQ(Find<QLineEdit>("edit3")->text(), QString::fromStdString(Link("/moved")));
  Main().Redo();
  EXPECT_EQ(links(), (std::vector<std::string>{ok, Link("/gone"), ok, ok}));
}

// Links found alive by the first check are not asked again, while the dead one is asked on both
// checks.
TEST_F(LinkCheck, ASecondCheckTakesTheLinksFoundAliveFromTheFirst) {
  StartWithLinks({"/ok", "/gone"});
  for (int check = 0; check < 2; ++check) {
    Click(app_->SpecialFunctions(), "Button9");
    ASSERT_TRUE(WaitUntilFinished());
    EXPECT_EQ(Rows(), (std::vector<QStringList>{Row("/gone", 2, "dead: 410")}));
  }
  EXPECT_EQ(server_.Hits("HEAD", "/ok"), 1);
  EXPECT_EQ(server_.Hits("HEAD", "/gone"), 2);
}

// Cancel ends the check before the click returns, since the finished signal is recorded after
// "cancel". The rows found so far are listed, and the server reports both held connections as
// abandoned.
TEST_F(LinkCheck, CancelStopsTheCheckAndListsWhatWasFound) {
  StartWithLinks({"/gone", "/hold?n=1", "/hold?n=2", "/missing"});
  std::vector<std::string> events;
  QObject::connect(&Window(), &LinkCheckWindow::finished, [&] { events.push_back("finished"); });
  Click(app_->SpecialFunctions(), "Button9");
  // The held links never answer: the check goes on until cancelled.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Part<QProgressBar>("ProgressBar1")->value() == 2; }, 60000));
  ASSERT_TRUE(Window().Running());
  events.push_back("cancel");
  Click(Window(), "Button1");
  EXPECT_EQ(events, (std::vector<std::string>{"cancel", "finished"}));
  EXPECT_FALSE(Window().Running());
  EXPECT_EQ(Rows(),
            (std::vector<QStringList>{Row("/gone", 1, "dead: 410"), Row("/missing", 4, "dead: 404")}));
  // The server sees the two held connections go.
  EXPECT_TRUE(QTest::qWaitFor([&] { return server_.Stats()["abandoned"].get<int>() == 2; }, 60000));
}

// A viewer-mode start reads a result cache stored in the file that LinkCheckFile derives from the
// data file's path. The label shows the cached outcome only for a record whose link was checked,
// and it hides for the record that never was.
TEST_F(LinkCheck, TheViewerShowsWhatTheLastCheckFoundOfTheLinkShown) {
  WriteConfig("[Main]\nIsEditor=0\n");
  FixtureFile file;
  file.records = {{"checked", "", "game", "http://example.org/a.zip", 40000},
                  {"never checked", "", "game", "http://example.org/b.zip", 40000}};
  WriteData(file);
  linkcheck::ResultCache kept(LinkCheckFile(Path("data.lmo")));
  kept.Store({1,
              "http://example.org/a.zip",
              {linkcheck::Outcome::kDead, 404, "404", "http://example.org/a.zip"},
              linkcheck::TimePoint(std::chrono::seconds(1700000000))});
  kept.Save();
  ASSERT_TRUE(Start());
  auto* label = Find<QLabel>("Label27");
  EXPECT_EQ(label->text(), "Link checked 2023-11-14: dead: 404");
  EXPECT_FALSE(label->isHidden());
  Click("Button2");  // "Next"
  EXPECT_TRUE(label->isHidden());
}

}  // namespace
}  // namespace app::testing
