/*
 * End-to-end tests of the program's mail features against a local SMTP test server, plus table
 * tests of ParseServer. The Mail fixture writes a config with an smtp section and a small
 * catalogue, then starts the program. Tests click buttons and drive the modal windows those clicks
 * open, through zero-delay timers queued before the click. They then check what the server decoded
 * (recipients, headers, parts, lines) and what ScriptedDialogs recorded. Parameterized suites
 * cover charsets and transfer encodings, refused field contents, and cancelling while the server
 * holds a reply; MailLogin adds a .netrc login over STARTTLS.
 */
#include "app_fixture.h"
#include "smtp_server.h"

#include "app/config/ini_file.h"
#include "app/config/settings.h"
#include "app/mail/smtp_client.h"
#include "app/windows/comm_setup_window.h"
#include "app/windows/dead_link_window.h"
#include "app/windows/mail_window.h"
#include "app/windows/request_window.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

namespace app::testing {
namespace {

// The fixed subject that each request mail must carry; the first test compares it against the
// received Subject header.
constexpr char kRequestSubject[] = "LUMAREST automail send.";

// The program over a catalogue with updaters a and b, its mail settings pointing at a server.
class Mail : public AppFixture {
 protected:
  // smtpExtra is inserted just before the [Addresses] header, so its keys land in the [smtp]
  // section and it must end in a newline, as in "cafile=...\n". The start must raise no dialog.
  // The send timer is cut to 10 ms so queued sends begin without a long wait.
  void StartWith(const QString& host, const FixtureFile& file, const std::string& smtpExtra = "") {
    WriteConfig("[Main]\nIsEditor=1\n[smtp]\nhost=" + host.toStdString() +
                "\nemail=me@example.org\nname=Jane Tester\n" + smtpExtra +
                "[Addresses]\nDeadLinkMail=dead@lumarest.example\n");
    WriteData(file);
    ASSERT_TRUE(Start());
    ASSERT_TRUE(dialogs_.messages.empty()) << dialogs_.Texts().join('|').toStdString();
    mail_ = &app_->MailWindow();
    mail_->findChild<QTimer*>("sendtimer")->setInterval(10);
  }
  void StartWith(const QString& host) { StartWith(host, Catalogue()); }

  // Two updaters make one request go out as two mails. The version "2.1" is what the dead-link
  // report shows as the DB version. The record order fixes the item numbers used by the tests,
  // with "Abc" as item 2.
  static FixtureFile Catalogue() {
    FixtureFile file;
    file.version = "2.1";
    file.updaters = {"a@x.example", "b@x.example"};
    for (const char* name : {"Alpha Editor", "Abc", "Gamma Player"})
      file.records.push_back({name, std::string("about ") + name, "tool", "http://host/x", 40000});
    return file;
  }

  // Runs `step` inside the modal window that the next click opens.
  static void InModal(std::function<void()> step) { QTimer::singleShot(0, std::move(step)); }

  // The step is queued before the click because clicking SpeedButton2 opens the request window
  // modally and does not return until it closes. The zero-delay timer therefore fires inside that
  // window's loop, fills both fields and submits with Button1.
  void Request(const QString& name, const QString& version) {
    InModal([this, name, version] {
      TForm4& window = app_->RequestWindow();
      EXPECT_TRUE(window.isVisible());
      window.findChild<QLineEdit*>("Edit1")->setText(name);
      window.findChild<QLineEdit*>("Edit2")->setText(version);
      Click(window, "Button1");
    });
    Click("SpeedButton2");
  }

  // Only texts that begin with "Error: " are kept, so warnings and yes/no questions recorded by
  // ScriptedDialogs are not counted.
  QStringList Errors() const {
    return dialogs_.Texts().filter(QRegularExpression(QStringLiteral("^Error: ")));
  }

  // A valid baseline that tests alter one field at a time: a two-line body sent as 8-bit
  // windows-1250, with no attachments. The braces are positional aggregate initialisation, so they
  // follow the member order of MailFields.
  MailFields Fields(const QString& host) const {
    return {QStringLiteral("you@x.example"),
            QStringLiteral("me@example.org"),
            QStringLiteral("Hello\nWorld"),
            QStringLiteral("Greetings"),
            host,
            QStringLiteral("windows-1250"),
            QStringLiteral("Jane Tester"),
            TextEncoding::k8Bit,
            {}};
  }

