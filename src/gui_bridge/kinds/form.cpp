/*
 * Builds top-level script windows and their members. Window-flag changes go through ChangeFlags so
 * a shown form stays shown. The int-coded members switch on the first argument; any value outside
 * their cases leaves the form unchanged. .center and .windowstate act at once, while the flag
 * setters may re-show the window.
 */
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "gui_bridge/kinds/kind_tables.h"
#include "gui_bridge/kinds/shared_members.h"

// Forms: top-level windows. A form with a parent becomes a window inside it.
namespace gui_bridge {
namespace {

// Changing a window's flags hides it; a shown form stays shown.
void ChangeFlags(QWidget* form, Qt::WindowFlags set, Qt::WindowFlags clear) {
  const bool visible = form->isVisible();
  // Only the requested bits change; for example, `clear` without `set` removes a hint and keeps
  // the rest.
  form->setWindowFlags((form->windowFlags() & ~clear) | set);
  if (visible) form->show();
}

void Hide(const MemberCall& call) {
  call.Widget()->hide();
}

void Show(const MemberCall& call) {
  call.Widget()->show();
}

void Close(const MemberCall& call) {
  call.Widget()->close();
}

// Centers on the primary screen's full size in two moves, first x and then y. For a 1920x1080
// screen and a 400x300 form: x = 960 - 200 = 760 and y = 540 - 150 = 390.
void Center(const MemberCall& call) {
  QWidget* form = call.Widget();
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a screen the form stays where it is.
  if (!screen) return;
  const QSize size = screen->size();
  form->move(size.width() / 2 - form->width() / 2, form->y());
  form->move(form->x(), size.height() / 2 - form->height() / 2);
}

void SetBorderIcons(const MemberCall& call) {
  // Every box hint is cleared first, so each case fully decides which title-bar buttons appear.
  constexpr Qt::WindowFlags kBoxes = Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                                     Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint;
  switch (call.Int(1)) {
    case 1:
      ChangeFlags(call.Widget(),
                  Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint, kBoxes);
      break;
    case 2:
      // Case 2 differs from case 1 by having no maximize button.
      ChangeFlags(call.Widget(),
                  Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                      Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint,
                  kBoxes);
      break;
    default:
      break;
  }
}

void SetWindowState(const MemberCall& call) {
  // setWindowState replaces the whole state: 1 maximizes, 2 minimizes, and 3 returns to normal.
  switch (call.Int(1)) {
    case 1:
      call.Widget()->setWindowState(Qt::WindowMaximized);
      break;
    case 2:
      call.Widget()->setWindowState(Qt::WindowMinimized);
      break;
    case 3:
      call.Widget()->setWindowState(Qt::WindowNoState);
      break;
    default:
      break;
  }
}

void SetFormBorderStyle(const MemberCall& call) {
  QWidget* form = call.Widget();
  switch (call.Int(1)) {
    case 1:
      // Case 1 lifts any size limit that case 2 set and restores the frame.
      form->setMinimumSize(0, 0);
      form->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
      ChangeFlags(form, {}, Qt::FramelessWindowHint);
      break;
    case 2:
      // Case 2 fixes the form at its present size.
      form->setFixedSize(form->size());
      ChangeFlags(form, {}, Qt::FramelessWindowHint);
      break;
    case 3:
      // Case 3 removes the frame and leaves size limits as they are.
      ChangeFlags(form, Qt::FramelessWindowHint, {});
      break;
    default:
      break;
  }
}

void SetFormStyle(const MemberCall& call) {
  switch (call.Int(1)) {
    case 1:
      // 1 keeps the form above other windows and 2 undoes it.
      ChangeFlags(call.Widget(), Qt::WindowStaysOnTopHint, {});
      break;
    case 2:
      ChangeFlags(call.Widget(), {}, Qt::WindowStaysOnTopHint);
      break;
    default:
      break;
  }
}

// clang-format off
constexpr Member kFormMembers[] = {
    {".parent", "string controlname", "none;Sets parent control of object (there will be this object diplayed), in case of form it is not necessary to specify a parent control - then as a form parent control screen is setuped.", shared::SetParent},
    shared::kCursor,
    shared::kAlign,
    shared::kCreate,
    shared::kFree,
    {".hide", "", "none;Hides form.", Hide},
    {".show", "", "none;Shows form.", Show},
    {".close", "", "none;Closes form.", Close},
    shared::kRefresh,
    shared::kOnclick,
    shared::kOnrclick,
    shared::kOnmousemove,
    shared::kGetmy,
    shared::kGetmx,
    shared::kGleft,
    shared::kGtop,
    shared::kPos,
    shared::kGwidth,
    shared::kGheight,
    shared::kHandle,
    {".center", "", "none;Centers form to the center of screen.", Center},
    {".bordericons", "int value", "none;Sets objects border icons property.", SetBorderIcons},
    {".windowstate", "int value", "none;Sets objects window state property.", SetWindowState},
    {".borderstyle", "int value", "none;Sets objects border style property.", SetFormBorderStyle},
    {".formstyle", "int value", "none;Sets objects form style property.", SetFormStyle},
    shared::kSleft,
    shared::kStop,
    shared::kScolor,
    shared::kSwidth,
    shared::kSheight,
    shared::kGcaption,
    shared::kScaption,
    shared::kGvisible,
    shared::kSvisible,
    shared::kGenabled,
    shared::kSenabled,
};
// clang-format on

}  // namespace

std::span<const Member> FormMembers() {
  return kFormMembers;
}

// Parentless with Qt::Window, so it starts as its own top-level window.
QObject* NewForm() {
  return new QWidget(nullptr, Qt::Window);
}

}  // namespace gui_bridge
