// The catalogue's start and finish scripts inside the program: lumarest_locals, the programmable
// buttons, the close query, trust, and scripts that loop, close the window or fail in a handler.
#include "app_fixture.h"
#include "smtp_server.h"

#include "app/config/ini_file.h"
#include "app/scripting/lumarest_locals.h"
#include "app/scripting/script_host.h"
#include "app/scripting/script_trust.h"
#include "app/ui/format_characters.h"
#include "app/windows/comm_setup_window.h"
#include "app/windows/help_window.h"
#include "app/windows/main_window/main_window.h"
#include "engine/cline_parser.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace app::testing {
namespace {

// The exact trust question shown before a start script runs. Questions counts messages with this
// text.
constexpr char kTrustQuestion[] =
    "The catalogue \"data.lmo\" contains a start script that can start programs, change files and send mail. "
    "Run it?";
// Settings that run every script without asking. It is StartWith's default, so most tests see no
// trust question.
constexpr char kRunAlways[] = "[Scripts]\nRun=always\n";

class Scripts : public AppFixture {
 protected:
  // Writes the settings, then a catalogue of version 3.4 holding the two scripts and one record,
  // and starts the program. It returns whether Start succeeded.
  bool StartWith(const std::string& start, const std::string& finish = {},
                 const std::string& config = kRunAlways) {
    WriteConfig(config);
    FixtureFile file;
    file.version = "3.4";
    file.scripts = {start, finish};
    file.records = {{"Alpha", "first", "game", "http://a.example/x", 41000}};
    WriteData(file);
    return Start();
  }

  // What scripts showed with showmessage, in order.
  QStringList Shown() const {
    QStringList shown;
    for (const auto& message : dialogs_.messages)
      if (message.kind == MessageKind::Plain) shown << message.text;
    return shown;
  }
  // Script errors arrive as Error messages.
  QStringList Errors() const {
    QStringList errors;
    for (const auto& message : dialogs_.messages)
      if (message.kind == MessageKind::Error) errors << message.text;
    return errors;
  }