  // This points into app_ and is set by StartWith; a test that starts the program itself must
  // assign it.
  Ttsmtp* mail_ = nullptr;
};

TEST_F(Mail, RequestMailsEachUpdaterInTurnWithTheSameTwoLines) {
  SmtpServer server;
  ASSERT_TRUE(server.Started());
  StartWith(server.Address());
  Request(QStringLiteral("Zebra Tool"), QStringLiteral("1.2.3"));

  // No dialog at all means no warning, question or error was shown for either mail.
  EXPECT_TRUE(dialogs_.messages.empty()) << dialogs_.Texts().join('|').toStdString();
  const auto messages = server.Messages();
  ASSERT_EQ(messages.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    const SmtpServer::Received& m = messages[i];
    // Each mail goes to only its own updater, both in the envelope and in the To header, and in
    // catalogue order.
    EXPECT_EQ(m.Recipients(), QStringList{i == 0 ? "a@x.example" : "b@x.example"});
    EXPECT_EQ(m.Header("To"), i == 0 ? "a@x.example" : "b@x.example");
    EXPECT_EQ(m.record["mail_from"].toString(), "me@example.org");
    EXPECT_EQ(m.record["message"]["from_name"].toString(), "Jane Tester");
    EXPECT_EQ(m.Header("Subject"), kRequestSubject);
    EXPECT_FALSE(m.Header("Date").isEmpty());
    EXPECT_FALSE(m.Header("Message-ID").isEmpty());
    EXPECT_EQ(m.Part(0)["charset"].toString(), "windows-1250");
    EXPECT_EQ(m.Part(0)["transfer_encoding"].toString(), "8bit");
    EXPECT_EQ(m.Lines(), (QStringList{"Zebra Tool", "1.2.3"}));
    EXPECT_TRUE(m.record["message"]["defects"].toArray().isEmpty());
  }
  // Each of the two mails gets a Message-ID of its own.
  EXPECT_NE(messages[0].Header("Message-ID"), messages[1].Header("Message-ID"));
  EXPECT_FALSE(app_->RequestWindow().isVisible());
  EXPECT_FALSE(mail_->isVisible());
  // The progress bar reaches 100 and the status shows the final server reply only after both mails
  // went through.
  EXPECT_EQ(mail_->findChild<QProgressBar*>("ProgressBar2")->value(), 100);
  EXPECT_EQ(mail_->findChild<QLabel*>("StatusPanel1")->text().left(3), "221") << "the reply to QUIT";

  // After the request, the main window's search fields hold the requested name with these options
  // set.
  EXPECT_EQ(Find<QLineEdit>("Edit4")->text(), "Zebra Tool");
  EXPECT_TRUE(Find<QCheckBox>("CheckBox1")->isChecked());
  EXPECT_TRUE(Find<QCheckBox>("CheckBox3")->isChecked());
  EXPECT_TRUE(Find<QRadioButton>("RadioAnd")->isChecked());
}

TEST_F(Mail, RequestWithoutANameDoesNothingAndTheFieldsStartEmpty) {
  SmtpServer server;
  ASSERT_TRUE(server.Started());
  StartWith(server.Address());
  // Button1 with only a version filled leaves the window open, so the step closes it itself to let
  // the click below return.
  InModal([this] {
    TForm4& window = app_->RequestWindow();
    window.findChild<QLineEdit*>("Edit2")->setText("1.0");
    Click(window, "Button1");
    EXPECT_TRUE(window.isVisible());
    window.close();
  });
  Click("SpeedButton2");
  // The second opening shows an empty version field, so what was typed the first time is not kept.
  InModal([this] {
    EXPECT_TRUE(app_->RequestWindow().findChild<QLineEdit*>("Edit2")->text().isEmpty());
    app_->RequestWindow().close();
  });
  Click("SpeedButton2");
  EXPECT_TRUE(server.Messages().empty());
  EXPECT_TRUE(dialogs_.messages.empty());
}

class RequestForAListedName : public Mail, public ::testing::WithParamInterface<bool> {};

TEST_P(RequestForAListedName, AsksFirstAndSendsOnlyOnYes) {
  SmtpServer server;
  ASSERT_TRUE(server.Started());
  StartWith(server.Address());
  // The single yes/no question is answered with the parameter; no further yes/no answer is queued.
  dialogs_.yesNo = {GetParam()};
  Request(QStringLiteral("alpha"), QStringLiteral("2"));
  EXPECT_EQ(dialogs_.Texts(),
            QStringList{"There are finded items in lumarest, sure you want to send request?"});
  // On Yes, both updaters are mailed; on No, nothing is sent. In both cases the window closes and
  // the result list shows item 1.
  EXPECT_EQ(server.Messages().size(), GetParam() ? 2u : 0u);
  EXPECT_FALSE(app_->RequestWindow().isVisible());
  EXPECT_EQ(Main().ResultNumbers(), std::vector<int>{1});
}

INSTANTIATE_TEST_SUITE_P(Answers, RequestForAListedName, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Yes" : "No"; });

TEST_F(Mail, DeadLinkReportTellsTheRecordAndTheComment) {
  SmtpServer server;
  ASSERT_TRUE(server.Started());
  StartWith(server.Address());
  Click("Button2");  // record 2, "Abc"
  // Queued before clicking repdl, which opens the report window modally. The labels show the
  // chosen record's name, the catalogue version and the item number, and Button1 sends the comment
  // typed into Edit1.
  InModal([this] {
    TForm9& window = app_->DeadLinkReport();
    EXPECT_EQ(window.windowTitle(), "Report dead link");
    EXPECT_EQ(window.findChild<QLabel*>("Label4")->text(), "Abc");
    EXPECT_EQ(window.findChild<QLabel*>("Label5")->text(), "2.1");
    EXPECT_EQ(window.findChild<QLabel*>("Label6")->text(), "2");
    window.findChild<QLineEdit*>("Edit1")->setText("the server says 404");
    Click(window, "Button1");
  });
  Click("repdl");

  const auto messages = server.Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].Recipients(), QStringList{"dead@lumarest.example"});
  EXPECT_EQ(messages[0].Header("Subject"), "LUMAREST - dead link report.");
  // The body is the three labelled lines followed by the comment, in this order.
  EXPECT_EQ(messages[0].Lines(),
            (QStringList{"Name:Abc", "DB version:2.1", "Item no:2", "the server says 404"}));
  EXPECT_FALSE(app_->DeadLinkReport().isVisible());
}

TEST_F(Mail, SetUpIsSavedKeepsTheRestOfTheFileAndTheMailWindowShowsItNextTime) {
  // The config has no smtp section and uses CR LF, so StartWith cannot be used here and mail_ is
  // set by hand.
  WriteConfig("; mine\r\n[Main]\r\nIsEditor=1\r\n");
  WriteData(Catalogue());
  ASSERT_TRUE(Start());
  mail_ = &app_->MailWindow();
  InModal([this] {
    TForm3& window = app_->CommSetUp();
    EXPECT_EQ(window.windowTitle(), "SetUp Communication");
    auto* name = window.findChild<QLineEdit*>("Edit3");
    // A new setup starts with this hint in the name field rather than an empty one.
    EXPECT_EQ(name->text(), "If you dont enter name you message will be ignored.");
    window.findChild<QLineEdit*>("Edit1")->setText("mail.example.net:2525");
    window.findChild<QLineEdit*>("Edit2")->setText("jane@example.net");
    name->setText("Jane Q");
    Click(window, "Button1");
  });
  Click("SpeedButton1");

  EXPECT_EQ(dialogs_.Texts(),
            QStringList{"Communication was setuped successfully. You can use advanced functions "
                        "now. (like death link report, requests...)"});
  EXPECT_FALSE(app_->CommSetUp().isVisible());
  QFile config(QString::fromStdString(Path("config.ini")));
  ASSERT_TRUE(config.open(QIODevice::ReadOnly));
  const std::string text = config.readAll().toStdString();
  // Saving keeps the comment and the existing lines byte for byte, adds the [smtp] section after a
  // blank line, and writes CR LF like the rest of the file.
  EXPECT_EQ(text,
            "; mine\r\n[Main]\r\nIsEditor=1\r\n\r\n[smtp]\r\nhost=mail.example.net:2525\r\n"
            "email=jane@example.net\r\nname=Jane Q\r\n");
  // The saved text must still parse, with the old [Main] key intact, and the running program's
  // settings take the new host at once.
  const Settings read = ReadSettings(IniFile::Parse(text));
  EXPECT_TRUE(read.isEditor);
  EXPECT_EQ(State().settings.smtpHost, "mail.example.net:2525");

  // exec runs the mail window modally, and this step checks that it read the new setup on showing,
  // then closes it.
  InModal([this] {
    EXPECT_EQ(mail_->Host(), "mail.example.net:2525");
    EXPECT_EQ(mail_->Account(), "jane@example.net");
    EXPECT_EQ(mail_->UserName(), "Jane Q");
    EXPECT_EQ(mail_->findChild<QLineEdit*>("Edit1")->text(), "jane@example.net");
    mail_->close();  // before it sends
  });
  mail_->exec();
}

TEST_F(Mail, FailedSetUpSaveSaysSoAndStillCloses) {
  StartWith(QStringLiteral("127.0.0.1:25"));
  // Putting a folder at the config path makes the save fail however the file is opened.
  QFile::remove(QString::fromStdString(Path("config.ini")));
  ASSERT_TRUE(
      QDir().mkdir(QString::fromStdString(Path("config.ini"))));  // a folder cannot be written as a file
  InModal([this] {
    EXPECT_EQ(app_->CommSetUp().findChild<QLineEdit*>("Edit1")->text(), "127.0.0.1:25")
        << "from the mail window";
    Click(app_->CommSetUp(), "Button1");
  });
  Click("SpeedButton1");
  // Only this message is shown; the success message is not.
  EXPECT_EQ(dialogs_.Texts(), QStringList{"Error occured during saving your configuration."});
  EXPECT_FALSE(app_->CommSetUp().isVisible());
}

// transferEncoding is the expected result and can differ from the requested encoding: the overlong
// case asks for 8-bit but must arrive as base64.
struct EncodingCase {
  const char* label;
  const char* charSet;
  TextEncoding encoding;
  QString body;
  const char* transferEncoding;
};
// Google Test calls this to name a parameter in failure output; without it, the raw bytes of the
// struct would be printed.
void PrintTo(const EncodingCase& c, std::ostream* out) {
  *out << c.label;
}

class MailEncoding : public Mail, public ::testing::WithParamInterface<EncodingCase> {};

TEST_P(MailEncoding, BodyDecodesBackToTheSameLines) {
  SmtpServer server;
  ASSERT_TRUE(server.Started());
  StartWith(server.Address());
  MailFields fields = Fields(server.Address());
  fields.charSet = GetParam().charSet;
  fields.encoding = GetParam().encoding;
  fields.body = GetParam().body;
  // On failure, the recorded dialog texts are printed to show why the send was refused.
  ASSERT_TRUE(mail_->SendDirect(fields)) << dialogs_.Texts().join('|').toStdString();

  const auto messages = server.Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].Part(0)["charset"].toString(), GetParam().charSet);
  EXPECT_EQ(messages[0].Part(0)["transfer_encoding"].toString(), GetParam().transferEncoding);
  // The decoded body must split into exactly the lines that were sent, including the empty one.
  EXPECT_EQ(messages[0].Lines(), GetParam().body.split('\n'));
  EXPECT_FALSE(messages[0].raw.contains("\n\n")) << "every line ends in CR LF";
  // Equal counts mean every LF in the raw message is preceded by CR, so there is no bare LF
  // anywhere.
  EXPECT_EQ(messages[0].raw.count("\n"), messages[0].raw.count("\r\n"));
}

