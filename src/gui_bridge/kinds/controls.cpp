/*
 * Defines the member tables and factories for buttons, labels, check boxes and one-line edits.
 * Each table is an ordered array of Member entries. An entry's position is the member number that
 * MemberIndex stores and Dispatch looks up, so order decides which entry runs first for a given
 * name. The span accessors expose the static arrays, and each factory returns a new parentless
 * widget for the registrator to adopt.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "gui_bridge/kinds/kind_tables.h"
#include "gui_bridge/kinds/shared_members.h"

// Buttons, labels, check boxes and one-line edits: their members are the shared ones, the check
// box's state apart.
namespace gui_bridge {
namespace {

// Returns nothing when the component is not a check box.
void GetChecked(const MemberCall& call) {
  if (auto* box = call.As<QCheckBox>()) call.Return(box->isChecked());
}

void SetChecked(const MemberCall& call) {
  // Argument 1 is the first script argument after the function name.
  if (auto* box = call.As<QCheckBox>()) box->setChecked(call.Bool(1));
}

// clang-format off
constexpr Member kButtonMembers[] = {
    shared::kCursor,
    shared::kCreate,
    shared::kFree,
    shared::kRefresh,
    shared::kParent,
    shared::kAlign,
    shared::kOnclick,
    shared::kGleft,
    shared::kGtop,
    shared::kGwidth,
    shared::kGheight,
    shared::kHandle,
    shared::kSleft,
    shared::kPos,
    shared::kStop,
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

// clang-format off
constexpr Member kLabelMembers[] = {
    shared::kCursor,
    shared::kCreate,
    shared::kFree,
    shared::kRefresh,
    shared::kParent,
    shared::kOnclick,
    shared::kAlign,
    shared::kGleft,
    shared::kGtop,
    shared::kSurfaceHandle,
    shared::kGwidth,
    shared::kGheight,
    shared::kSleft,
    shared::kPos,
    shared::kStop,
    shared::kSwidth,
    shared::kSheight,
    shared::kGcaption,
    shared::kScaption,
    shared::kGvisible,
    shared::kSvisible,
    {".swordwrap", "bool value", "none;Sets word wrap property of object.", shared::SetWordWrap},
    shared::kSautosize,
    shared::kScolor,
    {".font.scolor", "int value", "none;Sets color of font of object.", shared::SetFontColor},
    {".font.ssize", "int value", "none;Sets size of font of object.", shared::SetFontSize},
    {".font.sname", "string value", "none;Sets name of font of object.", shared::SetFontName},
    shared::kGenabled,
    shared::kSenabled,
};
// clang-format on

// clang-format off
constexpr Member kCheckboxMembers[] = {
    shared::kCursor,
    shared::kCreate,
    shared::kFree,
    shared::kRefresh,
    shared::kParent,
    shared::kAlign,
    shared::kOnclick,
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
    shared::kGcaption,
    shared::kScaption,
    shared::kGvisible,
    shared::kSvisible,
    {".gchecked", "", "bool;Returns if object is checked or not.", GetChecked},
    {".schecked", "bool value", "none;Sets if object is checked or not.", SetChecked},
    shared::kSwordwrap,
    shared::kScolor,
    shared::kFontScolor,
    shared::kFontSsize,
    shared::kFontSname,
    shared::kGenabled,
    shared::kSenabled,
};
// clang-format on

// clang-format off
constexpr Member kEditMembers[] = {
    shared::kCursor,
    shared::kCreate,
    shared::kFree,
    shared::kRefresh,
    shared::kParent,
    shared::kAlign,
    shared::kOnclick,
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
    shared::kGvisible,
    shared::kSvisible,
    shared::kSautosize,
    shared::kScolor,
    shared::kFontScolor,
    shared::kFontSsize,
    shared::kFontSname,
    shared::kGenabled,
    shared::kSenabled,
};
// clang-format on

}  // namespace

// The spans refer to static arrays and so stay valid for the whole program.
std::span<const Member> ButtonMembers() {
  return kButtonMembers;
}
std::span<const Member> LabelMembers() {
  return kLabelMembers;
}
std::span<const Member> CheckboxMembers() {
  return kCheckboxMembers;
}
std::span<const Member> EditMembers() {
  return kEditMembers;
}

// Each widget starts without a parent; .parent places it, and Adopt marks it to show once it is
// parented.
QObject* NewButton() {
  return new QPushButton;
}
QObject* NewLabel() {
  return new QLabel;
}
QObject* NewCheckbox() {
  return new QCheckBox;
}
QObject* NewEdit() {
  return new QLineEdit;
}

}  // namespace gui_bridge