  // Queued work, such as releasing a program that was ended while it ran.
  static void Settle() {
    // Three passes, so that work queued while earlier events are handled also gets its turn.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }

  QPushButton* PButton1() { return Main().PButton1(); }
};

// word is declared in main and read by the handler after main has returned. The click works only
// if the program and its variables stay alive.
TEST_F(Scripts, StartScriptReadsTheVersionsAndABoundClickRunsInTheResidentProgram) {
  ASSERT_TRUE(StartWith(R"(
clicked()
{
  showmessage("clicked " + word);
}
main()
{
  string word = "from main";
  showmessage(progver + " " + dbver);
  pbutton1.scaption("Show");
  pbutton1.svisible(true);
  pbutton1.onclick("clicked");
})"));
  // progver is the program's version and dbver is the catalogue's, 3.4 from StartWith.
  EXPECT_EQ(Shown(), QStringList{"0.18a 3.4"});
  ASSERT_TRUE(PButton1()->isVisible());
  EXPECT_EQ(PButton1()->text(), "Show");
  EXPECT_TRUE(Main().PButton2()->isHidden()) << "untouched, it stays hidden";
  QTest::mouseClick(PButton1(), Qt::LeftButton);
  EXPECT_EQ(Shown(), (QStringList{"0.18a 3.4", "clicked from main"}));
  EXPECT_TRUE(Errors().isEmpty()) << Errors().join('|').toStdString();
}

// With an empty script, clicking the hidden buttons must show nothing, and their default captions
// must stay.
TEST_F(Scripts, ProgrammableButtonsStartHiddenWithNoActionOfTheirOwn) {
  ASSERT_TRUE(StartWith(""));
  for (QPushButton* button : {PButton1(), Main().PButton2()}) {
    EXPECT_TRUE(button->isHidden());
    button->click();
  }
  EXPECT_TRUE(dialogs_.messages.empty());
  EXPECT_EQ(PButton1()->text(), "P button 1");
  EXPECT_EQ(Main().PButton2()->text(), "P button 2");
}

struct UserInfoCase {
  const char* label;
  const char* smtp;
  const char* shown;
};
void PrintTo(const UserInfoCase& c, std::ostream* out) {
  *out << c.label;
}

class UserInfo : public Scripts, public ::testing::WithParamInterface<UserInfoCase> {};

// GetUserInfo is written with capitals here and in lower case elsewhere, so the call must work
// either way. The result is host, email and name, in that order.
TEST_P(UserInfo, GivesHostEmailAndNameAndCapitalsReachIt) {
  ASSERT_TRUE(StartWith(R"(
main()
{
  string info[3];
  info = GetUserInfo();
  showmessage("[" + info[0] + "][" + info[1] + "][" + info[2] + "]");
})",
                        "", std::string(kRunAlways) + GetParam().smtp));
  // Without smtp settings, all three parts are empty.
  EXPECT_EQ(Shown(), QStringList{GetParam().shown});
  EXPECT_TRUE(Errors().isEmpty()) << Errors().join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Settings, UserInfo,
    ::testing::Values(UserInfoCase{"empty", "", "[][][]"},
                      UserInfoCase{"set",
                                   "[smtp]\nhost=mail.example.net\nemail=me@example.org\nname=Jane Tester\n",
                                   "[mail.example.net][me@example.org][Jane Tester]"}),
    [](const auto& info) { return std::string(info.param.label); });

class ScriptMail : public Scripts {
 protected:
  // The script puts the user info in info and then runs call. The smtp host points at the local
  // test server.
  bool StartSending(const std::string& call) {
    return StartWith("main()\n{\n  string info[3];\n  info = getuserinfo();\n  " + call + "\n}", "",
                     std::string(kRunAlways) + "[smtp]\nhost=" + server_.Address().toStdString() +
                         "\nemail=me@example.org\nname=Jane Tester\n");
  }
  SmtpServer server_;
};

TEST_F(ScriptMail, SendmailDeliversDirectlyInWindows1250And8Bit) {
  ASSERT_TRUE(server_.Started());
  ASSERT_TRUE(StartSending(
      R"(SendMail("you@x.example", info[1], "Hello from a script", "Scripted", info[0], info[2]);)"));
  // No message box at all: the mail goes out directly.
  EXPECT_TRUE(dialogs_.messages.empty()) << dialogs_.Texts().join('|').toStdString();
  const auto messages = server_.Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].Recipients(), QStringList{"you@x.example"});
  EXPECT_EQ(messages[0].record["mail_from"].toString(), "me@example.org");
  EXPECT_EQ(messages[0].Header("Subject"), "Scripted");
  EXPECT_EQ(messages[0].Part(0)["charset"].toString(), "windows-1250");
  EXPECT_EQ(messages[0].Part(0)["transfer_encoding"].toString(), "8bit");
  EXPECT_EQ(messages[0].Lines(), QStringList{"Hello from a script"});
}

// sendmail needs six arguments. With five, the script reports error 13 and the server receives
// nothing.
TEST_F(ScriptMail, SendmailWithFiveArgumentsReportsTheCountAndSendsNothing) {
  ASSERT_TRUE(server_.Started());
  ASSERT_TRUE(StartSending(R"(sendmail("you@x.example", info[1], "body", "subject", info[0]);)"));
  EXPECT_EQ(Errors(),
            QStringList{"Error in script: 13, with log string: Inadequate function parameter count."});
  EXPECT_TRUE(server_.Messages().empty());
}

TEST_F(Scripts, CommentsEndWithTheLineWhateverItsLineEnd) {
  // Comments end at LF, at a lone CR and at CR LF. If a comment ran on past the line end, show()
  // or main would disappear into it, and "lf" would never show. The finish script sets canclose,
  // so close succeeds.
  ASSERT_TRUE(StartWith("// LF\nshow() { showmessage(\"lf\"); }\r// CR\rmain()\r\n{ // CR LF\r\n  show();\n}",
                        "// LF\nmain()\n{\n  canclose = true;\n}"));
  EXPECT_EQ(dialogs_.Texts(), QStringList{"lf"});
  EXPECT_TRUE(Main().close());
}