// The lines "." and ".hidden" need SMTP dot-stuffing, since a line holding only a dot ends the
// message text. The empty line checks that blank lines survive. The non-ASCII letters need a
// charset that can hold them.
const QString kCzech = QStringLiteral("Příliš žluťoučký kůň\n.\n.hidden\n\núpěl ďábelské ódy");

INSTANTIATE_TEST_SUITE_P(
    Bodies, MailEncoding,
    ::testing::Values(EncodingCase{"Windows1250In8Bit", "windows-1250", TextEncoding::k8Bit, kCzech, "8bit"},
                      EncodingCase{"Windows1250InBase64", "windows-1250", TextEncoding::kBase64, kCzech,
                                   "base64"},
                      EncodingCase{"Utf8In8Bit", "utf-8", TextEncoding::k8Bit, kCzech + "\n€ ✓", "8bit"},
                      EncodingCase{"OverlongLineGoesAsBase64", "windows-1250", TextEncoding::k8Bit,
                                   QString(1200, QLatin1Char('x')) + "\nž", "base64"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(Mail, NonAsciiSubjectNameAndAnAttachmentDecode) {
  SmtpServer server;
  ASSERT_TRUE(server.Started());
  StartWith(server.Address());
  QByteArray bytes;
  // All 256 byte values, written five times, give a 1280-byte file that any text conversion or
  // newline translation of the attachment would alter.
  for (int i = 0; i < 256; ++i) bytes.append(static_cast<char>(i));
  const QString attachment = QString::fromStdString(Path("zpráva ☃.bin"));
  QFile file(attachment);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes.repeated(5));
  file.close();

  MailFields fields = Fields(server.Address());
  // This subject is non-ASCII and too long for one encoded word, so it must be split into several
  // encoded words across folded lines and still decode back to the same text.
  fields.subject =
      QStringLiteral("Žádost o software – velmi dlouhý předmět, který se nevejde do jednoho slova ✓");
  fields.userName = QStringLiteral("Jiří \"JJ\" Novák");
  fields.attachments = {attachment};
  ASSERT_TRUE(mail_->SendDirect(fields)) << dialogs_.Texts().join('|').toStdString();

  const auto messages = server.Messages();
  ASSERT_EQ(messages.size(), 1u);
  const SmtpServer::Received& m = messages[0];
  EXPECT_EQ(m.Header("Subject"), fields.subject);
  EXPECT_EQ(m.record["message"]["from_name"].toString(), fields.userName);
  EXPECT_TRUE(m.record["message"]["defects"].toArray().isEmpty());
  EXPECT_EQ(m.Lines(0), (QStringList{"Hello", "World"}));
  EXPECT_EQ(m.Part(1)["filename"].toString(), "zpráva ☃.bin");
  EXPECT_EQ(m.Part(1)["transfer_encoding"].toString(), "base64");
  EXPECT_EQ(m.Part(1)["payload_hex"].toString(), QString::fromLatin1(bytes.repeated(5).toHex()));
  // Splitting on LF leaves the CR on each line, so 999 bytes is a 998-character line plus its CR.
  for (const QByteArray& line : m.raw.split('\n'))
    EXPECT_LE(line.size(), 999) << "no header line runs past 998";
}

TEST_F(Mail, OverlongPlainSubjectIsFoldedAndReadsBackWhole) {
  SmtpServer server;
  ASSERT_TRUE(server.Started());
  StartWith(server.Address());
  MailFields fields = Fields(server.Address());
  // 1500 characters with no space give no natural fold point, yet the decoded header must equal
  // the original.
  fields.subject = QString(1500, QLatin1Char('s'));
  ASSERT_TRUE(mail_->SendDirect(fields)) << dialogs_.Texts().join('|').toStdString();
  const auto messages = server.Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].Header("Subject"), fields.subject);
  for (const QByteArray& line : messages[0].raw.split('\n')) EXPECT_LE(line.size(), 999);
}

