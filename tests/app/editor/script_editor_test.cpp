// The script editor: real QScintilla editors on Qt's offscreen platform, its dialogs answered by
// the scripted dialog service, and saves into real data files.
#include "app_fixture.h"

#include "app/editor/code_editor.h"
#include "app/editor/find_dialog.h"
#include "app/editor/kivo_lexer.h"
#include "app/editor/kivo_styling.h"
#include "app/editor/line_marks.h"
#include "app/editor/script_apis.h"
#include "app/windows/script_editor_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFontInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <cctype>
#include <map>
#include <string>
#include <string_view>

namespace app::testing {
namespace {

using Sci = QsciScintillaBase;

// Fixture for the script editor window. StartWith writes the config and a one-record data file,
// then starts the app, and the helpers reach the window's editors, dialogs and child widgets by
// object name.
class ScriptEditor : public AppFixture {
 protected:
  // Editor mode over one record, with these scripts in the data file.
  void StartWith(const std::string& start, const std::string& finish, bool editor = true) {
    // Editor mode pairs IsEditor=1 with Run=never; viewer mode uses Run=always, and the tests
    // below rely on that mode running the start script when the app starts.
    WriteConfig(editor ? "[Main]\nIsEditor=1\n[Scripts]\nRun=never\n" : "[Scripts]\nRun=always\n");
    FixtureFile file;
    file.scripts = {start, finish};
    file.records.push_back({"A", "about A", "game", "http://host/A", 40000});
    WriteData(file);
    ASSERT_TRUE(Start());
  }

  // Each accessor goes through app_ again, so it reaches the window of the app that the last
  // StartWith started.
  TForm8& Window() { return app_->ScriptEditor(); }
  CodeEditor& StartEditor() { return Window().StartEditor(); }
  CodeEditor& FinishEditor() { return Window().FinishEditor(); }

  FindDialog& Dialog(const char* name) {
    // Searches the window's descendants for a FindDialog with this object name; the find and
    // replace dialogs are told apart only by name.
    auto* dialog = Window().findChild<FindDialog*>(QLatin1String(name));
    EXPECT_NE(dialog, nullptr) << name;
    return *dialog;
  }
  template <typename Widget>
  Widget& In(QWidget& parent, const char* name) {
    auto* found = parent.findChild<Widget*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }

  // Saves through "Save to file" and reads the scripts the file holds.
  catalogue::TScripts SavedScripts() {
    // The path must be queued before the click, since the save button's file dialog is answered
    // from dialogs_.files; the saved file is then read back through ReadDataFile.
    const std::string path = Path("saved.lmo");
    dialogs_.files.push_back(QString::fromStdString(path));
    Click("Button14");
    return ReadDataFile(path).scripts;
  }