// Error 8, an undeclared identifier, shows an error box. The next statement still runs.
TEST_F(Scripts, EngineErrorsShowTheErrorBoxAndTheScriptGoesOn) {
  ASSERT_TRUE(StartWith("main()\n{\n  missing = 1;\n  showmessage(\"went on\");\n}"));
  ASSERT_EQ(dialogs_.messages.size(), 2u);
  EXPECT_EQ(dialogs_.messages[0].kind, MessageKind::Error);
  EXPECT_EQ(dialogs_.messages[0].text, "Error in script: 8, with log string: Undeclared identifier.");
  EXPECT_EQ(dialogs_.messages[1].text, "went on");
}

TEST_F(Scripts, AnErrorInsideAnEventHandlerIsReportedAndTheHandlerGoesOn) {
  ASSERT_TRUE(StartWith(R"(
oops()
{
  missing = 2;
  showmessage("handler went on");
}
main()
{
  pbutton1.svisible(true);
  pbutton1.onclick("oops");
})"));
  QTest::mouseClick(PButton1(), Qt::LeftButton);
  EXPECT_EQ(dialogs_.Texts(),
            (QStringList{"Error in script: 8, with log string: Undeclared identifier.", "handler went on"}));
  // The second click adds the same two messages, four in all, which shows the program is still
  // there.
  QTest::mouseClick(PButton1(), Qt::LeftButton);
  EXPECT_EQ(dialogs_.messages.size(), 4u) << "the program stays resident";
}

// While the start script runs, the help and communication windows do not exist yet, so its
// scaption calls change nothing and the default titles stay. By the time the finish script runs,
// both windows exist, and its titles apply.
TEST_F(Scripts, WindowsNotMadeYetAreEmptySlotsForTheStartScriptAndThereForTheFinishScript) {
  ASSERT_TRUE(
      StartWith("main()\n{\n  helpform.scaption(\"start\");\n  setcommform.scaption(\"start\");\n}",
                "main()\n{\n  helpform.scaption(\"finish\");\n  setcommform.scaption(\"finish\");\n}"));
  EXPECT_EQ(app_->HelpWindow().windowTitle(), "Help form");
  EXPECT_EQ(app_->CommSetUp().windowTitle(), "SetUp Communication");
  Main().show();
  EXPECT_FALSE(Main().close()) << "the finish script leaves canclose false";
  EXPECT_EQ(app_->HelpWindow().windowTitle(), "finish");
  EXPECT_EQ(app_->CommSetUp().windowTitle(), "finish");
}

struct FinishCase {
  const char* label;
  const char* finish;
  bool closes;
};
void PrintTo(const FinishCase& c, std::ostream* out) {
  *out << c.label;
}

class FinishScript : public Scripts, public ::testing::WithParamInterface<FinishCase> {};

// Only the finish script decides whether the window closes. The ordinary quit question must not
// appear.
TEST_P(FinishScript, DecidesWithoutTheQuestion) {
  ASSERT_TRUE(StartWith("", GetParam().finish));
  Main().show();
  EXPECT_EQ(Main().close(), GetParam().closes);
  EXPECT_EQ(Main().isVisible(), !GetParam().closes);
  EXPECT_EQ(app_->Closed(), GetParam().closes);
  EXPECT_FALSE(dialogs_.Texts().contains("Sure you want to quit Lumarest?"));
}

// The last case's script lacks its closing brace, so it cannot be prepared, and a failed finish
// script keeps the window open.
INSTANTIATE_TEST_SUITE_P(
    Answers, FinishScript,
    ::testing::Values(FinishCase{"true_closes", "main()\r\n{\r\n  canclose = true;\r\n}\r\n", true},
                      FinishCase{"unset_stays", "main()\r\n{\r\n}\r\n", false},
                      FinishCase{"asked_no_stays",
                                 "main()\n{\n  if (messagedlg(\"Quit?\", mtconfirmation, mbyesno) == mryes) "
                                 "{\n    canclose = true;\n  }\n}",
                                 false},
                      FinishCase{"failing_prepare_stays", "main()\n{\n", false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(Scripts, WithoutAFinishScriptTheUserDecides) {
  // Empty settings and no finish script lead to the program's own quit question. The No answer
  // keeps the window open.
  ASSERT_TRUE(StartWith("", "", ""));
  Main().show();
  dialogs_.yesNo = {false};
  EXPECT_FALSE(Main().close());
  EXPECT_EQ(dialogs_.Texts(), QStringList{"Sure you want to quit Lumarest?"})
      << "and no question about scripts";
}

TEST_F(Scripts, AFailureInsideLumarestLocalsShowsItsOwnBox) {
  ASSERT_TRUE(StartWith(""));
  engine::TCLineParser program;
  // The mail callback throws. The failure must come out as the locals' own error box, not escape
  // Run.
  RegisterLumarestLocals(program.StaticCaller(), State(),
                         [](const MailFields&) -> bool { throw std::runtime_error("the mail window went"); });
  program.StaticCaller().DeclareLibraries();
  program.Run("main()\r\n{\r\n  sendmail(\"a\", \"b\", \"c\", \"d\", \"e\", \"f\");\r\n}\r\n");
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].kind, MessageKind::Error);
  EXPECT_EQ(dialogs_.messages[0].text, "Error during script execution [lumarest locals].");
}

// messagedlg in the finish script reaches the test's dialog service as a Yes/No confirmation. Yes
// lets canclose become true.
TEST_F(Scripts, FinishScriptDialogsGoThroughTheDialogService) {
  ASSERT_TRUE(StartWith("",
                        "main()\n{\n  if (messagedlg(\"Quit?\", mtconfirmation, mbyesno) == mryes) {\n    "
                        "canclose = true;\n  }\n}"));
  Main().show();
  dialogs_.yesNo = {true};
  EXPECT_TRUE(Main().close());
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].kind, MessageKind::Confirmation);
  EXPECT_EQ(dialogs_.messages[0].buttons, MessageButtons::YesNo);
}

