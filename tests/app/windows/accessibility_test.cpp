// What screen readers and GUI test tools read of the windows: Qt's accessibility interfaces,
// the same that the desktop's accessibility bus (AT-SPI) serves.
#include "app_fixture.h"

#include "app/windows/help_window.h"
#include "app/windows/main_window/main_window.h"
#include "app/windows/script_editor_window.h"
#include "app/windows/special_functions_window.h"
#include "app/windows/updaters_window.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QTabWidget>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace app::testing {
namespace {

QString AccessibleText(QWidget* widget, QAccessible::Text text) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
  return accessible != nullptr ? accessible->text(text) : QString();
}

// The controls a user reaches with Tab.
bool Reachable(const QWidget* widget) {
  return widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) &&
         widget->focusProxy() == nullptr;
}

class Accessibility : public AppFixture {
 protected:
  void SetUp() override {
    StartEditor({"Alpha", "Beta"});
    Main().show();
  }
};

TEST_F(Accessibility, FieldsListsAndButtonsSayWhatTheyAre) {
  const std::map<const char*, const char*> names = {
      {"Edit4", "Keywords"},   {"DateTimePicker1", "Latest date"},
      {"lb1", "Result list"},  {"RadioGroup1", "Operator"},
      {"Button4", "Search"},   {"Edit1", "Name"},
      {"Edit2", "Type"},       {"Memo1", "Comment"},
      {"edit3", "Link"},       {"DateTimePicker2", "Record date"},
      {"Edit5", "DB version"}, {"Label25", "Visit Lumarest site"}};
  for (const auto& [control, name] : names) EXPECT_EQ(AccessibleText(Find(control), QAccessible::Name), name);
}

// Every control of `window` that a user reaches with Tab says what it is and what it is for.
void ExpectNamedAndDescribed(QWidget& window) {
  std::set<std::pair<int, QString>> seen;  // role and name
  for (QWidget* control : window.findChildren<QWidget*>()) {
    if (!Reachable(control) || control->window() != &window) continue;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    ASSERT_NE(accessible, nullptr);
    const QString name = accessible->text(QAccessible::Name);
    const std::string label =
        control->objectName().toStdString() + " (" + control->metaObject()->className() + ")";
    EXPECT_FALSE(name.trimmed().isEmpty()) << label;
    // A tab bar speaks of its current tab; its tabs carry the descriptions.
    if (accessible->role() == QAccessible::PageTabList) {
      for (int tab = 0; tab < accessible->childCount(); ++tab) {
        QAccessibleInterface* child = accessible->child(tab);
        if (child->role() == QAccessible::PageTab) {
          EXPECT_FALSE(child->text(QAccessible::Description).isEmpty()) << label << " tab " << tab;
        }
      }
      continue;
    }
    EXPECT_FALSE(accessible->text(QAccessible::Description).isEmpty()) << label;
    EXPECT_TRUE(seen.emplace(accessible->role(), name).second)
        << label << " is called \"" << name.toStdString() << "\" like another control of its kind";
  }
}

TEST_F(Accessibility, EveryControlHasANameOfItsOwnAndADescription) {
  Click("spcfnc");
  Click("supd");
  Click("scred");
  Click("Button9");
  Click(app_->ScriptEditor(), "Button2");  // the replace dialog
  for (QWidget* window :
       {static_cast<QWidget*>(&Main()), static_cast<QWidget*>(&app_->SpecialFunctions()),
        static_cast<QWidget*>(&app_->UpdatersEditor()), static_cast<QWidget*>(&app_->ScriptEditor()),
        app_->ScriptEditor().findChild<QWidget*>(QStringLiteral("ReplaceDialog")),
        static_cast<QWidget*>(&app_->HelpWindow())}) {
    ExpectNamedAndDescribed(*window);
  }
  // The pages that were hidden.
  app_->ScriptEditor().findChild<QTabWidget*>()->setCurrentIndex(1);
  ExpectNamedAndDescribed(app_->ScriptEditor());
  app_->HelpWindow().Pages().setCurrentIndex(app_->HelpWindow().Pages().count() - 1);
  ExpectNamedAndDescribed(app_->HelpWindow());
}

TEST_F(Accessibility, TabFollowsTheReadingOrder) {
  // Commands, editor column, search window, record panel, result list, bottom bar, and round.
  const std::vector<QString> order = {"SpeedButton3", "SpeedButton4", "Button1000", "Edit5",
                                      "Edit4",        "Button4",      "Edit1",      "Button10",
                                      "lb1",          "Button3",      "Label25"};
  std::vector<QString> visited;
  QWidget* control = Find(order.front().toLatin1().constData());
  do {
    if (Reachable(control) && std::ranges::count(order, control->objectName()) > 0)
      visited.push_back(control->objectName());
    control = control->nextInFocusChain();
  } while (control != Find(order.front().toLatin1().constData()));
  EXPECT_EQ(visited, order);
}

}  // namespace
}  // namespace app::testing
