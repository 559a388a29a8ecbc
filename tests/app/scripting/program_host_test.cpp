/*
 * Tests ProgramHost, the object that scripts call for message boxes, input boxes, the clipboard
 * and the screen size. Each case builds the host on a ScriptedDialogs, which records every message
 * and hands out queued answers, and on a RecordingDesktop. The parameterised case runs one
 * MessageDlg call and checks three things: which message kind it shows, which buttons it shows,
 * and which result code it returns. The second test sends texts both ways through a windows-1250
 * codec. It covers a message, an input box and the clipboard.
 */
#include "app_fixture.h"

#include "app/scripting/program_host.h"

#include <QClipboard>
#include <QGuiApplication>

namespace app::testing {
namespace {

// type and buttons are the numbers a script passes. kind, shown and result are what the host must
// turn them into.
struct DialogCase {
  const char* label;
  int type;
  int buttons;
  // Only Yes/No cases carry an answer. It is queued as the dialog's reply.
  std::optional<bool> answer;  // Yes or No for a Yes/No box
  MessageKind kind;
  MessageButtons shown;
  int result;
};
void PrintTo(const DialogCase& c, std::ostream* out) {
  *out << c.label;
}

class HostDialog : public ::testing::TestWithParam<DialogCase> {};

TEST_P(HostDialog, MapsTypeButtonsAndAnswer) {
  EnsureQtApplication();
  ScriptedDialogs dialogs;
  RecordingDesktop desktop;
  const TextCodec codec;
  ProgramHost host(dialogs, desktop, codec);
  // Without a queued answer, the dialog service gets no Yes/No reply.
  if (GetParam().answer) dialogs.yesNo = {*GetParam().answer};
  EXPECT_EQ(host.MessageDlg("text", GetParam().type, GetParam().buttons), GetParam().result);
  // The call must show exactly one message.
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].kind, GetParam().kind);
  EXPECT_EQ(dialogs.messages[0].buttons, GetParam().shown);
}

// For example, the "none" case has type 2 and buttons 5. It must show a warning with no buttons
// and return kResultOther.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostDialog,
    ::testing::Values(
        DialogCase{"ok", 9, 0, {}, MessageKind::Information, MessageButtons::Ok, engine::Host::kResultOk},
        DialogCase{"yes", 3, 1, true, MessageKind::Error, MessageButtons::YesNo, engine::Host::kResultYes},
        DialogCase{"no", 1, 1, false, MessageKind::Confirmation, MessageButtons::YesNo,
                   engine::Host::kResultNo},
        DialogCase{"none", 2, 5, {}, MessageKind::Warning, MessageButtons::None, engine::Host::kResultOther}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ProgramHost, TextsCrossInTheProgramsCodePage) {
  EnsureQtApplication();
  ScriptedDialogs dialogs;
  RecordingDesktop desktop;
  // The host converts between bytes in this code page and QString in both directions.
  const TextCodec codec = TextCodec::ForCodePage("windows-1250");
  ProgramHost host(dialogs, desktop, codec);

  host.ShowMessage(
      "\x8A"
      "koda");
  // ShowMessage arrives as a Plain message, with its bytes decoded through the code page.
  EXPECT_EQ(dialogs.messages.at(0).text, QStringLiteral(u"Škoda"));
  EXPECT_EQ(dialogs.messages.at(0).kind, MessageKind::Plain);

  const std::string initial = "\x81\x8A";  // a byte windows-1250 lacks, kept as it was
  // With no input answer queued, the box counts as cancelled. The initial bytes come back
  // unchanged, including one the code page cannot decode.
  EXPECT_EQ(host.InputBox("c", "p", initial), initial) << "cancelled";
  dialogs.inputAnswers = {QStringLiteral(u"čaj")};
  // The typed answer is encoded back into code-page bytes.
  EXPECT_EQ(host.InputBox("c", "p", initial),
            "\xE8"
            "aj");

  host.SetClipboardText(
      "\xE8"
      "aj");
  // The clipboard holds the decoded text, and reading it back through the host gives the same
  // bytes.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral(u"čaj"));
  EXPECT_EQ(host.ClipboardText(),
            "\xE8"
            "aj");
  // Only checks that the host reports a positive screen size.
  EXPECT_GT(host.ScreenWidth(), 0);
  EXPECT_GT(host.ScreenHeight(), 0);
}

}  // namespace
}  // namespace app::testing