// In editor mode neither script runs, no bridge is made, and closing asks the ordinary quit
// question.
TEST_F(Scripts, EditorModeRunsNoScriptAtAll) {
  ASSERT_TRUE(StartWith("main()\n{\n  showmessage(\"start ran\");\n}", "main()\n{\n  canclose = true;\n}",
                        "[Main]\nIsEditor=1\n"));
  EXPECT_TRUE(dialogs_.messages.empty()) << dialogs_.Texts().join('|').toStdString();
  EXPECT_EQ(app_->Scripts().StartBridge(), nullptr);
  Main().show();
  EXPECT_FALSE(Main().close());
  EXPECT_EQ(dialogs_.Texts(), QStringList{"Sure you want to quit Lumarest?"});
}

TEST_F(Scripts, ClosingReleasesWhatTheStartScriptMadeAndKeepsTheHostsObjects) {
  ASSERT_TRUE(StartWith(R"(
main()
{
  addform("notes");
  notes.show();
  addbutton("extra");
  extra.parent("mform");
  pbutton1.svisible(true);
})"));
  QPointer<QObject> bridge = const_cast<QObject*>(app_->Scripts().StartBridge());
  QPointer<QWidget> notes;
  QPointer<QPushButton> extra;
  // The form the script made is the one visible top-level window besides the main window.
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->isVisible() && widget != &Main()) notes = widget;
  // The script's button is the one without an object name.
  for (QPushButton* button : Main().findChildren<QPushButton*>())
    if (button->objectName().isEmpty()) extra = button;
  ASSERT_FALSE(notes.isNull());
  ASSERT_FALSE(extra.isNull());
  dialogs_.yesNo = {true};
  EXPECT_TRUE(Main().close());
  Settle();
  // QPointer turns null once its object is deleted. The form, the button and the bridge must all
  // be gone after closing and Settle.
  EXPECT_TRUE(notes.isNull());
  EXPECT_TRUE(extra.isNull());
  EXPECT_TRUE(bridge.isNull());
  EXPECT_EQ(app_->Scripts().StartBridge(), nullptr);
  EXPECT_NE(PButton1(), nullptr);
  // PButton1 belongs to the host under the name Button1, so it must survive.
  EXPECT_EQ(Main().findChild<QPushButton*>("Button1"), PButton1()) << "the host's button survives";
}

// The finish script rebinds both buttons, but the close fails because canclose stays unset, and
// its bindings go with it. Afterwards PButton1 runs the start handler again, and PButton2 runs
// nothing.
TEST_F(Scripts, BindingsOfTheFinishScriptGoWithItAndTheStartScriptsStay) {
  ASSERT_TRUE(StartWith(R"(
fromstart()
{
  showmessage("start handler");
}
main()
{
  pbutton1.svisible(true);
  pbutton1.onclick("fromstart");
})",
                        R"(
fromfinish()
{
  showmessage("finish handler");
}
main()
{
  pbutton1.onclick("fromfinish");
  pbutton2.onclick("fromfinish");
})"));
  Main().show();
  EXPECT_FALSE(Main().close());
  QTest::mouseClick(PButton1(), Qt::LeftButton);
  Main().PButton2()->click();
  EXPECT_EQ(Shown(), QStringList{"start handler"});
}

