// The main window's menu and shortcuts, and how it follows the catalogue's history.
#include "app/app_state.h"
#include "app/commands/catalogue_commands.h"
#include "app/windows/main_window/main_window.h"

#include <QAction>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QUndoStack>

namespace app {
namespace {

// An action with no menu entry: added to the window, its keys work while the window has focus, and
// its object name lets findChild find it, as ShowMode does for Load and Save.
QAction* Shortcut(QWidget& window, const char* name, const QKeySequence& keys) {
  auto* action = new QAction(QLatin1String(name), &window);
  action->setObjectName(QLatin1String(name));
  action->setShortcut(keys);
  window.addAction(action);
  return action;
}

}  // namespace

void TForm1::BuildActions() {
  QUndoStack& stack = commands_.History().Stack();
  auto* menuBar = new QMenuBar(this);
  menuBar->setObjectName(QStringLiteral("MenuBar"));
  QMenu* edit = menuBar->addMenu(QStringLiteral("&Edit"));
  QAction* undo = edit->addAction(QStringLiteral("Undo"), this, &TForm1::Undo);
  QAction* redo = edit->addAction(QStringLiteral("Redo"), this, &TForm1::Redo);
  undo->setObjectName(QStringLiteral("Undo"));
  redo->setObjectName(QStringLiteral("Redo"));
  undo->setShortcut(QKeySequence::Undo);
  redo->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
  // Both start disabled because the stack signals only changes; a stack that never changes would
  // otherwise leave them enabled.
  undo->setEnabled(false);
  redo->setEnabled(false);
  connect(&stack, &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
  connect(&stack, &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
  connect(&stack, &QUndoStack::undoTextChanged, undo, [undo](const QString& text) {
    // The text follows the command on top: a command named "Delete" gives "Undo Delete"; no
    // command gives plain "Undo".
    undo->setText(text.isEmpty() ? QStringLiteral("Undo") : "Undo " + text);
  });
  connect(&stack, &QUndoStack::redoTextChanged, redo, [redo](const QString& text) {
    redo->setText(text.isEmpty() ? QStringLiteral("Redo") : "Redo " + text);
  });
  menuBar_ = menuBar;
  layout()->setMenuBar(menuBar);

  connect(Shortcut(*this, "Help", Qt::Key_F1), &QAction::triggered, this, &TForm1::helpRequested);
  connect(Shortcut(*this, "Find", QKeySequence::Find), &QAction::triggered, this, [this] {
    Edit4->setFocus(Qt::ShortcutFocusReason);
    Edit4->selectAll();
  });
  connect(Shortcut(*this, "Quit", QKeySequence(Qt::CTRL | Qt::Key_Q)), &QAction::triggered, this,
          &QWidget::close);
  connect(Shortcut(*this, "Load", QKeySequence::Open), &QAction::triggered, this, &TForm1::Button13Click);
  connect(Shortcut(*this, "Save", QKeySequence::Save), &QAction::triggered, this, &TForm1::Button14Click);

  CatalogueHistory& history = commands_.History();
  // A renumbering shifts what the window holds by record number; a whole replacement drops the
  // result rows, which no longer match the records, and marks them renumbered.
  history.renumbered = [this](int number, int shift) { FollowRenumbering(number, shift); };
  history.replaced = [this] {
    rows_.clear();
    resultsRenumbered_ = true;
  };
  // Every undo, redo or new command refreshes the view, and reaching or leaving the saved state
  // refreshes the file state.
  connect(&stack, &QUndoStack::indexChanged, this, &TForm1::ShowChange);
  connect(&stack, &QUndoStack::cleanChanged, this, &TForm1::ShowFileState);
}

}  // namespace app