TEST_F(Mail, RefusedConnectionShowsTheErrorAndTheNextUpdaterStillGetsItsMail) {
  // Nothing listens on this port yet, so the first updater's connection is refused.
  const int port = UnusedPort();
  StartWith(QStringLiteral("127.0.0.1:%1").arg(port));
  std::unique_ptr<SmtpServer> server;
  // The user reads the error and closes the window; meanwhile the server comes up.
  QTimer user;
  QObject::connect(&user, &QTimer::timeout, [&] {
    // Polled every 20 ms, this acts once only: when the mail window is up with exactly one error
    // and no server exists yet. It starts the server on the same port and closes the window, so
    // the second updater's mail can connect.
    if (!mail_->isVisible() || Errors().size() != 1 || server) return;
    SmtpServer::Options options;
    options.port = port;
    server = std::make_unique<SmtpServer>(options);
    mail_->close();
  });
  user.start(20);
  Request(QStringLiteral("Zebra Tool"), QStringLiteral("1"));

  ASSERT_EQ(Errors().size(), 1);
  // "onnect" matches both "Connect" and "connection", whatever the case of the first letter.
  EXPECT_TRUE(Errors()[0].contains(QStringLiteral("onnect"))) << Errors()[0].toStdString();
  ASSERT_TRUE(server && server->Started());
  const auto messages = server->Messages();
  ASSERT_EQ(messages.size(), 1u);
  // Only the second updater is mailed; the first mail is not retried once the server is up.
  EXPECT_EQ(messages[0].Recipients(), QStringList{"b@x.example"});
}