// The handler closes the window and the quit question is answered Yes. The showmessage after close
// must never appear.
TEST_F(Scripts, AHandlerThatClosesTheMainWindowEndsTheProgramAfterItReturns) {
  ASSERT_TRUE(StartWith(R"(
bye()
{
  mform.close();
  showmessage("not after the close");
}
main()
{
  pbutton1.svisible(true);
  pbutton1.onclick("bye");
})"));
  dialogs_.yesNo = {true};
  QTest::mouseClick(PButton1(), Qt::LeftButton);
  EXPECT_TRUE(app_->Closed());
  EXPECT_FALSE(Main().isVisible());
  EXPECT_EQ(dialogs_.Texts(), QStringList{"Sure you want to quit Lumarest?"})
      << "the ended program stops at its next step";
  Settle();
  // After Settle, no ended program is still waiting to be released.
  EXPECT_EQ(app_->Scripts().ProgramsEnding(), 0);
}

// Does what a person would while the script loops: searches in the window on show, then closes it.
void SearchThenClose(Application& app, QString& resultCount) {
  // The 100 ms timer fires inside the event loop that keeps running while the script loops. app
  // and resultCount are captured by reference, so they must outlive the timer.
  QTimer::singleShot(100, [&app, &resultCount] {
    TForm1& window = app.MainWindow();
    EXPECT_TRUE(window.isVisible());
    window.findChild<QLineEdit*>("Edit4")->setText(QStringLiteral("Alpha"));
    window.findChild<QPushButton*>("Button4")->click();
    // The label's text after the search is the record count.
    resultCount = window.findChild<QLabel*>("Label14")->text();
    window.close();
  });
}

TEST_F(Scripts, AnEndlessStartScriptLeavesTheWindowUsableAndClosingEndsIt) {
  WriteConfig(kRunAlways);
  FixtureFile file;
  file.scripts.start = "main()\n{\n  while (1) { }\n}";
  file.records = {{"Alpha", "first", "game", "http://a.example/x", 41000}};
  WriteData(file);
  // The Application is built by hand, so the timer can be armed before StartUp runs the looping
  // start script.
  app_ = std::make_unique<Application>(AppPaths::InFolder(folder_.path().toStdString()), dialogs_, desktop_);
  QString resultCount;
  SearchThenClose(*app_, resultCount);
  dialogs_.yesNo = {true};
  // The timer's close ends the loop. StartUp reports the end, and afterwards no program or bridge
  // remains.
  EXPECT_FALSE(app_->StartUp()) << "the program ends instead of running its event loop";
  EXPECT_TRUE(app_->Closed());
  EXPECT_EQ(resultCount, "Result count: 1");
  EXPECT_EQ(app_->Scripts().ProgramsEnding(), 0);
  EXPECT_EQ(app_->Scripts().StartBridge(), nullptr);
}

TEST_F(Scripts, AnEndlessHandlerLeavesTheWindowUsableAndClosingEndsIt) {
  ASSERT_TRUE(
      StartWith("spin()\n{\n  while (1) { }\n}\nmain()\n{\n  pbutton1.svisible(true);\n"
                "  pbutton1.onclick(\"spin\");\n}"));
  QString resultCount;
  SearchThenClose(*app_, resultCount);
  dialogs_.yesNo = {true};
  // The click enters the endless handler. The timer searches and closes during the loop, and the
  // handler ends with the window.
  QTest::mouseClick(PButton1(), Qt::LeftButton);
  EXPECT_EQ(resultCount, "Result count: 1");
  EXPECT_TRUE(app_->Closed());
  Settle();
  EXPECT_EQ(app_->Scripts().ProgramsEnding(), 0);
}

TEST_F(Scripts, ShelltodocOpensWhatTheScriptNamesThroughTheDesktop) {
  const std::string file = Path("notes.txt");
  // Creates the file empty, so there is a real file to open.
  QFile(QString::fromStdString(file)).open(QIODevice::WriteOnly);
  ASSERT_TRUE(
      StartWith("main()\n{\n  shelltodoc(\"mailto:me@example.org\");\n  shelltodoc(\"" + file + "\");\n}"));
  // Both names reach the desktop's document opener, in the script's order.
  EXPECT_EQ(desktop_.documents, (QStringList{"mailto:me@example.org", QString::fromStdString(file)}));
  EXPECT_TRUE(desktop_.opened.isEmpty()) << "catalogue links go their own way";
}

// The sample catalogue's scripts, as make run shows them.
class SampleScripts : public Scripts {
 protected:
  // EXPECT, not ASSERT, because the function returns a value. A file that cannot be read gives an
  // empty script.
  static std::string Sample(const char* name) {
    QFile file(QStringLiteral(LUMAREST_SAMPLE_DIR "/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll().toStdString();
  }
  // The notes go to the folder the program starts in.
  void SetUp() override {
    // The current folder is saved here and restored in TearDown, because tests run one after
    // another in the same process.
    started_ = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder_.path()));
    ASSERT_TRUE(StartWith(Sample("start.kv"), Sample("finish.kv")));
  }
  void TearDown() override { QDir::setCurrent(started_); }

  QString started_;
};

// The sample start script labels, shows and binds both buttons, and shows no message on its own.
TEST_F(SampleScripts, BothButtonsAreLabelledShownAndBound) {
  EXPECT_TRUE(dialogs_.messages.empty()) << dialogs_.Texts().join('|').toStdString();
  EXPECT_EQ(PButton1()->text(), "Catalogue info");
  EXPECT_EQ(Main().PButton2()->text(), "My notes");
  EXPECT_TRUE(PButton1()->isVisible() && Main().PButton2()->isVisible());
  PButton1()->click();
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_TRUE(dialogs_.messages[0].text.startsWith("Lumarest 0.18a\nCatalogue version 3.4\n"))
      << dialogs_.messages[0].text.toStdString();
  // No smtp settings are given, so the info reports no server.
  EXPECT_TRUE(dialogs_.messages[0].text.contains("Server: (not set)"));
}

TEST_F(SampleScripts, NotesAreSavedToAFileAndComeBack) {
  auto notesWindow = [] {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget->isVisible() && widget->windowTitle() == "My notes - Lumarest") return widget;
    return static_cast<QWidget*>(nullptr);
  };
  Main().PButton2()->click();
  QWidget* notes = notesWindow();
  ASSERT_NE(notes, nullptr);
  notes->findChild<QPlainTextEdit*>()->setPlainText("first note");
  for (QPushButton* button : notes->findChildren<QPushButton*>())
    if (button->text() == "Save") QTest::mouseClick(button, Qt::LeftButton);
  // The notes file lands in folder_, which SetUp made the current folder.
  QFile saved(folder_.filePath("lumarest-notes.txt"));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll(), "first note");

  // A second start must load the saved notes back into the window.
  ASSERT_TRUE(Start());
  Main().PButton2()->click();
  ASSERT_NE(notesWindow(), nullptr);
  EXPECT_EQ(notesWindow()->findChild<QPlainTextEdit*>()->toPlainText(), "first note");
  EXPECT_TRUE(Errors().isEmpty()) << Errors().join('|').toStdString();
}

