/*
 * A tool window of bulk catalogue commands; each button calls one CatalogueCommands method. Each
 * command that changes records first calls the main window's KeepPanelEdits and does nothing if
 * that returns false; "Save unpacked" skips that call. After saving unpacked or loading an old
 * file, the main window's file state is refreshed. "Check links" is handed to a LinkCheckWindow
 * that the constructor builds once.
 */
#include "app/windows/special_functions_window.h"

#include "app/commands/catalogue_commands.h"
#include "app/ui/escape_closes.h"
#include "app/ui/named_widget.h"
#include "app/ui/window_placement.h"
#include "app/windows/link_check_window.h"
#include "app/windows/main_window/main_window.h"

#include <QVBoxLayout>

namespace app {

TForm6::TForm6(CatalogueCommands& commands, AppState& state, TForm1& mainWindow)
    : QWidget(&mainWindow, Qt::Tool | Qt::WindowStaysOnTopHint),
      commands_(commands),
      mainWindow_(mainWindow),
      linkCheck_(new LinkCheckWindow(state, commands, mainWindow, this)) {
  setObjectName(QStringLiteral("Form6"));
  CloseOnEscape(*this);
  setWindowTitle(QStringLiteral("Special automated functions"));
  auto* layout = new QVBoxLayout(this);
  // Each AddButton connects the click to the matching slot, and Described adds the text read as
  // the button's description.
  Described(AddButton(layout, this, "Button1", "Mark with date", &TForm6::Button1Click),
            "Dates every record yesterday");
  Described(AddButton(layout, this, "Button2", "Repair links", &TForm6::Button2Click),
            "Puts http:// before every link that names no scheme such as https:// or mailto:");
  Described(AddButton(layout, this, "Button3", "Mark invalid with today", &TForm6::Button3Click),
            "Dates yesterday every record dated more than 10000 days ago");
  Described(AddButton(layout, this, "Button4", "Lowercase all links", &TForm6::Button4Click),
            "Writes every link in lower case");
  Described(AddButton(layout, this, "Button5", "Trailing /", &TForm6::Button5Click),
            "Ends every link with a slash");
  Described(AddButton(layout, this, "Button6", "Delete search content", &TForm6::Button6Click),
            "Deletes every record in the result list");
  Described(AddButton(layout, this, "Button7", "Save unpacked", &TForm6::Button7Click),
            "Saves the catalogue into an unpacked data file");
  Described(AddButton(layout, this, "Button8", "Load old data file", &TForm6::Button8Click),
            "Loads a data file of the old layout");
  Described(AddButton(layout, this, "Button9", "Check links", &TForm6::Button9Click),
            "Asks every link's server whether it is there and lists the links that are not alive");
  setMinimumWidth(TitleBarWidth(windowTitle()));
  PlaceBesideParentWhenShown(*this);
}

// A bulk change reaches the record on show: edits typed into the panel are settled first.
void TForm6::Button1Click() {
  if (mainWindow_.KeepPanelEdits()) commands_.MarkWithDate();
}

void TForm6::Button2Click() {
  if (mainWindow_.KeepPanelEdits()) commands_.RepairLinks();
}

void TForm6::Button3Click() {
  if (mainWindow_.KeepPanelEdits()) commands_.MarkInvalidWithToday();
}

void TForm6::Button4Click() {
  if (mainWindow_.KeepPanelEdits()) commands_.LowercaseAllLinks();
}

void TForm6::Button5Click() {
  if (mainWindow_.KeepPanelEdits()) commands_.AppendTrailingSlash();
}

void TForm6::Button6Click() {
  // ResultNumbers is read after the panel edits are kept, so the deletion uses the result list as
  // it stands at that moment.
  if (mainWindow_.KeepPanelEdits()) commands_.DeleteSearchContent(mainWindow_.ResultNumbers());
}

void TForm6::Button7Click() {
  // Saves without calling KeepPanelEdits first.
  commands_.SaveUnpacked();
  mainWindow_.ShowFileState();
}

void TForm6::Button8Click() {
  if (mainWindow_.KeepPanelEdits()) commands_.LoadOldFile();
  // The file state is refreshed even when KeepPanelEdits returned false and nothing was loaded.
  mainWindow_.ShowFileState();
}

void TForm6::Button9Click() {
  // What the check does and shows belongs to LinkCheckWindow::Start.
  linkCheck_->Start();
}

}  // namespace app
