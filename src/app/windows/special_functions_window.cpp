#include "app/windows/special_functions_window.h"

#include "app/app_state.h"
#include "app/session.h"
#include "app/ui/named_widget.h"
#include "app/ui/window_placement.h"
#include "app/windows/main_window.h"
#include "app/windows/window_texts.h"

#include "common/date_time.h"
#include "common/text_ops.h"

#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace app {
namespace {

constexpr char kHttp[] = "http://";

}  // namespace

TForm6::TForm6(AppState& state, TForm1& mainWindow, Session& session)
    : QWidget(&mainWindow, Qt::Tool | Qt::WindowStaysOnTopHint),
      state_(state),
      mainWindow_(mainWindow),
      session_(session) {
  setObjectName(QStringLiteral("Form6"));
  setWindowTitle(QStringLiteral("Special automated functions"));
  auto* layout = new QVBoxLayout(this);
  Described(AddButton(layout, this, "Button1", "Mark with date", &TForm6::Button1Click),
            "Dates every record yesterday");
  Described(AddButton(layout, this, "Button2", "Repair links", &TForm6::Button2Click),
            "Puts http:// before every link that does not begin with it");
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
  setMinimumWidth(TitleBarWidth(windowTitle()));
  PlaceBesideParentWhenShown(*this);
}

void TForm6::Button1Click() {
  const common::DateTime yesterday = common::Today() - 1;
  for (int n = 1; n <= state_.db.Count(); ++n) state_.db.Item(n).Date = yesterday;
  state_.dialogs.Show(MessageKind::Plain, QStringLiteral("Successfully replaced."));
}

void TForm6::Button2Click() {
  for (int n = 1; n <= state_.db.Count(); ++n) {
    std::string& link = state_.db.Item(n).Link;
    if (common::LowerCase(std::string_view(link).substr(0, 7)) != kHttp) link.insert(0, kHttp);
  }
}

void TForm6::Button3Click() {
  const common::DateTime today = common::Today();
  for (int n = 1; n <= state_.db.Count(); ++n) {
    common::DateTime& date = state_.db.Item(n).Date;
    if (today - 10000 > date) date = today - 1;
  }
  state_.dialogs.Show(MessageKind::Plain, QStringLiteral("Successfully validated invalids with today date."));
}

void TForm6::Button4Click() {
  for (int n = 1; n <= state_.db.Count(); ++n) {
    std::string& link = state_.db.Item(n).Link;
    link = common::LowerCase(link);
  }
  state_.dialogs.Show(MessageKind::Information, kOperationSuccessful);
}

void TForm6::Button5Click() {
  for (int n = 1; n <= state_.db.Count(); ++n) {
    std::string& link = state_.db.Item(n).Link;
    // An empty link stays empty: a lone "/" leads nowhere.
    if (!link.empty() && !link.ends_with('/')) link += '/';
  }
  state_.dialogs.Show(MessageKind::Information, kOperationSuccessful);
}

void TForm6::Button6Click() {
  std::vector<int> numbers = mainWindow_.ResultNumbers();
  std::sort(numbers.begin(), numbers.end(), std::greater<>());
  try {
    for (int n : numbers) state_.db.DeleteItem(n);
  } catch (const std::exception&) {
    state_.dialogs.Show(MessageKind::Error, QStringLiteral("Error occured during deleting items."));
    return;
  }
  state_.dialogs.Show(MessageKind::Information,
                      QStringLiteral("All desired items are successfully deleted."));
}

void TForm6::Button7Click() {
  if (const auto path = mainWindow_.AskSaveDataFile())
    state_.db.SaveUnpacked(*path, state_.scriptTexts.ForSaving());
}

void TForm6::Button8Click() {
  if (const auto path = mainWindow_.AskOpenDataFile()) session_.LoadOldDataFile(*path);
}

}  // namespace app