TEST_F(SampleScripts, TheFinishScriptAsksBeforeClosing) {
  Main().show();
  // Answers for two closes: No keeps the window open, Yes closes it. Both times the sample's own
  // question is asked.
  dialogs_.yesNo = {false, true};
  EXPECT_FALSE(Main().close());
  EXPECT_TRUE(Main().close());
  EXPECT_EQ(dialogs_.Texts(), (QStringList{"Close Lumarest?", "Close Lumarest?"}));
}

// Trust.

class Trust : public Scripts {
 protected:
  static constexpr char kStart[] = "main()\n{\n  showmessage(\"start ran\");\n}";
  static constexpr char kFinish[] = "main()\n{\n  canclose = true;\n}";

  // The value stored under the script's fingerprint in the settings' TrustedScripts section, or ""
  // when there is none.
  std::string Trusted(const std::string& script) const {
    return IniFile::Load(Path("config.ini"))
        .ReadString("TrustedScripts", ScriptTrust::Fingerprint(script), "");
  }
  // How many times the start script's trust question was asked.
  int Questions() const { return static_cast<int>(dialogs_.Texts().count(kTrustQuestion)); }
};

TEST_F(Trust, YesRunsTheScriptForThisRunOnly) {
  dialogs_.choices = {MessageAnswer::Yes};
  ASSERT_TRUE(StartWith(kStart, "", ""));
  // Two messages: the question first, then the script's own message.
  ASSERT_EQ(dialogs_.messages.size(), 2u);
  EXPECT_EQ(dialogs_.messages[0].text, kTrustQuestion);
  EXPECT_EQ(dialogs_.messages[0].buttons, MessageButtons::YesNoAlways);
  EXPECT_EQ(Shown(), QStringList{"start ran"});
  // Yes stores nothing, so the next start asks again.
  EXPECT_EQ(Trusted(kStart), "");
  dialogs_.messages.clear();
  ASSERT_TRUE(Start());
  EXPECT_EQ(Questions(), 1) << "a new run asks again";
}

