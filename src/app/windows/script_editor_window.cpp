/*
 * Edits the catalogue's start and finish scripts in one always-on-top window, one tab per script.
 * The constructor builds each page from a PageText and fills both editors from the state's script
 * texts. Only then does it connect textChanged, so every later edit writes the editor's text back
 * into state_.scriptTexts and emits textsEdited. Fault marks come from ScriptHost: once per script
 * at construction, again on each faultsChanged, and on "Check". Find and Replace each use one
 * FindDialog for both editors, and each page's buttons act on the editor handed to BuildPage.
 */
#include "app/windows/script_editor_window.h"

#include "app/app_state.h"
#include "app/editor/code_editor.h"
#include "app/editor/find_dialog.h"
#include "app/editor/script_marks.h"
#include "app/scripting/script_host.h"
#include "app/ui/desktop_service.h"
#include "app/ui/escape_closes.h"
#include "app/ui/named_widget.h"
#include "app/ui/window_placement.h"
#include "common/lines.h"
#include "common/text_file.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace app {
namespace {

// The starting size only; the minimum width is set from the title bar.
constexpr QSize kWindowSize(760, 600);

// Splits the stored bytes with common::SplitLines and decodes each line through the state's Text,
// ready for CodeEditor::SetLines.
QStringList LinesOf(const AppState& state, const std::string& text) {
  QStringList lines;
  for (const std::string& line : common::SplitLines(text)) lines << state.Text(line);
  return lines;
}

}  // namespace

// What tells one page from the other: its controls' object names, and what the user reads.
struct TForm8::PageText {
  // Shown word-wrapped above the page's buttons.
  const char* explanation;
  // Title of the file dialog that "Load from file" opens.
  const char* loadTitle;
  const char* findName;
  const char* checkName;
  const char* replaceName;
  const char* loadName;
  const char* clearName;
  const char* script;  // "start" or "finish", for screen readers
  // Handed to CheckClick, so "Check" checks the script as the kind it is.
  ScriptKind kind;
};

TForm8::TForm8(AppState& state, LibraryCatalogue& libraries, ScriptHost& scripts, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), state_(state), scripts_(scripts) {
  setObjectName(QStringLiteral("Form8"));
  CloseOnEscape(*this);
  setWindowTitle(QStringLiteral("Scripts"));
  memo1 = Described(Named<CodeEditor>("memo1", libraries), "Start script",
                    "The script that runs after the catalogue is loaded");
  memo4 = Described(Named<CodeEditor>("memo4", libraries), "Finish script",
                    "The script that decides whether Lumarest may close");
  // The lambda tells EscapeWhenWanted whether the editor's completion list or call tip is open.
  for (CodeEditor* editor : {memo1, memo4})
    new EscapeWhenWanted(*editor, [editor] { return editor->isListActive() || editor->isCallTipActive(); });
  // The second argument is true only for replace_, the dialog that also replaces.
  find_ = new FindDialog(state.dialogs, false, this);
  replace_ = new FindDialog(state.dialogs, true, this);

  auto* pages = Named<QTabWidget>("PageControl1");
  Described(pages->tabBar(), "Scripts", "Chooses the start or the finish script");
  pages->addTab(
      BuildPage(memo1, {"Script which is runned after starting of lumarest.", "Load button script...",
                        "Button1", "Button9", "Button2", "Button3", "Button4", "start", ScriptKind::kStart}),
      QStringLiteral("Startup Script"));
  pages->addTab(
      BuildPage(memo4, {"Script is executes at finish of program - bool CanClose imported and exported "
                        "variable (if it is true - program allowes termination elsewhere not)",
                        "Load finish script...", "Button5", "Button10", "Button6", "Button7", "Button8",
                        "finish", ScriptKind::kFinish}),
      QStringLiteral("Finish script"));
  // Screen readers read a tab's tool tip as its description.
  pages->setTabToolTip(0, memo1->accessibleDescription());
  pages->setTabToolTip(1, memo4->accessibleDescription());
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages);

  // Fill runs before the textChanged connections below, so loading the texts neither writes them
  // back nor emits textsEdited.
  const catalogue::TScripts& texts = state.scriptTexts.ForSaving();
  Fill(*memo1, texts.start);
  Fill(*memo4, texts.finish);
  // From now on the editors' texts are the ones a save writes.
  connect(memo1, &CodeEditor::textChanged, this, [this] {
    // The whole text is encoded to bytes again on every change.
    state_.scriptTexts.SetStart(state_.Bytes(memo1->text()));
    emit textsEdited();
  });
  connect(memo4, &CodeEditor::textChanged, this, [this] {
    state_.scriptTexts.SetFinish(state_.Bytes(memo4->text()));
    emit textsEdited();
  });
  // Shows the faults the host already holds for each script from runs made before this window
  // existed.
  ShowLastFaults(ScriptKind::kStart);
  ShowLastFaults(ScriptKind::kFinish);
  connect(&scripts_, &ScriptHost::faultsChanged, this, &TForm8::ShowLastFaults);

  resize(kWindowSize);
  // Keeps the window at least wide enough to show its title.
  setMinimumWidth(TitleBarWidth(windowTitle()));
  PlaceBesideParentWhenShown(*this);
}