TEST_F(Mail, ServerThatNeverAnswersEndsWithTheTimeOutError) {
  SmtpServer::Options options;
  // A silent server accepts connections but never replies.
  options.silent = true;
  SmtpServer server(options);
  ASSERT_TRUE(server.Started());
  StartWith(server.Address());
  // With both time-outs at 1000 ms, the send must fail well within the 10 s allowed, with one
  // error that names the time-out.
  mail_->Client().SetTimeOuts({1000, 1000});
  QElapsedTimer clock;
  clock.start();
  EXPECT_FALSE(mail_->SendDirect(Fields(server.Address())));
  EXPECT_LT(clock.elapsed(), 10000);
  ASSERT_EQ(Errors().size(), 1);
  EXPECT_TRUE(Errors()[0].contains(QRegularExpression(QStringLiteral("time(d )?out"))))
      << Errors()[0].toStdString();
}

// spoil changes one field of the valid baseline from Fields.
struct RefusalCase {
  const char* label;
  std::function<void(MailFields&)> spoil;
};
void PrintTo(const RefusalCase& c, std::ostream* out) {
  *out << c.label;
}

class UnsafeMail : public Mail, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(UnsafeMail, IsRefusedAndNothingReachesTheServer) {
  SmtpServer server;
  ASSERT_TRUE(server.Started());
  StartWith(server.Address());
  MailFields fields = Fields(server.Address());
  GetParam().spoil(fields);
  EXPECT_FALSE(mail_->SendDirect(fields));
  // Exactly one box is shown, an Error whose text starts with "Error: ", and the server stores no
  // message.
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].kind, MessageKind::Error);
  EXPECT_TRUE(dialogs_.messages[0].text.startsWith("Error: ")) << dialogs_.messages[0].text.toStdString();
  EXPECT_TRUE(server.Messages().empty());
}

// CR LF followed by an extra header line, appended to one field in several cases below.
const QString kInjected = QStringLiteral("\r\nBcc: victim@x.example");