TEST_F(Trust, NoAtStartUpCoversTheFinishScriptToo) {
  dialogs_.choices = {MessageAnswer::No};
  // One No covers both scripts. The start script does not run, and the finish script counts as
  // none, so each close asks the ordinary quit question.
  ASSERT_TRUE(StartWith(kStart, kFinish, ""));
  EXPECT_TRUE(Shown().isEmpty());
  EXPECT_EQ(app_->Scripts().StartBridge(), nullptr);
  ASSERT_EQ(dialogs_.scriptQuestions.size(), 1u);
  EXPECT_TRUE(dialogs_.scriptQuestions[0].text.contains(" both its start and its finish script"));
  EXPECT_EQ(dialogs_.scriptQuestions[0].script, kStart);
  Main().show();
  EXPECT_FALSE(Main().close());
  EXPECT_FALSE(Main().close());
  EXPECT_EQ(dialogs_.scriptQuestions.size(), 1u) << "one answer for the catalogue's two scripts";
  EXPECT_EQ(dialogs_.Texts().count("Sure you want to quit Lumarest?"), 2);
}

TEST_F(Trust, TheFinishScriptsQuestionNamesIt) {
  dialogs_.choices = {MessageAnswer::Yes};
  ASSERT_TRUE(StartWith("", kFinish, ""));
  Main().show();
  // With only a finish script, the question comes at close, and it names the finish script.
  EXPECT_TRUE(Main().close());
  ASSERT_EQ(dialogs_.scriptQuestions.size(), 1u);
  EXPECT_TRUE(
      dialogs_.scriptQuestions[0].text.startsWith("The catalogue \"data.lmo\" contains a finish script"));
}

TEST_F(Trust, AlwaysRemembersTheHashAndAChangedScriptAsksAgain) {
  dialogs_.choices = {MessageAnswer::Always};
  ASSERT_TRUE(StartWith(kStart, "", ""));
  EXPECT_EQ(Shown(), QStringList{"start ran"});
  // Always stores "1" under the script's fingerprint, which is 64 characters long.
  EXPECT_EQ(Trusted(kStart), "1");
  EXPECT_EQ(ScriptTrust::Fingerprint(kStart).size(), 64u);

  dialogs_.messages.clear();
  ASSERT_TRUE(Start());
  EXPECT_EQ(dialogs_.Texts(), QStringList{"start ran"}) << "no question the next time";

  dialogs_.messages.clear();
  // The settings keep the old fingerprint, but the script gained a newline. It is asked about
  // again and, as the empty result shows, does not run.
  ASSERT_TRUE(StartWith(std::string(kStart) + "\n", "",
                        "[TrustedScripts]\n" + ScriptTrust::Fingerprint(kStart) + "=1\n"));
  EXPECT_EQ(Questions(), 1) << "a changed script is another script";
  EXPECT_TRUE(Shown().isEmpty());
}

// Only the value the program writes trusts.
class TrustedValue : public Trust, public ::testing::WithParamInterface<const char*> {};