  std::string FileWith(const std::string& name, const QByteArray& content) {
    // Writes the bytes as given, with no line-break conversion; the QFile closes when it goes out
    // of scope at return, so the content is on disk before the path is used.
    const std::string path = Path(name);
    QFile file(QString::fromStdString(path));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return path;
  }
};

// ---------------------------------------------------------------------------------------------
// Colouring

struct StyleCase {
  const char* at;  // the text whose first character is looked at
  int occurrence;  // 0: its first occurrence in the sample
  KivoStyle style;
};
// Prints the text, the occurrence and the style number, so a failing row can be found in the
// table.
void PrintTo(const StyleCase& c, std::ostream* out) {
  *out << '"' << c.at << "\" " << c.occurrence << " -> style " << static_cast<int>(c.style);
}

// The case's text spelt in letters, digits and names of punctuation, after its row number, so
// that every row has a name of its own: 0_INT, 2_blank_equals, 8_quote_quoted.
std::string CaseName(const ::testing::TestParamInfo<StyleCase>& info) {
  // at() throws for a character missing from this map, so a new row whose text holds other
  // punctuation needs an entry here.
  static const std::map<char, const char*> kNames = {
      {' ', "blank"}, {'=', "equals"}, {';', "semicolon"}, {'/', "slash"},   {'"', "quote"},
      {'*', "star"},  {':', "colon"},  {'(', "paren"},     {'{', "brace"},   {'}', "close_brace"},
      {'.', "dot"},   {'-', "minus"},  {'+', "plus"},      {'>', "greater"}, {',', "comma"}};
  std::string name = std::to_string(info.index);
  bool inWord = false;
  // For row 6, "// line": each '/' and the blank are not alphanumeric, so each adds '_' and its
  // name; then 'l' starts a word with '_', and the rest join it, giving 6_slash_slash_blank_line.
  for (const char c : std::string_view(info.param.at)) {
    const bool alnum = std::isalnum(static_cast<unsigned char>(c)) != 0;
    if (!alnum || !inWord) name += '_';
    name += alnum ? std::string(1, c) : std::string(kNames.at(c));
    inWord = alnum;
  }
  return name;
}

// Pure ASCII, so byte offsets found with std::string::find equal the editor's positions and
// fromLatin1 loses nothing.
constexpr char kSample[] =
    "INT count = 42; // line \"quoted\" text\n"
    "/* block comment, see http://lumarest.example.org/ and \"a literal\" */\n"
    "main()\n"
    "{\n"
    "  string s = \"see // no comment, www.example.org\" + \"x\"\"y\";\n"
    "  float f = 3.5 - .5;\n"
    "  If (count > 1) { return; } else { Exit; }\n"
    "  showmessage(s);\n"
    "}\n";

class Colouring : public ScriptEditor, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(Colouring, StyleAtPosition) {
  StartWith("", "");
  StartEditor().setText(QString::fromLatin1(kSample));
  // Styles the whole text now, from 0 to the end (-1), so SCI_GETSTYLEAT reads finished styling
  // without waiting for painting.
  StartEditor().SendScintilla(Sci::SCI_COLOURISE, 0L, -1L);
  const std::string sample = kSample;
  std::size_t at = sample.find(GetParam().at);
  // Occurrence n is hit n+1, because each search starts one past the last; "}" with 2 skips the
  // braces after return and Exit and lands on the last line's brace.
  for (int n = 0; n < GetParam().occurrence; ++n) at = sample.find(GetParam().at, at + 1);
  ASSERT_NE(at, std::string::npos) << GetParam().at;
  // The style number at that byte must equal the enum value that the row names.
  EXPECT_EQ(StartEditor().SendScintilla(Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(at)),
            static_cast<long>(GetParam().style))
      << "at \"" << GetParam().at << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    EveryRowOfTheTable, Colouring,
    ::testing::Values(
        StyleCase{"INT", 0, KivoStyle::kTypeKeyword},  // keywords ignore case
        StyleCase{"count", 0, KivoStyle::kDefault}, StyleCase{" =", 0, KivoStyle::kDelimiter},
        StyleCase{"=", 0, KivoStyle::kDelimiter}, StyleCase{"42", 0, KivoStyle::kNumber},
        StyleCase{";", 0, KivoStyle::kDelimiter}, StyleCase{"// line", 0, KivoStyle::kLineComment},
        StyleCase{"line", 0, KivoStyle::kLineComment},
        // The engine takes literals out before comments: a string inside a comment.
        StyleCase{"\"quoted", 0, KivoStyle::kString}, StyleCase{"text", 0, KivoStyle::kLineComment},
        StyleCase{"/* block", 0, KivoStyle::kBlockComment},
        StyleCase{"comment,", 0, KivoStyle::kBlockComment},
        StyleCase{"http://lumarest", 0, KivoStyle::kWebAddress},
        StyleCase{"org/ and", 0, KivoStyle::kWebAddress}, StyleCase{" and \"a", 0, KivoStyle::kBlockComment},
        StyleCase{"a literal", 0, KivoStyle::kString}, StyleCase{"*/", 0, KivoStyle::kBlockComment},
        StyleCase{"main", 0, KivoStyle::kKeyword}, StyleCase{"(", 0, KivoStyle::kDelimiter},
        StyleCase{"{", 0, KivoStyle::kBrace}, StyleCase{"string", 0, KivoStyle::kTypeKeyword},
        // A comment inside a string is no comment.
        StyleCase{"// no", 0, KivoStyle::kString}, StyleCase{"www.example", 0, KivoStyle::kWebAddress},
        StyleCase{"\" + \"x", 0, KivoStyle::kString}, StyleCase{"y\"", 0, KivoStyle::kString},
        StyleCase{"float", 0, KivoStyle::kTypeKeyword}, StyleCase{"3.5", 0, KivoStyle::kNumber},
        StyleCase{".5;", 0, KivoStyle::kNumber}, StyleCase{"- .5", 0, KivoStyle::kDelimiter},
        StyleCase{"If", 0, KivoStyle::kKeyword}, StyleCase{">", 0, KivoStyle::kDelimiter},
        StyleCase{"return", 0, KivoStyle::kKeyword}, StyleCase{"else", 0, KivoStyle::kKeyword},
        StyleCase{"Exit", 0, KivoStyle::kKeyword}, StyleCase{"}", 0, KivoStyle::kBrace},
        StyleCase{"showmessage", 0, KivoStyle::kDefault}, StyleCase{"}", 2, KivoStyle::kBrace}),
    CaseName);

TEST_F(ScriptEditor, AnEditThatOpensOrClosesACommentRecoloursTheLinesAfterIt) {
  StartWith("", "");
  CodeEditor& editor = StartEditor();
  editor.setText(QStringLiteral("int a;\nint b;\nint c;\n"));
  // Re-colours before each read, so the style reflects the latest edit rather than styling left
  // over from before it.
  auto styleOfC = [&] {
    editor.SendScintilla(Sci::SCI_COLOURISE, 0L, -1L);
    return editor.SendScintilla(Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(editor.text().indexOf('c')));
  };
  EXPECT_EQ(styleOfC(), static_cast<long>(KivoStyle::kDefault));
  editor.insertAt(QStringLiteral("/*"), 1, 0);
  EXPECT_EQ(styleOfC(), static_cast<long>(KivoStyle::kBlockComment));
  editor.insertAt(QStringLiteral("\""), 0, 0);  // a literal that swallows the comment's start
  EXPECT_EQ(styleOfC(), static_cast<long>(KivoStyle::kString));
  // Each insertAt is its own undo step, so two undos bring back the original text and its default
  // style.
  editor.undo();
  editor.undo();
  EXPECT_EQ(styleOfC(), static_cast<long>(KivoStyle::kDefault));
}

// A script can read otherwise than it runs when these draw as they are.
TEST_F(ScriptEditor, DirectionControlsAndInvisibleCharactersShowAsTheirCodePoints) {
  StartWith("main()\r\n{\r\n}\r\n", "");
  CodeEditor& editor = StartEditor();
  for (const auto& [utf8, name] : std::map<std::string, std::string>{
           {"\xE2\x80\xAE", "U+202E"}, {"\xE2\x81\xA6", "U+2066"}, {"\xE2\x80\x8B", "U+200B"}}) {
    // Zero-filled, so the representation read back is terminated; 16 bytes hold a U+ name with
    // room to spare.
    char shown[16] = {};
    // Asks Scintilla what it draws in place of each UTF-8 sequence; the expected text is the code
    // point's U+ name.
    editor.SendScintilla(QsciScintillaBase::SCI_GETREPRESENTATION,
                         reinterpret_cast<unsigned long>(utf8.c_str()), static_cast<void*>(shown));
    EXPECT_EQ(std::string(shown), name);
  }
}

TEST_F(ScriptEditor, CourierNewResolvesToAMonospaceFaceOf13Pixels) {
  StartWith("", "");
  // QFontInfo reports the face the font system actually matched for the editor font, and that face
  // is what is checked, not the family that was asked for.
  const QFontInfo face(KivoLexer::EditorFont());
  EXPECT_TRUE(face.fixedPitch()) << face.family().toStdString();
  EXPECT_EQ(face.family(), QStringLiteral("Liberation Mono"));
  EXPECT_EQ(face.pixelSize(), 13);
}

// ---------------------------------------------------------------------------------------------
// Texts

TEST_F(ScriptEditor, EditorsStartAsTheLoadedScriptsSplitAtEveryLineBreak) {
  StartWith("main()\r{\nshowmessage(\"x\");\r\n}", "");
  // CR, LF and CRLF each end a line, and in the editor every line, the last one too, ends with a
  // newline.
  EXPECT_EQ(StartEditor().text(), QStringLiteral("main()\n{\nshowmessage(\"x\");\n}\n"));
  EXPECT_TRUE(FinishEditor().text().isEmpty());
  // A freshly loaded text leaves nothing on the undo stack.
  EXPECT_FALSE(StartEditor().isUndoAvailable()) << "the loaded text is where Undo stops";
  // A save writes each line back ended by CRLF.
  EXPECT_EQ(SavedScripts().start, "main()\r\n{\r\nshowmessage(\"x\");\r\n}\r\n");
}

TEST_F(ScriptEditor, ClearThenSaveWritesTheFourTemplateLinesEachEndedByCrLf) {
  StartWith("old()\r\n{\r\n}\r\n", "main()\r\n{\r\ncanclose = true;\r\n}\r\n");
  Click(Window(), "Button4");  // "Clear" on the start page
  Click(Window(), "Button8");  // and on the finish page
  // Clear puts in the template: main(), {, an empty line and }.
  EXPECT_EQ(StartEditor().text(), QStringLiteral("main()\n{\n\n}\n"));
  int line = 0;
  int index = 0;
  StartEditor().getCursorPosition(&line, &index);
  EXPECT_EQ(line, 2) << "the caret waits on the empty line";
  const catalogue::TScripts saved = SavedScripts();
  EXPECT_EQ(saved.start, "main()\r\n{\r\n\r\n}\r\n");
  EXPECT_EQ(saved.finish, "main()\r\n{\r\n\r\n}\r\n");
  // One undo takes back the whole Clear and restores the loaded text.
  StartEditor().undo();
  EXPECT_EQ(StartEditor().text(), QStringLiteral("old()\n{\n}\n"))
      << "Clear is one step that Undo takes back";
}

TEST_F(ScriptEditor, TypedTextIsWhatASaveWrites) {
  StartWith("", "");
  StartEditor().setFocus();
  QTest::keyClicks(&StartEditor(), QStringLiteral("main()"));
  QTest::keyClick(&StartEditor(), Qt::Key_Return);
  QTest::keyClicks(&StartEditor(), QStringLiteral("{"));
  // The typed text has no break after "{", yet the save ends that line with CRLF too, as it does
  // every saved line.
  EXPECT_EQ(SavedScripts().start, "main()\r\n{\r\n");
}

TEST_F(ScriptEditor, LoadFromFileReplacesTheTextWithTheFilesLines) {
  StartWith("old()\r\n", "keep()\r\n");
  const std::string path = FileWith("button.kv", "main()\r\n{\rshowmessage(\"hi\");\n}");
  dialogs_.files.push_back(QString::fromStdString(path));
  Click(Window(), "Button3");
  // The scripted dialog service records each file dialog's title and filter; the filter is written
  // as description|pattern.
  ASSERT_EQ(dialogs_.fileDialogs.size(), 1u);
  EXPECT_EQ(dialogs_.fileDialogs[0].title, QStringLiteral("Load button script..."));
  EXPECT_EQ(dialogs_.fileDialogs[0].filter, QStringLiteral("All Files|*.*"));
  EXPECT_EQ(StartEditor().text(), QStringLiteral("main()\n{\nshowmessage(\"hi\");\n}\n"));
  // Loading on the start page leaves the finish editor as it was.
  EXPECT_EQ(FinishEditor().text(), QStringLiteral("keep()\n"));
  EXPECT_EQ(SavedScripts().start, "main()\r\n{\r\nshowmessage(\"hi\");\r\n}\r\n");
}

TEST_F(ScriptEditor, LoadFromFileCancelledOrUnreadableKeepsTheText) {
  StartWith("old()\r\n", "");
  // Cancelled, because dialogs_.files is empty; the second click gets a path to a file that does
  // not exist.
  Click(Window(), "Button3");  // cancelled: the queue is empty
  dialogs_.files.push_back(QString::fromStdString(Path("missing.kv")));
  Click(Window(), "Button3");
  EXPECT_EQ(StartEditor().text(), QStringLiteral("old()\n"));
  // Only the unreadable file raises a message; the cancelled load raises none.
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].kind, MessageKind::Error);
}

