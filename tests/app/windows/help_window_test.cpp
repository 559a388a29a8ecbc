// The help window: its pages, its links through the desktop service, and the function list that
// scripts' libraries declare.
#include "app_fixture.h"

#include "app/app_state.h"
#include "app/scripting/lumarest_locals.h"
#include "app/windows/help_window.h"
#include "engine/cline_parser.h"
#include "gui_bridge/core/registrator.h"
#include "libs/script_libraries.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTreeWidget>

#include <set>
#include <tuple>

namespace app::testing {
namespace {

// SetUp starts the app with a configured web page and mail address, then opens the help window
// through Button9 on the main window.
class HelpWindow : public AppFixture {
 protected:
  void SetUp() override {
    WriteConfig("[Addresses]\nWebPage=https://maintainers.example.net/\nMail=team@example.net\n");
    ASSERT_TRUE(Start());
    dialogs_.messages.clear();  // no data file
    Click("Button9");
  }

  TForm2& Window() { return app_->HelpWindow(); }
  // Finds a child of the help window by object name; a missing one is reported with its name.
  template <typename Widget>
  Widget& In(const char* name) {
    auto* found = Window().findChild<Widget*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  // Switches to the last tab before the list is looked up, since the Functions page is the last
  // one.
  QTreeWidget& FunctionList() {
    Window().Pages().setCurrentIndex(Window().Pages().count() - 1);
    return In<QTreeWidget>("FunctionList");
  }
};

// The help window must be shown without being modal, with its tabs in this order.
TEST_F(HelpWindow, HelpOpensThePagesInOrderNotModal) {
  EXPECT_TRUE(Window().isVisible());
  EXPECT_FALSE(Window().isModal());
  EXPECT_EQ(Window().windowTitle(), QStringLiteral("Help form"));
  QStringList titles;
  for (int i = 0; i < Window().Pages().count(); ++i) titles << Window().Pages().tabText(i);
  EXPECT_EQ(titles, QStringList({"About", "Basics", "Advanced", "Packages", "Downloads", "From source",
                                 "KV_specialization_for_Lumarest", "Functions"}));
}

// Each page's plain text must contain every listed phrase; the three pages with no listed phrase
// are only required to hold more than 400 characters.
TEST_F(HelpWindow, PagesSayWhatThePartsAsk) {
  const std::pair<const char*, QStringList> pages[] = {
      {"About", {"version 0.18 - alpha", "0.11a", "0.18a"}},
      {"Basics", {"Direct Updates", "SetUp Comm", "Send request", "Auto Goto To Link"}},
      {"Advanced",
       {"Search in:", "Operator:", "Case sensitive:", "Negation in search:", "mato \"!matrix s\""}},
      {"KV_specialization_for_Lumarest",
       {"sendmail", "getuserinfo", "mform", "helpform", "setcommform", "pbutton1", "pbutton2", "dbver",
        "progver"}},
  };
  for (const auto& [page, texts] : pages) {
    const QString text = In<QTextBrowser>(page).toPlainText();
    for (const QString& wanted : texts)
      EXPECT_TRUE(text.contains(wanted)) << page << ": " << wanted.toStdString();
  }
  for (const char* page : {"Packages", "Downloads", "From source"})
    EXPECT_GT(In<QTextBrowser>(page).toPlainText().size(), 400) << page;
}

// Both links go through the desktop service, which the fixture records in desktop_.opened; the
// mail address is opened as a mailto: URL, and no message is shown.
TEST_F(HelpWindow, TheAboutLinksOpenTheMaintainersPageAndANewMail) {
  Click(Window(), "SiteLink");
  Click(Window(), "MailLink");
  EXPECT_EQ(desktop_.opened, QStringList({QStringLiteral("https://maintainers.example.net/"),
                                          QStringLiteral("mailto:team@example.net")}));
  EXPECT_TRUE(dialogs_.messages.empty());
}

// What a program of the catalogue's scripts declares, registered here in the program's order.
std::set<std::tuple<std::string, std::string, std::string>> DeclaredFunctions(AppState& state) {
  // Builds a separate program the way scripts see one: it registers the libraries through the
  // bridge, adds the app's locals, declares the libraries, then adds the forms and buttons as
  // outside objects so that their members are declared too.
  engine::TCLineParser program;
  gui_bridge::TVCLRegistrator bridge;
  bridge.AttachEngine(program.Context());
  libs::RegisterScriptLibraries(program.StaticCaller(), [&bridge](engine::TStaticCaller& caller) {
    bridge.RegisterVCLLibrary(caller);
  });
  RegisterLumarestLocals(program.StaticCaller(), state, {});
  program.StaticCaller().DeclareLibraries();
  gui_bridge::TVCLRegistrator::OutsideList outside;
  for (const char* form : {"mform", "helpform", "setcommform"})
    bridge.AddOutsideObject(gui_bridge::Kind::kForm, form, nullptr, outside);
  for (const char* button : {"pbutton1", "pbutton2"})
    bridge.AddOutsideObject(gui_bridge::Kind::kButton, button, nullptr, outside);
  std::set<std::tuple<std::string, std::string, std::string>> functions;
  // Function numbers start at 1; only library functions are collected, as (name, params, doc)
  // tuples, before the outside objects are released.
  for (int i = 1; i <= program.FunctionHolder().FunctionCount(); ++i) {
    const engine::TFunction& f = *program.FunctionHolder().FunctionAt(i);
    if (f.kind == engine::kLibraryFunction) functions.emplace(f.name, f.Params, f.Doc);
  }
  bridge.ReleaseObjects(outside);
  return functions;
}

// Every row must match a declared function and every declared function must have a row, so the two
// sets must be equal.
TEST_F(HelpWindow, FunctionsListsEveryDeclaredFunctionWithParamsAndDoc) {
  QTreeWidget& list = FunctionList();
  std::set<std::tuple<std::string, std::string, std::string>> listed;
  for (int i = 0; i < list.topLevelItemCount(); ++i) {
    const QTreeWidgetItem& row = *list.topLevelItem(i);
    // Columns 2 and 3 are joined with ';' so that the row can be compared with a single Doc
    // string.
    listed.emplace(row.text(0).toStdString(), row.text(1).toStdString(),
                   (row.text(2) + ';' + row.text(3)).toStdString());
  }
  const auto declared = DeclaredFunctions(State());
  EXPECT_EQ(listed, declared);
  EXPECT_GT(declared.size(), 300u);
  for (const char* name : {"inttostr", "addform", "gettickcount", "sendmail", "pbutton1.scaption"})
    EXPECT_FALSE(list.findItems(QLatin1String(name), Qt::MatchExactly, 0).isEmpty()) << name;

  // Selecting a row fills the details label with that function's name, parameter, result type and
  // library.
  list.setCurrentItem(list.findItems(QStringLiteral("inttostr"), Qt::MatchExactly, 0).value(0));
  const QString details = In<QLabel>("FunctionDetails").text();
  for (const char* part : {"inttostr", "int value", "string", "std_standard"})
    EXPECT_TRUE(details.contains(QLatin1String(part))) << details.toStdString();
}

// The filter ignores case: "SENDMAIL" leaves only sendmail visible, and the count label shows the
// visible and total numbers until the filter is cleared.
TEST_F(HelpWindow, TheFilterKeepsTheFunctionsThatMentionItAnyCase) {
  QTreeWidget& list = FunctionList();
  In<QLineEdit>("FunctionFilter").setText(QStringLiteral("SENDMAIL"));
  QStringList shown;
  for (int i = 0; i < list.topLevelItemCount(); ++i)
    if (!list.topLevelItem(i)->isHidden()) shown << list.topLevelItem(i)->text(0);
  EXPECT_EQ(shown, QStringList{QStringLiteral("sendmail")});
  EXPECT_EQ(In<QLabel>("FunctionCount").text(),
            QStringLiteral("1 of %1 functions").arg(list.topLevelItemCount()));
  In<QLineEdit>("FunctionFilter").clear();
  EXPECT_EQ(In<QLabel>("FunctionCount").text(), QStringLiteral("%1 functions").arg(list.topLevelItemCount()));
}

}  // namespace
}  // namespace app::testing