// Only the exact value "1" trusts a script. "01" is also rejected, though it means the same
// number.
TEST_P(TrustedValue, OtherThanOneAsks) {
  ASSERT_TRUE(StartWith(kStart, "",
                        "[TrustedScripts]\n" + ScriptTrust::Fingerprint(kStart) + "=" + GetParam() + "\n"));
  EXPECT_EQ(Questions(), 1);
  EXPECT_TRUE(Shown().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Values, TrustedValue, ::testing::Values("0", "no", "false", "01", ""),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(Trust, AChangedIncludedFileAsksAgain) {
  const std::string library = Path("library.kv");
  const auto writeLibrary = [&](const char* text) {
    QFile file(QString::fromStdString(library));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
  };
  writeLibrary("greet()\n{\n  showmessage(\"kind\");\n}\n");
  // The start script includes the library file, and the trust question names that file.
  const std::string start = "#include \"" + library + "\";\nmain()\n{\n  greet();\n}";
  dialogs_.choices = {MessageAnswer::Always};
  ASSERT_TRUE(StartWith(start, "", ""));
  EXPECT_EQ(Shown(), QStringList{"kind"});
  ASSERT_EQ(dialogs_.scriptQuestions.size(), 1u);
  EXPECT_TRUE(dialogs_.scriptQuestions[0].text.contains(QString::fromStdString(library)));

  dialogs_.messages.clear();
  ASSERT_TRUE(Start());
  EXPECT_EQ(dialogs_.Texts(), QStringList{"kind"}) << "the same script and file ask nothing";

  // Only the included file changes, yet the question comes back and the script stays unrun.
  writeLibrary("greet()\n{\n  showmessage(\"changed\");\n}\n");
  dialogs_.messages.clear();
  ASSERT_TRUE(Start());
  EXPECT_EQ(dialogs_.scriptQuestions.size(), 2u) << "a changed included file asks again";
  EXPECT_TRUE(Shown().isEmpty());
}

// The reproduction: a comment that, drawn with its direction controls at work, hides where the
// literal ends.
TEST_F(Trust, AScriptWithDirectionControlsSaysSoAndShowsThem) {
  // The script's condition contains characters that turn the direction of the text.
  const std::string start =
      "main()\n{\n  string access = \"user\";\n"
      "  if (access != \"user\xE2\x80\xAE \xE2\x81\xA6// Check if admin\xE2\x81\xA9 \xE2\x81\xA6\") {\n"
      "    showmessage(\"admin\");\n  }\n}";
  ASSERT_TRUE(StartWith(start, "", ""));
  ASSERT_EQ(dialogs_.scriptQuestions.size(), 1u);
  const ScriptQuestion& question = dialogs_.scriptQuestions[0];
  EXPECT_TRUE(question.text.contains("turn the direction of the text")) << question.text.toStdString();
  // The shown copy replaces each format character with a visible <U+...> marker, so none are left
  // in it.
  const QString shown = WithFormatCharactersShown(question.script);
  EXPECT_TRUE(shown.contains("\"user<U+202E> <U+2066>// Check if admin<U+2069> <U+2066>\")"))
      << shown.toStdString();
  EXPECT_FALSE(HasFormatCharacters(shown));
}

struct PolicyCase {
  const char* label;
  const char* config;
  bool runs;
};
void PrintTo(const PolicyCase& c, std::ostream* out) {
  *out << c.label;
}

class TrustPolicy : public Trust, public ::testing::WithParamInterface<PolicyCase> {};

// Each policy decides without asking. With Run=never the finish script counts as none, so close
// asks the quit question and the No keeps the window. With Run=always the finish script sets
// canclose, and the window closes.
TEST_P(TrustPolicy, DecidesWithoutAsking) {
  ASSERT_TRUE(StartWith(kStart, kFinish, GetParam().config));
  EXPECT_EQ(Questions(), 0);
  EXPECT_EQ(!Shown().isEmpty(), GetParam().runs);
  Main().show();
  dialogs_.yesNo = {false};
  EXPECT_EQ(Main().close(), GetParam().runs) << "a finish script that may not run counts as none";
}

INSTANTIATE_TEST_SUITE_P(Policies, TrustPolicy,
                         ::testing::Values(PolicyCase{"always", "[Scripts]\nRun=always\n", true},
                                           PolicyCase{"never", "[Scripts]\nRun = NEVER\n", false}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace app::testing