TEST_F(ScriptEditor, TheFinishPageLoadsIntoTheFinishEditor) {
  StartWith("", "");
  dialogs_.files.push_back(QString::fromStdString(FileWith("finish.kv", "main()\n{\ncanclose = true;\n}\n")));
  Click(Window(), "Button7");
  EXPECT_EQ(FinishEditor().text(), QStringLiteral("main()\n{\ncanclose = true;\n}\n"));
  EXPECT_TRUE(StartEditor().text().isEmpty());
}

TEST_F(ScriptEditor, ViewerWithAnEmptyFinishScriptHasAnEmptyFinishEditorAndClosingAsks) {
  StartWith("", "", false);
  EXPECT_TRUE(FinishEditor().text().isEmpty());
  // In viewer mode, closing the main window asks for confirmation, and that question is the only
  // message raised.
  Main().close();
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].text, QStringLiteral("Sure you want to quit Lumarest?"));
}

// ---------------------------------------------------------------------------------------------
// Find and replace

TEST_F(ScriptEditor, FindSelectsTheNextHitAndWrapsAround) {
  StartWith("a = 1;\r\nb = a;\r\nA = 2;\r\n", "");
  Click(Window(), "Button1");
  FindDialog& find = Dialog("FindDialog");
  EXPECT_TRUE(find.isVisible());
  EXPECT_FALSE(find.isModal());
  In<QLineEdit>(find, "FindText").setText(QStringLiteral("a"));
  In<QCheckBox>(find, "MatchCase").setChecked(true);
  int line = -1;
  int index = -1;
  // getSelection wants four outputs; both end values go to the same throwaway variable, and only
  // the start line is kept.
  auto selectedLine = [&] {
    int to = 0;
    StartEditor().getSelection(&line, &index, &to, &to);
    return line;
  };
  Click(find, "FindNext");
  EXPECT_EQ(selectedLine(), 0);
  Click(find, "FindNext");
  EXPECT_EQ(selectedLine(), 1);
  Click(find, "FindNext");
  EXPECT_EQ(selectedLine(), 0) << "wrapped; \"A\" does not match case";
  In<QRadioButton>(find, "Up").setChecked(true);
  Click(find, "FindNext");
  EXPECT_EQ(selectedLine(), 1);
  // Neither the wrap nor the upward search raises a message.
  EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(ScriptEditor, FindWithoutAHitSaysTextNotFound) {
  StartWith("main()\r\n", "");
  Click(Window(), "Button1");
  FindDialog& find = Dialog("FindDialog");
  In<QLineEdit>(find, "FindText").setText(QStringLiteral("absent"));
  Click(find, "FindNext");
  // A search with no hit raises exactly this one message and leaves nothing selected.
  EXPECT_EQ(dialogs_.Texts(), QStringList{QStringLiteral("Text not found")});
  EXPECT_FALSE(StartEditor().hasSelectedText());
}

TEST_F(ScriptEditor, FindWorksOnThePageItWasOpenedFrom) {
  StartWith("start()\r\n", "finish()\r\n");
  Click(Window(), "Button5");  // "Find" on the finish page
  FindDialog& find = Dialog("FindDialog");
  In<QLineEdit>(find, "FindText").setText(QStringLiteral("finish"));
  Click(find, "FindNext");
  // The dialog searches the editor of the page it was opened from, not the start editor.
  EXPECT_EQ(FinishEditor().selectedText(), QStringLiteral("finish"));
  EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(ScriptEditor, ReplaceReplacesTheSelectedHitAndReplaceAllTheRestInOneStep) {
  StartWith("x = x + 1;\r\nshowmessage(x);\r\n", "");
  Click(Window(), "Button2");
  FindDialog& replace = Dialog("ReplaceDialog");
  In<QLineEdit>(replace, "FindText").setText(QStringLiteral("x"));
  In<QLineEdit>(replace, "ReplaceText").setText(QStringLiteral("xx"));
  In<QCheckBox>(replace, "WholeWord").setChecked(true);
  Click(replace, "ReplaceOne");  // nothing selected yet: finds the first
  Click(replace, "ReplaceOne");  // replaces it and selects the next
  EXPECT_EQ(StartEditor().text(), QStringLiteral("xx = x + 1;\nshowmessage(x);\n"));
  // After the replacement, the next whole-word x, the one after "= ", is selected.
  EXPECT_EQ(StartEditor().selectedText(), QStringLiteral("x"));
  Click(replace, "ReplaceAll");
  EXPECT_EQ(StartEditor().text(), QStringLiteral("xx = xx + 1;\nshowmessage(xx);\n")) << "whole words only";
  // Replace All is one undo step: undo restores the text as it was after the single replacement.
  StartEditor().undo();
  EXPECT_EQ(StartEditor().text(), QStringLiteral("xx = x + 1;\nshowmessage(x);\n"));
  In<QLineEdit>(replace, "FindText").setText(QStringLiteral("absent"));
  // Replace All with no hit raises the same Text not found message as Find.
  Click(replace, "ReplaceAll");
  EXPECT_EQ(dialogs_.Texts(), QStringList{QStringLiteral("Text not found")});
}

// ---------------------------------------------------------------------------------------------
// Completion and the window

TEST_F(ScriptEditor, CompletionOffersLibraryFunctionsAndConstantsWithCallTips) {
  StartWith("", "");
  Window().show();
  CodeEditor& editor = StartEditor();
  editor.setFocus();
  // Typed in mixed case, yet the list's current item is the lower-case name, so matching ignores
  // case.
  QTest::keyClicks(&editor, QStringLiteral("GetUserI"));
  ASSERT_TRUE(editor.isListActive()) << "two letters open the list";
  char current[64] = {};
  // Fills the buffer with the text of the item currently selected in the list.
  editor.SendScintilla(Sci::SCI_AUTOCGETCURRENTTEXT, 0UL, current);
  EXPECT_STREQ(current, "getuserinfo");

  editor.SendScintilla(Sci::SCI_AUTOCCANCEL);
  editor.setText(QStringLiteral("p"));
  editor.setCursorPosition(0, 1);
  // Ctrl+Space opens the list even after a single letter.
  QTest::keyClick(&editor, Qt::Key_Space, Qt::ControlModifier);
  EXPECT_TRUE(editor.isListActive()) << "Ctrl+Space asks at any time";

  editor.SendScintilla(Sci::SCI_AUTOCCANCEL);
  editor.setText(QString());
  QTest::keyClicks(&editor, QStringLiteral("sendmail("));
  // Typing an opening parenthesis after a known function name shows its call tip.
  EXPECT_TRUE(editor.isCallTipActive());

  // The lexer's API object is taken to be a ScriptApis, so its lookups can be called directly.
  auto* apis = static_cast<ScriptApis*>(editor.lexer()->apis());
  QList<int> shifts;
  // Lookup ignores case and returns the lower-case signature followed by a line of description.
  EXPECT_EQ(
      apis->callTips({QStringLiteral("SendMail"), QString()}, 0, QsciScintilla::CallTipsNoContext, shifts),
      QStringList{QStringLiteral("sendmail(string to,string from,string what,string subject,string "
                                 "host,string user)\nnone: Undocumented function.")});
  QStringList offered;
  // Only one name starts with the typed constant prefix, so exactly one entry is offered.
  apis->updateAutoCompletionList({QStringLiteral("MBYES")}, offered);
  EXPECT_EQ(offered, QStringList{QStringLiteral("mbyesno")});
  offered.clear();
  // A dotted prefix offers member names joined to the object name before the dot.
  apis->updateAutoCompletionList({QStringLiteral("pbutton1.sc")}, offered);
  EXPECT_TRUE(offered.contains(QStringLiteral("pbutton1.scaption"))) << offered.join(' ').toStdString();
}

TEST_F(ScriptEditor, EscapeClosesTheCompletionListFirstAndThenTheWindow) {
  StartWith("", "");
  Window().show();
  QApplication::setActiveWindow(&Window());
  CodeEditor& editor = StartEditor();
  editor.setFocus();
  QTest::keyClicks(&editor, QStringLiteral("GetUserI"));
  ASSERT_TRUE(editor.isListActive());
  // The first Escape only closes the list; the window stays visible until the second.
  QTest::keyClick(&editor, Qt::Key_Escape);
  EXPECT_FALSE(editor.isListActive());
  EXPECT_TRUE(Window().isVisible());
  QTest::keyClick(&editor, Qt::Key_Escape);
  EXPECT_FALSE(Window().isVisible());
}

// Ctrl+click opens the address under the pointer; one written without a scheme is a web page.
TEST_F(ScriptEditor, CtrlClickOnAWebAddressOpensIt) {
  // One address has a scheme, and one starts with WWW in capitals, to show that the scheme is
  // added and the case kept.
  StartWith("// see http://lumarest.example.org/kivo or WWW.mirror.example.net/kivo for more\r\n", "");
  Window().show();
  CodeEditor& editor = StartEditor();
  editor.SendScintilla(Sci::SCI_COLOURISE, 0L, -1L);
  const std::pair<const char*, const char*> cases[] = {{"lumarest", "http://lumarest.example.org/kivo"},
                                                       {"mirror", "http://WWW.mirror.example.net/kivo"}};
  for (const auto& [inside, opened] : cases) {
    // The text is ASCII, so the QString index serves as the Scintilla position.
    const long at = editor.text().indexOf(QString::fromUtf8(inside));
    const QPoint point(static_cast<int>(editor.SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0UL, at)),
                       static_cast<int>(editor.SendScintilla(Sci::SCI_POINTYFROMPOSITION, 0UL, at)) + 4);
    // Clears what earlier clicks opened, so each case checks only its own clicks.
    desktop_.opened.clear();
    QTest::mouseClick(editor.viewport(), Qt::LeftButton, Qt::NoModifier, point);
    EXPECT_TRUE(desktop_.opened.isEmpty()) << "a plain click only places the caret";
    QTest::mouseClick(editor.viewport(), Qt::LeftButton, Qt::ControlModifier, point);
    EXPECT_EQ(desktop_.opened.join(QLatin1Char(' ')).toStdString(), opened);
  }
}

TEST_F(ScriptEditor, ScriptsEditorOpensTheWindowNotModalAndOnTop) {
  StartWith("", "");
  // Pressed on the main window; the scripts window then opens with two pages and stays on top
  // without blocking the main window.
  Click("scred");
  EXPECT_TRUE(Window().isVisible());
  EXPECT_FALSE(Window().isModal());
  EXPECT_TRUE(Window().windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(Window().windowTitle(), QStringLiteral("Scripts"));
  auto& pages = In<QTabWidget>(Window(), "PageControl1");
  ASSERT_EQ(pages.count(), 2);
  EXPECT_EQ(pages.tabText(0), QStringLiteral("Startup Script"));
  EXPECT_EQ(pages.tabText(1), QStringLiteral("Finish script"));
}

// ---------------------------------------------------------------------------------------------
// Marks: faults of a script's run and of "Check" on the lines they come from

const QString kUndeclared = QStringLiteral("Error in script: 8, with log string: Undeclared identifier.");
const QString kUnsupported =
    QStringLiteral("Error in script: 21, with log string: Unsupported variable type.");
// The README's example: a misspelt name in a loop, and a statement that ends in an operator.
const std::string kTotal =
    "main()\n{\n  int i;\n  float total;\n  for (i = 0; i < 2; i++)\n  {\n    total = totl + 1;\n  }\n"
    "  total = total +;\n}\n";

// Adds readers for the marks, their annotations, the caret line and the indicator under a
// character; lines are counted from 0, as the editor counts them.
class ScriptMarks : public ScriptEditor {
 protected:
  static std::vector<int> Marked(const CodeEditor& editor) { return editor.Marks().MarkedLines(); }
  static QStringList Annotations(const CodeEditor& editor) {
    QStringList annotations;
    // Annotations come in the order of MarkedLines, one per marked line.
    for (const int line : Marked(editor)) annotations << editor.annotation(line);
    return annotations;
  }
  static int CursorLine(const CodeEditor& editor) {
    int line = 0;
    int index = 0;
    editor.getCursorPosition(&line, &index);
    return line;
  }
  // Editor mode, the start script checked: undeclared names on lines 2 and 4 (from 0). The
  // editor has the focus.
  CodeEditor& CheckedWithTwoMarks() {
    StartWith("main()\n{\n  a = 1;\n  int b;\n  c = 2;\n}\n", "");
    Click(Window(), "Button9");
    StartEditor().setFocus();
    return StartEditor();
  }
  // Whether an indicator lies under the character at `index` of `line`.
  static bool Underlined(CodeEditor& editor, int line, int index) {
    // SCI_INDICATORALLONFOR gives a bit set of every indicator at that position, so any nonzero
    // value counts.
    return editor.SendScintilla(QsciScintillaBase::SCI_INDICATORALLONFOR,
                                editor.positionFromLineIndex(line, index)) != 0;
  }
};

TEST_F(ScriptMarks, AFailingStartScriptMarksItsLineWhenTheEditorOpens) {
  StartWith(kTotal, "", false);
  // The start script runs on opening in viewer mode; its loop runs for i = 0 and 1, so the fault
  // is shown in two boxes but annotated once.
  EXPECT_EQ(dialogs_.Texts(), (QStringList{kUnsupported, kUnsupported}));
  CodeEditor& editor = StartEditor();
  EXPECT_EQ(Marked(editor), std::vector<int>{6});
  EXPECT_EQ(editor.annotation(6), kUnsupported) << "a fault of every round is told once";
  EXPECT_FALSE(Underlined(editor, 6, 3)) << "the indentation";
  EXPECT_TRUE(Underlined(editor, 6, 4)) << "the statement";
  EXPECT_TRUE(Marked(FinishEditor()).empty());
}

TEST_F(ScriptMarks, AFailingFinishScriptMarksTheOpenEditor) {
  StartWith("", "main()\n{\n  missing = 1;\n}\n", false);
  CodeEditor& editor = FinishEditor();
  EXPECT_TRUE(Marked(editor).empty());
  EXPECT_FALSE(Main().close()) << "canclose stayed false";
  EXPECT_EQ(dialogs_.Texts(), QStringList{kUndeclared});
  EXPECT_EQ(Marked(editor), std::vector<int>{2});
  EXPECT_EQ(editor.annotation(2), kUndeclared);
}

TEST_F(ScriptMarks, CheckMarksTheSeededFaultsLinesAndAFixedScriptLosesThem) {
  StartWith(kTotal, "");
  CodeEditor& editor = StartEditor();
  EXPECT_TRUE(Marked(editor).empty()) << "nothing runs in editor mode";
  Click(Window(), "Button9");  // "Check" on the start page
  EXPECT_EQ(Annotations(editor), (QStringList{QStringLiteral("totl is declared nowhere"),
                                              QStringLiteral("statement ends in an operator")}));
  EXPECT_EQ(Marked(editor), (std::vector<int>{6, 8}));
  // In "    total = totl + 1;", totl spans indices 12 to 15 and index 17 is the '+', so only the
  // name is underlined.
  EXPECT_TRUE(Underlined(editor, 6, 12)) << "under totl";
  EXPECT_FALSE(Underlined(editor, 6, 17)) << "only the name";
  EXPECT_TRUE(dialogs_.messages.empty());

  // Once the text is replaced by a script with no faults, a new check clears the old marks.
  editor.SetLines({QStringLiteral("main()"), QStringLiteral("{"), QStringLiteral("}")});
  Click(Window(), "Button9");
  EXPECT_TRUE(Marked(editor).empty());
}

TEST_F(ScriptMarks, CheckFindsNothingInTheSampleScriptsNorInAFinishScriptsCanclose) {
  auto sample = [](const char* name) {
    // LUMAREST_SAMPLE_DIR must expand to a string literal, since it is joined to "/" by literal
    // concatenation.
    QFile file(QStringLiteral(LUMAREST_SAMPLE_DIR "/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll().toStdString();
  };
  // A last() function that sets canclose is added to the sample finish script, and the check must
  // find nothing there either.
  StartWith(sample("start.kv"), sample("finish.kv") + "\nlast()\n{\n  canclose = true;\n}\n");
  Click(Window(), "Button9");
  Click(Window(), "Button10");  // "Check" on the finish page
  EXPECT_EQ(Annotations(StartEditor()), QStringList{});
  EXPECT_EQ(Annotations(FinishEditor()), QStringList{});
}

TEST_F(ScriptMarks, CheckNamesTheFaultsOfAnIncludedFileInABox) {
  const std::string included = FileWith("sums.kv", "sum()\n{\n  int s;\n  s = s +;\n}\n");
  StartWith("#include \"" + included + "\";\nmain()\n{\n  sum();\n  t = 1;\n}\n", "");
  Click(Window(), "Button9");
  EXPECT_EQ(Annotations(StartEditor()), QStringList{QStringLiteral("t is declared nowhere")});
  EXPECT_EQ(Marked(StartEditor()), std::vector<int>{4});
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].kind, MessageKind::Warning);
  // Faults of the included file go to one Warning box as path:line:column counted from 1, here the
  // s on its fourth line, while the marks stay in the editor's own text.
  EXPECT_EQ(dialogs_.messages[0].text,
            QString::fromStdString(included + ":4:3: statement ends in an operator"));
}

TEST_F(ScriptMarks, F8GoesToTheNextMarkedLineAndAroundToTheFirst) {
  CodeEditor& editor = CheckedWithTwoMarks();
  ASSERT_EQ(Marked(editor), (std::vector<int>{2, 4}));
  editor.setCursorPosition(0, 3);
  std::vector<int> visited;
  for (int press = 0; press < 3; ++press) {
    QTest::keyClick(&editor, Qt::Key_F8);
    visited.push_back(CursorLine(editor));
  }
  EXPECT_EQ(visited, (std::vector<int>{2, 4, 2}));
}

TEST_F(ScriptMarks, EditingALineClearsItsMarkAndLinesThatOnlyMoveKeepTheirs) {
  CodeEditor& editor = CheckedWithTwoMarks();
  ASSERT_EQ(Marked(editor), (std::vector<int>{2, 4}));
  editor.setCursorPosition(2, 3);
  QTest::keyClicks(&editor, QStringLiteral("a"));
  EXPECT_EQ(Marked(editor), std::vector<int>{4});
  EXPECT_TRUE(editor.annotation(2).isEmpty());
  EXPECT_FALSE(Underlined(editor, 2, 2));

  editor.setCursorPosition(0, 0);
  // A new line at the top moves the remaining mark from 4 to 5 along with its annotation and
  // underline.
  QTest::keyClick(&editor, Qt::Key_Return);
  EXPECT_EQ(Marked(editor), std::vector<int>{5}) << "moved down with its line";
  EXPECT_FALSE(editor.annotation(5).isEmpty());
  EXPECT_TRUE(Underlined(editor, 5, 2));
}

// An edit of the checked script of CheckedWithTwoMarks: the text from one place to another
// replaced, and the lines marked afterwards.
struct EditCase {
  const char* what;
  // The replaced range runs from (lineFrom, indexFrom) to (lineTo, indexTo); equal ends insert
  // text without removing any.
  int lineFrom, indexFrom, lineTo, indexTo;
  const char* text;
  std::vector<int> marked;
};

class EditedMarks : public ScriptMarks, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditedMarks, MarksStayWithTheLinesThatWereNotEdited) {
  const EditCase& edit = GetParam();
  CodeEditor& editor = CheckedWithTwoMarks();
  editor.setSelection(edit.lineFrom, edit.indexFrom, edit.lineTo, edit.indexTo);
  editor.replaceSelectedText(QString::fromLatin1(edit.text));
  EXPECT_EQ(Marked(editor), edit.marked);
  // Each line is checked both ways: it has an annotation and an underline at index 2, where each
  // checked name begins, exactly when it is listed as marked.
  for (int line = 0; line < editor.lines(); ++line) {
    const bool marked = std::find(edit.marked.begin(), edit.marked.end(), line) != edit.marked.end();
    EXPECT_EQ(!editor.annotation(line).isEmpty(), marked) << "the annotation of line " << line;
    EXPECT_EQ(Underlined(editor, line, 2), marked) << "the indicator under the name on line " << line;
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryRowOfTheTable, EditedMarks,
    ::testing::Values(EditCase{"typed into a marked line", 2, 3, 2, 3, "x", {4}},
                      EditCase{"a line put in at the top", 0, 0, 0, 0, "x\n", {3, 5}},
                      EditCase{"a line put in after a marked line", 2, 8, 2, 8, "\nx", {2, 5}},
                      EditCase{"a marked line broken in two", 2, 4, 2, 4, "\n", {5}},
                      EditCase{"an unmarked line taken out", 3, 0, 4, 0, "", {2, 3}},
                      EditCase{"a marked line taken out", 2, 0, 3, 0, "", {3}},
                      EditCase{"a marked line joined to the one above", 1, 1, 2, 0, "", {3}},
                      EditCase{"the line after a marked line taken out", 2, 8, 3, 8, "", {2, 3}},
                      EditCase{"the whole text replaced", 0, 0, 6, 0, "main()\n{\n  a = 1;\n", {}}),
    [](const ::testing::TestParamInfo<EditCase>& info) {
      // Builds the test name from the description's letters and digits only, so "typed into a
      // marked line" becomes typedintoamarkedline; descriptions must stay distinct after that.
      std::string name;
      for (const char c : std::string_view(info.param.what)) {
        if (std::isalnum(static_cast<unsigned char>(c)) != 0) name += c;
      }
      return name;
    });

}  // namespace
}  // namespace app::testing
