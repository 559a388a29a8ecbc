/*
 * Edits the catalogue's updater list one entry at a time. The entry number lives in
 * state_.updaterEntry, so it outlasts the window being closed. LoadIt shows that entry and
 * remembers both its bytes and its decoded text. SaveIt writes the stored bytes back unchanged
 * unless the field was edited. Next and Prev wrap around the list, and each time the window is
 * shown the entry is loaded again.
 */
#include "app/windows/updaters_window.h"

#include "app/app_state.h"
#include "app/commands/catalogue_commands.h"
#include "app/ui/escape_closes.h"
#include "app/ui/named_widget.h"
#include "app/ui/window_placement.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace app {

TForm7::TForm7(AppState& state, CatalogueCommands& commands, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), state_(state), commands_(commands) {
  setObjectName(QStringLiteral("Form7"));
  CloseOnEscape(*this);
  setWindowTitle(QStringLiteral("Setup Updaters"));
  Edit1 = Described(Named<QLineEdit>("Edit1"), "Updater", "Mail address of the updater shown");
  // Room for a whole mail address.
  Edit1->setMinimumWidth(Edit1->fontMetrics().averageCharWidth() * 40);
  Label1 = Described(Named<QLabel>("Label1", QStringLiteral("updater 0/0")),
                     "Number of the updater shown, and of updaters");

  auto* buttons = new QHBoxLayout;
  Described(AddButton(buttons, this, "Button2", "Prev", &TForm7::Button2Click), "Shows the previous updater");
  Described(AddButton(buttons, this, "Button1", "Next", &TForm7::Button1Click), "Shows the next updater");
  Described(AddButton(buttons, this, "Button3", "Apply", &TForm7::Button3Click),
            "Stores the address into the updater shown");
  Described(AddButton(buttons, this, "Button4", "Add", &TForm7::Button4Click), "Adds an updater");
  Described(AddButton(buttons, this, "Button5", "Del", &TForm7::Button5Click), "Deletes the updater shown");

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(Edit1);
  layout->addLayout(buttons);
  setMinimumWidth(TitleBarWidth(windowTitle()));
  PlaceBesideParentWhenShown(*this);
}

void TForm7::showEvent(QShowEvent* event) {
  LoadIt();
  QWidget::showEvent(event);
}

void TForm7::LoadIt() {
  const catalogue::TUpdaters& updaters = state_.db.Updaters();
  // A number from 1 up; 0 when the list is empty.
  const int u = state_.updaterEntry;
  if (updaters.Count() == 0) {
    Label1->setText(QStringLiteral("no updater (add one)"));
    Edit1->setText(QStringLiteral("no updater in DB"));
    // With no updaters, "Apply" without an edit passes an empty string, not the placeholder text.
    shown_.clear();
    shownText_ = Edit1->text();
    return;
  }
  Label1->setText(QString::asprintf("updater %d/%d", u, updaters.Count()));
  // An entry number left behind by "Del" points past the list: show no text for it.
  shown_ = u >= 1 && u <= updaters.Count() ? updaters.Item(u) : std::string();
  shownText_ = state_.Text(shown_);
  Edit1->setText(shownText_);
}

void TForm7::SaveIt() {
  commands_.ApplyUpdater(state_.updaterEntry,
                         Edit1->text() == shownText_ ? shown_ : state_.Bytes(Edit1->text()));
}

void TForm7::Button1Click() {
  const int count = state_.db.Updaters().Count();
  int u = state_.updaterEntry + 1;
  // With 3 entries, Next from entry 3 gives 4, which wraps to 1.
  if (u > count) u = 1;
  state_.updaterEntry = count == 0 ? 0 : u;
  LoadIt();
}

void TForm7::Button2Click() {
  const int count = state_.db.Updaters().Count();
  int u = state_.updaterEntry - 1;
  // With 3 entries, Prev from entry 1 gives 0, which wraps to 3; with no entries, both buttons set
  // the entry to 0.
  if (u < 1) u = count;
  state_.updaterEntry = count == 0 ? 0 : u;
  LoadIt();
}

void TForm7::Button3Click() {
  SaveIt();
}

// A full list has said so and shows no change.
void TForm7::Button4Click() {
  // Any non-zero result from AddUpdater reloads the entry shown.
  if (commands_.AddUpdater() != 0) LoadIt();
}

void TForm7::Button5Click() {
  if (state_.dialogs.AskYesNo(QStringLiteral("Sure you want to delete updater?")))
    commands_.DeleteUpdater(state_.updaterEntry);
}

}  // namespace app