INSTANTIATE_TEST_SUITE_P(
    Fields, UnsafeMail,
    ::testing::Values(
        RefusalCase{"LineBreakInHost", [](MailFields& f) { f.host += "\r\nRCPT TO:<v@x>"; }},
        RefusalCase{"LineBreakInSender", [](MailFields& f) { f.from += kInjected; }},
        RefusalCase{"LineBreakInRecipient", [](MailFields& f) { f.to += kInjected; }},
        RefusalCase{"LineBreakInSubject", [](MailFields& f) { f.subject += kInjected; }},
        RefusalCase{"LineFeedInName", [](MailFields& f) { f.userName += "\nBcc: v@x"; }},
        RefusalCase{"LineBreakInCharSet", [](MailFields& f) { f.charSet += kInjected; }},
        RefusalCase{"SenderWithoutAt", [](MailFields& f) { f.from = "me.example.org"; }},
        RefusalCase{"NulInSender", [](MailFields& f) { f.from = "me" + QString(QChar(0)) + "@example.org"; }},
        RefusalCase{"NulInSubject", [](MailFields& f) { f.subject += QChar(0); }},
        RefusalCase{"RecipientList", [](MailFields& f) { f.to = "a@example.org, b@example.net"; }},
        RefusalCase{"RecipientParameters",
                    [](MailFields& f) { f.to = "u@example.org> NOTIFY=SUCCESS ORCPT=rfc822;x@y"; }},
        RefusalCase{"NonAsciiLineSeparator",
                    [](MailFields& f) { f.to = "u@exam" + QString(QChar(0x2028)) + "ple.org"; }},
        RefusalCase{"NoRecipient", [](MailFields& f) { f.to.clear(); }},
        RefusalCase{"UnknownCharSet", [](MailFields& f) { f.charSet = "no-such-charset"; }},
        RefusalCase{"MissingAttachment", [](MailFields& f) { f.attachments = {"/nonexistent/x"}; }}),
    [](const auto& info) { return std::string(info.param.label); });

// Real servers are slowest to accept the message text (content filters): libcurl waits for that
// reply and for the one to QUIT inside its own calls, which must not stop the windows.
TEST_F(Mail, WindowsKeepWorkingWhileASlowServerHoldsTheSend) {
  SmtpServer::Options options;
  // The server holds its reply to DATA and to QUIT for 1.5 s each. At one tick every 20 ms, that
  // is about 75 ticks under each held reply, so the minimum of 5 below leaves room for slow
  // machines.
  options.holdSeconds = {{"RCPT", 0.5}, {"DATA", 1.5}, {"QUIT", 1.5}};
  SmtpServer server(options);
  ASSERT_TRUE(server.Started());
  StartWith(server.Address());
  // Each tick notes the reply the client had last: ticks under the reply before a held one ran while
  // the server held it. A blocked loop would tick once there at most, when the held reply came.
  std::map<QString, int> ticksUnder;
  QTimer ticker;
  // Ticks are counted per reply text, so ticks landing while a reply is held count under the reply
  // the client saw just before it.
  QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticksUnder[mail_->Client().LastReply()]; });
  ticker.start(20);
  EXPECT_TRUE(mail_->SendDirect(Fields(server.Address())));
  ticker.stop();
  const auto ticksAfter = [&](const QString& prefix) {
    int ticks = 0;
    for (const auto& [reply, count] : ticksUnder)
      if (reply.startsWith(prefix)) ticks += count;
    return ticks;
  };
  EXPECT_GE(ticksAfter("354"), 5) << "the loop ran while the server held the reply to the text";
  EXPECT_GE(ticksAfter("250 OK stored"), 5) << "the loop ran while the server held the reply to QUIT";
  EXPECT_EQ(server.Messages().size(), 1u);
  // The send ends only after the reply to QUIT.
  EXPECT_EQ(mail_->Client().LastReply(), "221 Bye");
}

struct HeldReplyCase {
  const char* command;  // whose reply the server holds
  const char* seen;     // the reply the user has seen when cancelling
  bool sent;            // whether the server had taken the message by then
};
void PrintTo(const HeldReplyCase& c, std::ostream* out) {
  *out << c.command;
}

class CancelWhileHeld : public Mail, public ::testing::WithParamInterface<HeldReplyCase> {};

