/*
 * Gives memos and rich edits their member tables and the line-based routines behind them. Each
 * routine first finds the widget's QTextDocument through DocumentOf and does nothing when the
 * called object is neither kind. It then works through the line helpers, which number lines from 0
 * and fail on an index out of range. Saving and loading branch on the kind: a rich edit goes
 * through the RTF helpers and falls back to lines only when its file holds no RTF. A memo always
 * goes through ReadLines and WriteLines with the bridge's text conversion.
 */
#include <QPlainTextEdit>
#include <QTextEdit>

#include "gui_bridge/core/registrator.h"
#include "gui_bridge/kinds/kind_tables.h"
#include "gui_bridge/kinds/line_files.h"
#include "gui_bridge/kinds/shared_members.h"
#include "gui_bridge/widgets/appearance.h"
#include "gui_bridge/widgets/document_lines.h"
#include "gui_bridge/widgets/rtf.h"

// Memos (plain text) and rich edits (formatted text). A memo's file is plain text, one line per
// line; a rich edit's file is RTF, so that saving and loading keep the formatting and other
// programs can open it. A file that is no RTF loads into a rich edit as plain lines.
namespace gui_bridge {
namespace {

// Each widget matches at most one branch; a null result turns every caller below into a silent
// no-op.
QTextDocument* DocumentOf(const MemberCall& call) {
  if (auto* memo = call.As<QPlainTextEdit>()) return memo->document();
  if (auto* rich = call.As<QTextEdit>()) return rich->document();
  return nullptr;
}

// Reads through LineCount, so an empty document gives an empty list rather than one empty line.
QStringList AllLines(const QTextDocument& document) {
  QStringList lines;
  for (int i = 0; i < LineCount(document); ++i) lines << LineAt(document, i);
  return lines;
}

void Clear(const MemberCall& call) {
  if (QTextDocument* document = DocumentOf(call)) document->clear();
}

// Arguments are index then text; an index equal to the count appends, and any other index outside
// 0..count-1 fails in the helper.
void InsertLine(const MemberCall& call) {
  if (QTextDocument* document = DocumentOf(call))
    gui_bridge::InsertLine(*document, call.Int(1), call.Text(2));
}

void AddLine(const MemberCall& call) {
  if (QTextDocument* document = DocumentOf(call)) AppendLine(*document, call.Text(1));
}

// An object of another kind gets no return value, while an index out of range throws instead of
// returning.
void GetLine(const MemberCall& call) {
  if (QTextDocument* document = DocumentOf(call)) call.Return(LineAt(*document, call.Int(1)));
}

void DeleteLine(const MemberCall& call) {
  if (QTextDocument* document = DocumentOf(call)) gui_bridge::DeleteLine(*document, call.Int(1));
}

void CountLines(const MemberCall& call) {
  if (QTextDocument* document = DocumentOf(call)) call.Return(LineCount(*document));
}

// The rich edit branch returns early so its file is RTF; the memo branch writes one line per
// block, each ending in CR LF.
void SaveLines(const MemberCall& call) {
  const QString fileName = call.FileName(1);
  if (auto* rich = call.As<QTextEdit>()) return WriteFileBytes(fileName, WriteRtf(*rich->document()));
  if (QTextDocument* document = DocumentOf(call))
    WriteLines(fileName, AllLines(*document), call.bridge.Text());
}

// A rich edit reads the bytes to test for RTF and parses them when they are RTF. Otherwise it
// falls through and, like a memo, reads the file again as lines. setPlainText then replaces the
// whole content and any formatting.
void LoadLines(const MemberCall& call) {
  const QString fileName = call.FileName(1);
  if (auto* rich = call.As<QTextEdit>()) {
    const std::string bytes = ReadFileBytes(fileName);
    if (IsRtf(bytes)) return ReadRtf(bytes, *rich->document());
  }
  if (QTextDocument* document = DocumentOf(call)) {
    const QStringList lines = ReadLines(fileName, call.bridge.Text());
    document->setPlainText(lines.join(QLatin1Char('\n')));
  }
}

// Qt's texts are Unicode, so the character set given first changes nothing.
void AddFormattedLine(const MemberCall& call) {
  // Only rich edits take formatting; a memo ignores the call.
  auto* rich = call.As<QTextEdit>();
  if (!rich) return;
  const QString line = call.Text(1);
  const QString face = call.Text(2);
  const QColor color = ColorFromPacked(call.Int(3));
  const int size = call.Int(4);
  const bool bold = call.Bool(5);
  // Starting from the current character format keeps what the arguments leave unset, such as
  // italics. A size of 0 or below keeps the current size, while bold is always set one way or the
  // other.
  QTextCharFormat format = rich->currentCharFormat();
  format.setFontFamilies({face});
  format.setForeground(color);
  if (size > 0) format.setFontPointSize(size);
  format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
  // The format goes with the inserted text, so it applies to this appended line only.
  AppendLine(*rich->document(), line, format);
}

// clang-format off
constexpr Member kMemoMembers[] = {
    shared::kCursor,
    shared::kCreate,
    shared::kFree,
    shared::kRefresh,
    shared::kAlign,
    shared::kParent,
    {".onclick", "function value", "none;Registers whats matters after left clicking on object.", Bind<Event::kClick, 1>},
    shared::kOnchange,
    {".onmousemove", "function value", "none;Registers whats the matter after moving mouse on object.", Bind<Event::kMouseMove, 3>},
    shared::kGetmy,
    shared::kGetmx,
    shared::kGleft,
    shared::kGtop,
    shared::kHandle,
    shared::kGwidth,
    shared::kGheight,
    shared::kSleft,
    shared::kPos,
    shared::kStop,
    shared::kSwidth,
    shared::kSheight,
    shared::kMaxlength,
    shared::kBorderstyle,
    shared::kGtext,
    shared::kStext,
    shared::kGvisible,
    shared::kSvisible,
    {".clear", "", "none;Clears items of object.", Clear},
    {".lines.insert", "int index,string value", "none;Inserts a new items into object.", InsertLine},
    {".lines.add", "string value", "none;Adds a new item into object.", AddLine},
    {".lines.strings", "int index", "string;Returns object data at index position.", GetLine},
    {".lines.delete", "int index", "none;Deletes object data at index position.", DeleteLine},
    {".lines.count", "", "int;Returns count of object datas.", CountLines},
    {".lines.savetofile", "string filename", "none;Saves object data to file.", SaveLines},
    {".lines.loadfromfile", "string filename", "none;Loads object data from file.", LoadLines},
    shared::kScolor,
    shared::kFontScolor,
    shared::kFontSsize,
    shared::kFontSname,
    shared::kGenabled,
    {".senabled", "bool value", "none;Sets if object is enabled or not.", shared::SetEnabled},
    shared::kSwordwrap,
};
// clang-format on

// clang-format off
constexpr Member kRicheditMembers[] = {
    shared::kCursor,
    shared::kCreate,
    shared::kFree,
    shared::kRefresh,
    shared::kParent,
    shared::kAlign,
    shared::kOnchange,
    shared::kGleft,
    shared::kGtop,
    shared::kHandle,
    shared::kGwidth,
    shared::kGheight,
    shared::kSleft,
    shared::kPos,
    shared::kStop,
    shared::kSwidth,
    shared::kSheight,
    shared::kMaxlength,
    shared::kBorderstyle,
    shared::kGtext,
    shared::kStext,
    {".alu", "string line,string name,int color,int size,bool bold", "none;Adds line of formatted text into object data.", AddFormattedLine},
    shared::kGvisible,
    shared::kSvisible,
    {".clear", "", "none;Clears items of object.", Clear},
    {".lines.insert", "int index,string value", "none;Inserts a new item into object.", InsertLine},
    {".lines.add", "string value", "none;Adds a new item into object.", AddLine},
    {".lines.strings", "int index", "string;Returns object data at index position.", GetLine},
    {".lines.delete", "int index", "none;Deletes object data at index position.", DeleteLine},
    {".lines.count", "", "int;Returns count of object datas.", CountLines},
    {".lines.savetofile", "string filename", "none;Saves object data to file.", SaveLines},
    {".lines.loadfromfile", "string filename", "none;Loads object data from file.", LoadLines},
    shared::kScolor,
    shared::kFontScolor,
    shared::kFontSsize,
    shared::kFontSname,
    shared::kGenabled,
    {".senabled", "bool value", "none;Sets if object is enabled or not.", shared::SetEnabled},
    shared::kSwordwrap,
};
// clang-format on

}  // namespace

// The span views a static array, so it stays valid for the program's life. The memo table has its
// own onclick row and an onmousemove row whose Bind number is 3 where the shared row has 2.
std::span<const Member> MemoMembers() {
  return kMemoMembers;
}
// The rich edit table has no click, right-click or mouse-position rows and adds ".alu" for
// formatted lines.
std::span<const Member> RicheditMembers() {
  return kRicheditMembers;
}

// Returns a widget with no parent; the caller owns it until it is given one.
QObject* NewMemo() {
  return new QPlainTextEdit;
}
QObject* NewRichedit() {
  return new QTextEdit;
}

}  // namespace gui_bridge
