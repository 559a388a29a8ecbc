// The editor column's commands.
#include "app/app_state.h"
#include "app/session.h"
#include "app/ui/date_display.h"
#include "app/windows/main_window.h"
#include "app/windows/window_texts.h"

#include "common/failure.h"
#include "common/lines.h"
#include "common/text_file.h"
#include "common/text_ops.h"

#include <QClipboard>
#include <QDateTimeEdit>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <filesystem>

namespace app {
namespace {

std::string PathBytes(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

// The name with its extension, if any, replaced.
std::string ChangeFileExt(const std::string& path, const std::string& extension) {
  const auto slash = path.rfind('/');
  const auto dot = path.rfind('.');
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (hasExtension ? path.substr(0, dot) : path) + extension;
}

std::string TypeForAnswer(const std::string& answer) {
  if (answer == "p") return "program";
  if (answer == "b") return "book";
  if (answer == "t") return "theme";
  return "game";
}

// A memo gives its lines joined with LF; a comment keeps the line break it came with, and one
// that had none takes CR LF, the line break of the catalogue's other texts.
std::string WithLineBreaks(std::string text, const std::string& original) {
  const bool bareLf = original.find('\n') != std::string::npos && original.find("\r\n") == std::string::npos;
  if (bareLf) return text;
  std::string out;
  out.reserve(text.size() + 16);
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace

std::optional<std::string> TForm1::AskOpenDataFile() {
  const auto chosen = state_.dialogs.OpenFileName(kLoadDialogTitle, kDataFileFilter);
  if (!chosen) return std::nullopt;
  return PathBytes(*chosen);
}

std::optional<std::string> TForm1::AskSaveDataFile() {
  const auto chosen = state_.dialogs.SaveFileName(kSaveDialogTitle, kDataFileFilter);
  if (!chosen) return std::nullopt;
  return PathBytes(*chosen);
}

void TForm1::Button1000Click() {
  catalogue::TDBClass& db = state_.db;
  int n = 0;
  if (db.Count() > 0) {
    const catalogue::TDBItem last = db.Item(db.Count());
    n = db.AddItem("", "", last.Typ, last.Link);
  } else {
    n = db.AddItem("blank", "", "game", state_.settings.addresses.GroupPrefix());
  }
  if (n == 0) return;
  state_.current = n;
  ShowRecord(n);
}

void TForm1::Button1001Click() {
  state_.db.DeleteItem(state_.current);
}

void TForm1::Button6Click() {
  const int n = state_.current;
  if (n >= 1 && n <= state_.db.Count()) {
    catalogue::TDBItem& item = state_.db.Item(n);
    // Untouched fields keep their bytes even where the codec or the memo would change them.
    auto take = [&](const QString& now, const QString& shown, const std::string& original) {
      return now == shown ? original : state_.Bytes(now);
    };
    item.Name = take(Edit1->text(), shownTexts_.name, shown_.Name);
    item.Typ = take(Edit2->text(), shownTexts_.typ, shown_.Typ);
    const QString comment = Memo1->toPlainText();
    item.Comment = comment == shownTexts_.comment ? shown_.Comment
                                                  : WithLineBreaks(state_.Bytes(comment), shown_.Comment);
    item.Link = take(edit3->text(), shownTexts_.link, shown_.Link);
    const QDateTime date = DateTimePicker2->dateTime();
    item.Date = date == shownTexts_.date ? shown_.Date : FromQDateTime(date);
    shown_ = item;
    shownTexts_ = {Edit1->text(), Edit2->text(), comment, edit3->text(), date};
  }
  state_.db.SetVersion(state_.Bytes(Edit5->text()));
}

void TForm1::Button12Click() {
  const QString clipboard = QGuiApplication::clipboard()->text();
  if (clipboard.isEmpty()) return;
  try {
    common::ReplaceFile(state_.Bytes(clipboard), state_.paths.groupListingFile);
  } catch (const common::Failure& failure) {
    state_.dialogs.Show(MessageKind::Error, QString::fromLocal8Bit(failure.what()));
    return;
  }
  state_.dialogs.Show(MessageKind::Plain, QStringLiteral("Successfully created lnk file."));
  const QString address =
      state_.dialogs.InputBox(QStringLiteral("Enter valid group url..."),
                              QStringLiteral("Enter full address here:"), state_.Text(state_.groupAddress));
  state_.groupAddress = state_.Bytes(address);
}

void TForm1::Button101Click() {
  std::string content;
  try {
    content = common::ReadWholeFile(state_.paths.groupListingFile);
  } catch (const common::FileError& failure) {
    state_.dialogs.Show(MessageKind::Error, QString::fromLocal8Bit(failure.reason()));
    return;
  }
  if (state_.groupAddress.empty()) {
    state_.dialogs.Show(MessageKind::Warning,
                        QStringLiteral("Sorry, but you have to fill group address first."));
    return;
  }
  const std::vector<std::string> lines = common::SplitLines(content);
  auto withoutTab = [](std::string line) { return line.starts_with('\t') ? line.substr(1) : line; };
  for (std::size_t i = 0; i < lines.size(); i += 2) {
    const std::string name = common::TrimControl(withoutTab(lines[i]));
    std::string comment = i + 1 < lines.size() ? withoutTab(lines[i + 1]) : std::string();
    comment = common::TrimControl(comment.substr(0, comment.find('\t')));

    const QString chosenName = state_.dialogs.InputBox(
        QStringLiteral("Modify name..."), QStringLiteral("Enter valid string, blank to discard item..."),
        state_.Text(name));
    if (chosenName.isEmpty()) continue;
    const QString chosenComment = state_.dialogs.InputBox(
        QStringLiteral("Modify comment..."), QStringLiteral("Enter valid string..."), state_.Text(comment));
    const QString typeAnswer =
        state_.dialogs.InputBox(QStringLiteral("Set type..."),
                                QStringLiteral("Program (p) or Game (anything else)?"), QStringLiteral("p"));
    const int n = state_.db.AddItem(state_.Bytes(chosenName), state_.Bytes(chosenComment),
                                    TypeForAnswer(state_.Bytes(typeAnswer)), state_.groupAddress);
    if (n == 0) return;  // the catalogue is full and has said so
    state_.current = n;
    ShowRecord(n);
  }
}

void TForm1::Button13Click() {
  if (const auto path = AskOpenDataFile()) session_.LoadDataFile(*path);
}

void TForm1::Button14Click() {
  const auto chosen = AskSaveDataFile();
  if (!chosen) return;
  const std::string path = ChangeFileExt(*chosen, ".lmo");
  // The dialog asked before replacing the name as typed; a name it changed is asked about here.
  std::error_code error;
  if (path != *chosen && std::filesystem::exists(path, error)) {
    const QString name = QFileInfo(QFile::decodeName(path.c_str())).fileName();
    if (!state_.dialogs.AskYesNo(QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(name)))
      return;
  }
  state_.db.SaveToFile(path, state_.scriptTexts.ForSaving());
}

}  // namespace app