// The server holds the reply to the given command for 30 s. The user timer waits until the
// client's last reply starts with `seen`, stops itself, and cancels 300 ms later. The send must
// then return within 1 s, show no dialog and leave the client idle. DATA is cancelled before the
// text is accepted, so the send returns false and nothing is stored. QUIT comes after the message
// is stored, so the send returns true.
TEST_P(CancelWhileHeld, EndsTheSendAtOnceWithoutAnErrorBox) {
  SmtpServer::Options options;
  options.holdSeconds = {{GetParam().command, 30}};
  SmtpServer server(options);
  ASSERT_TRUE(server.Started());
  StartWith(server.Address());
  QElapsedTimer sinceCancel;
  QTimer user;
  QObject::connect(&user, &QTimer::timeout, [&] {
    if (!mail_->Client().LastReply().startsWith(QLatin1String(GetParam().seen))) return;
    user.stop();
    // The mail window is the context object, so the cancel is not run if that window is gone
    // first.
    QTimer::singleShot(300, mail_, [&] {
      sinceCancel.start();
      mail_->CancelClick();
    });
  });
  user.start(20);
  EXPECT_EQ(mail_->SendDirect(Fields(server.Address())), GetParam().sent);
  ASSERT_TRUE(sinceCancel.isValid()) << "cancelled";
  EXPECT_LT(sinceCancel.elapsed(), 1000);
  EXPECT_TRUE(dialogs_.messages.empty()) << dialogs_.Texts().join('|').toStdString();
  EXPECT_FALSE(mail_->Client().IsSending());
  EXPECT_EQ(server.Messages().size(), GetParam().sent ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Replies, CancelWhileHeld,
                         ::testing::Values(HeldReplyCase{"DATA", "354", false},
                                           HeldReplyCase{"QUIT", "250 OK stored", true}),
                         [](const auto& info) { return std::string(info.param.command); });

// A window that goes away during a send takes its client along: the transfer ends at once.
TEST_F(Mail, ClientDestroyedWhileTheServerHoldsAReplyEndsTheTransfer) {
  SmtpServer::Options options;
  options.holdSeconds = {{"DATA", 30}};
  SmtpServer server(options);
  ASSERT_TRUE(server.Started());
  // The client has no parent; it is deleted in the timer callback, 300 ms after progress reaches
  // 100, while the server still holds its reply.
  auto* client = new SmtpClient;
  QElapsedTimer sinceDelete;
  QObject::connect(client, &SmtpClient::sendProgress, [&](int percent) {
    if (percent < 100) return;
    QTimer::singleShot(300, [&] {
      sinceDelete.start();
      delete client;
    });
  });
  // Positional aggregate initialisation in the member order of MailEnvelope: server, sender,
  // recipient.
  const MailEnvelope envelope{server.Address().toStdString(), "me@example.org", "you@x.example"};
  // The send must return false within 1 s of the deletion.
  EXPECT_FALSE(client->Send(envelope, "Subject: Hello\r\n\r\nWorld\r\n"));
  ASSERT_TRUE(sinceDelete.isValid()) << "destroyed";
  EXPECT_LT(sinceDelete.elapsed(), 1000);
}

TEST_F(Mail, CancelEndsTheSendAtOnceWithoutAnErrorBox) {
  SmtpServer::Options options;
  options.silent = true;
  SmtpServer server(options);
  ASSERT_TRUE(server.Started());
  StartWith(server.Address());
  // The cancel comes 200 ms into a send to a server that never replies. It is tied to the mail
  // window as the context object.
  QTimer::singleShot(200, mail_, &Ttsmtp::CancelClick);
  QElapsedTimer clock;
  clock.start();
  EXPECT_FALSE(mail_->SendDirect(Fields(server.Address())));
  // 5 s bounds the wait, so a send that waited for a time-out instead of ending on the cancel
  // would fail here.
  EXPECT_LT(clock.elapsed(), 5000);
  EXPECT_TRUE(dialogs_.messages.empty());
  EXPECT_FALSE(mail_->Client().IsSending());
}

// A login from ~/.netrc (HOME points into the test's folder while the send runs).
class MailLogin : public Mail {
 protected:
  // HOME is saved and then pointed at the test's folder, and a .netrc line gives a login for
  // 127.0.0.1. TearDown puts HOME back before the base fixture is torn down.
  void SetUp() override {
    Mail::SetUp();
    home_ = qgetenv("HOME");
    ASSERT_TRUE(qputenv("HOME", folder_.path().toLocal8Bit()));
    QFile netrc(folder_.filePath(".netrc"));
    ASSERT_TRUE(netrc.open(QIODevice::WriteOnly));
    netrc.write("machine 127.0.0.1 login jane password s3cret\n");
  }
  void TearDown() override {
    qputenv("HOME", home_);
    Mail::TearDown();
  }

  // A certificate for 127.0.0.1 that the test's own authority file (itself) vouches for.
  QStringList MakeCertificate() const {
    const QString cert = folder_.filePath("server.pem");
    const QString key = folder_.filePath("server.key");
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1",
                   "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", cert});
    EXPECT_TRUE(openssl.waitForFinished(60000) && openssl.exitCode() == 0)
        << openssl.readAllStandardError().toStdString();
    return {cert, key};
  }

  QByteArray home_;
};

TEST_F(MailLogin, ServerWithoutStartTlsGetsNoCredentialsAndNothingIsSent) {
  SmtpServer::Options options;
  // The server offers login on a plain connection and never offers STARTTLS.
  options.bareWithLogin = true;
  SmtpServer server(options);
  ASSERT_TRUE(server.Started());
  StartWith(server.Address());
  EXPECT_FALSE(mail_->SendDirect(Fields(server.Address())));
  ASSERT_EQ(Errors().size(), 1);
  EXPECT_TRUE(Errors()[0].contains(QStringLiteral("STARTTLS"))) << Errors()[0].toStdString();
  // The client stops after EHLO: it sends neither AUTH nor MAIL FROM, so the login from .netrc is
  // never sent in clear.
  const QByteArray received = server.ReceivedLines();
  EXPECT_TRUE(received.startsWith("EHLO")) << received.toStdString();
  EXPECT_FALSE(received.contains("AUTH")) << received.toStdString();
  EXPECT_FALSE(received.contains("MAIL FROM")) << received.toStdString();
}