// Builds one page: the explanation, then a row of five buttons, then the editor, which takes the
// spare height. Each button's object name comes from PageText, and its accessible name and
// description fill "%1" with the script word. Addresses clicked in the editor go to OpenAddress.
QWidget* TForm8::BuildPage(CodeEditor* editor, const PageText& text) {
  auto* page = new QWidget;
  auto* explanation = new QLabel(QString::fromLatin1(text.explanation));
  explanation->setWordWrap(true);
  const QString script = QString::fromLatin1(text.script);
  // Captures by reference and is called only while BuildPage runs.
  auto button = [&](const char* name, const char* caption, const QString& accessible,
                    const char* description) {
    QPushButton* made = Button(name, caption);
    made->setAccessibleName(accessible.arg(script));
    made->setAccessibleDescription(QString::fromLatin1(description).arg(script));
    return made;
  };
  QPushButton* find =
      button(text.findName, "Find", QStringLiteral("Find in the %1 script"), "Finds a text in the %1 script");
  QPushButton* check = button(text.checkName, "Check", QStringLiteral("Check the %1 script"),
                              "Marks the lines of the %1 script with faults that show before it runs");
  QPushButton* replace = button(text.replaceName, "Replace", QStringLiteral("Replace in the %1 script"),
                                "Replaces a text in the %1 script");
  QPushButton* load =
      button(text.loadName, "Load from file", QStringLiteral("Load the %1 script from a file"),
             "Replaces the %1 script with the lines of a file");
  QPushButton* clear = button(text.clearName, "Clear", QStringLiteral("Clear the %1 script"),
                              "Replaces the %1 script with an empty main function");
  connect(find, &QPushButton::clicked, this, [this, editor] { find_->Open(*editor); });
  // The kind is copied into the lambda because `text` is a reference that is gone once BuildPage
  // returns.
  connect(check, &QPushButton::clicked, this, [this, kind = text.kind] { CheckClick(kind); });
  connect(replace, &QPushButton::clicked, this, [this, editor] { replace_->Open(*editor); });
  // Converted once and captured by value for the click handler.
  const QString loadTitle = QString::fromLatin1(text.loadTitle);
  connect(load, &QPushButton::clicked, this, [this, editor, loadTitle] { LoadClick(*editor, loadTitle); });
  connect(clear, &QPushButton::clicked, this, [this, editor] { ClearClick(*editor); });
  connect(editor, &CodeEditor::addressClicked, this, &TForm8::OpenAddress);

  auto* buttons = new QHBoxLayout;
  for (QPushButton* each : {find, check, replace, load, clear}) buttons->addWidget(each);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(explanation);
  layout->addLayout(buttons);
  layout->addWidget(editor, 1);
  return page;
}

void TForm8::Fill(CodeEditor& editor, const std::string& text) {
  editor.SetLines(LinesOf(state_, text));
  // Drops the undo history, so undo cannot step back past the loaded script.
  editor.ForgetHistory();
}

void TForm8::LoadClick(CodeEditor& editor, const QString& title) {
  // A cancelled dialog gives no name and leaves the editor as it was.
  const auto chosen = state_.dialogs.OpenFileName(title, QStringLiteral("All Files|*.*"));
  if (!chosen) return;
  try {
    // The name is encoded with Qt's file name encoding. Through textChanged, the loaded lines
    // become the script a save writes.
    editor.SetLines(LinesOf(state_, common::ReadWholeFile(QFile::encodeName(*chosen).toStdString())));
  } catch (const common::FileError& error) {
    state_.dialogs.Show(MessageKind::Error, QString::fromStdString(error.Describe()));
  }
}

void TForm8::ClearClick(CodeEditor& editor) {
  // Four lines: main(), the two braces and an empty line between them. Like any edit, this
  // replaces the script a save writes.
  editor.SetLines({QStringLiteral("main()"), QStringLiteral("{"), QString(), QStringLiteral("}")});
  // Where the new program's statements go.
  editor.setCursorPosition(2, 0);
  editor.setFocus();
}

void TForm8::CheckClick(ScriptKind kind) {
  CodeEditor& editor = EditorOf(kind);
  // Checks the editor's current text, encoded to bytes, so unsaved edits are what gets checked.
  const ScriptFaults checked = scripts_.Check(state_.Bytes(editor.text()), kind);
  ShowFaults(editor, state_.codec, checked);
  // What no line of the page can show.
  if (!checked.elsewhere.isEmpty())
    state_.dialogs.Show(MessageKind::Warning, checked.elsewhere.join(QLatin1Char('\n')));
}

void TForm8::ShowLastFaults(ScriptKind kind) {
  // Runs for both kinds at construction and for one kind on each faultsChanged, using the host's
  // latest faults for that kind.
  ShowFaults(EditorOf(kind), state_.codec, scripts_.LastFaults(kind));
}

void TForm8::OpenAddress(const QString& address) {
  // An address written from "www." is a web page, as browsers read it.
  const bool bare = address.startsWith(QStringLiteral("www."), Qt::CaseInsensitive);
  if (!state_.desktop.OpenAddress(bare ? QStringLiteral("http://") + address : address))
    state_.dialogs.Show(MessageKind::Error, QStringLiteral("Cannot open %1").arg(address));
}

}  // namespace app
