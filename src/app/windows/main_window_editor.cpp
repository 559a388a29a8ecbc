// The editor column's commands.
#include "app/app_state.h"
#include "app/commands/catalogue_commands.h"
#include "app/ui/date_display.h"
#include "app/windows/main_window.h"

#include <QClipboard>
#include <QDateTimeEdit>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace app {
namespace {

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

// Untouched fields keep their bytes even where the codec or the memo would change them.
RecordPanelValues TForm1::PanelValues() const {
  auto take = [&](const QString& now, const QString& shown, const std::string& original) {
    return now == shown ? original : state_.Bytes(now);
  };
  const QString comment = Memo1->toPlainText();
  const QDateTime date = DateTimePicker2->dateTime();
  return {
      take(Edit1->text(), shownTexts_.name, shown_.Name),
      take(Edit2->text(), shownTexts_.typ, shown_.Typ),
      comment == shownTexts_.comment ? shown_.Comment : WithLineBreaks(state_.Bytes(comment), shown_.Comment),
      take(edit3->text(), shownTexts_.link, shown_.Link),
      date == shownTexts_.date ? shown_.Date : FromQDateTime(date),
      state_.Bytes(Edit5->text())};
}

void TForm1::Button1000Click() {
  if (const auto added = commands_.Add()) ShowRecord(added->number);
}

void TForm1::Button1001Click() {
  commands_.Delete(state_.current);
}

void TForm1::Button6Click() {
  commands_.Apply(state_.current, PanelValues());
}

void TForm1::Button12Click() {
  commands_.CreateGroup(state_.Bytes(QGuiApplication::clipboard()->text()));
}

void TForm1::Button101Click() {
  commands_.ProcessGroup([this](int n) { ShowRecord(n); });
}

void TForm1::Button13Click() {
  commands_.Load();
}

void TForm1::Button14Click() {
  commands_.Save();
}

}  // namespace app