TEST_F(MailLogin, LogsInOverStartTlsWithTheServersCertificateVerified) {
  SmtpServer::Options options;
  options.login = QStringLiteral("jane:s3cret");
  options.tls = MakeCertificate();
  SmtpServer server(options);
  ASSERT_TRUE(server.Started());
  // The cafile line goes into the [smtp] section through smtpExtra and ends in the newline that
  // StartWith needs.
  StartWith(server.Address(), Catalogue(), "cafile=" + options.tls[0].toStdString() + "\n");
  EXPECT_TRUE(mail_->SendDirect(Fields(server.Address()))) << dialogs_.Texts().join('|').toStdString();
  const auto messages = server.Messages();
  ASSERT_EQ(messages.size(), 1u);
  // The server checked the credentials, and the login it records is the user name from .netrc.
  EXPECT_EQ(messages[0].record["login"].toString(), "jane");
}

TEST_F(Mail, RequestSkipsUpdatersThatAreNotOneAddressAndMailsTheOthers) {
  SmtpServer server;
  ASSERT_TRUE(server.Started());
  FixtureFile file = Catalogue();
  const std::vector<std::string> spoilt = {"upd1@example.org> NOTIFY=SUCCESS,FAILURE ORCPT=rfc822;x@y",
                                           "a@example.org, b@example.net", "c@example.org\u2028Bcc: v@x"};
  // The good updater sits between malformed ones, so the test checks that skipping does not stop
  // the loop.
  file.updaters = {spoilt[0], "ok@x.example", spoilt[1], spoilt[2]};
  StartWith(server.Address(), file);
  Request(QStringLiteral("Zebra Tool"), QStringLiteral("1"));
  const auto messages = server.Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].Recipients(), QStringList{"ok@x.example"});
  EXPECT_EQ(messages[0].Header("To"), "ok@x.example");
  // One Warning per malformed updater, in catalogue order, and no box for the good one.
  ASSERT_EQ(dialogs_.messages.size(), spoilt.size()) << dialogs_.Texts().join('|').toStdString();
  for (std::size_t i = 0; i < spoilt.size(); ++i) {
    EXPECT_EQ(dialogs_.messages[i].kind, MessageKind::Warning);
    // The first 13 bytes of each entry are ASCII, so the cut never splits the UTF-8 bytes of
    // U+2028 in the third entry.
    EXPECT_TRUE(dialogs_.messages[i].text.contains(QString::fromUtf8(spoilt[i].substr(0, 13))))
        << dialogs_.messages[i].text.toStdString();
  }
}

}  // namespace
}  // namespace app::testing

namespace app {
namespace {

// An address of nullopt means the text must be rejected.
struct ServerCase {
  const char* text;
  std::optional<ServerAddress> address;
};
void PrintTo(const ServerCase& c, std::ostream* out) {
  *out << '"' << c.text << '"';
}

class ServerText : public ::testing::TestWithParam<ServerCase> {};

TEST_P(ServerText, GivesHostAndPortOrNothing) {
  const auto address = ParseServer(GetParam().text);
  // Presence must match; the host and port are compared only when both sides have a value.
  ASSERT_EQ(address.has_value(), GetParam().address.has_value());
  if (!address) return;
  EXPECT_EQ(address->host, GetParam().address->host);
  EXPECT_EQ(address->port, GetParam().address->port);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ServerText,
    ::testing::Values(ServerCase{"mail.example.org", ServerAddress{"mail.example.org", 25}},
                      ServerCase{" localhost ", ServerAddress{"localhost", 25}},
                      ServerCase{"127.0.0.1:2525", ServerAddress{"127.0.0.1", 2525}},
                      ServerCase{"[::1]:587", ServerAddress{"[::1]", 587}},
                      ServerCase{"[::1]", ServerAddress{"[::1]", 25}}, ServerCase{"", std::nullopt},
                      ServerCase{"host:0", std::nullopt}, ServerCase{"host:65536", std::nullopt},
                      ServerCase{"host:", std::nullopt}, ServerCase{"host:25x", std::nullopt},
                      ServerCase{"::1", std::nullopt}, ServerCase{"user@host", std::nullopt},
                      ServerCase{"host/path", std::nullopt}, ServerCase{"two words", std::nullopt},
                      ServerCase{"[::1]x", std::nullopt}, ServerCase{"[evil.com]", std::nullopt}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

}  // namespace
}  // namespace app
