/*
 * Declares the routines behind the members that several kinds of control share, and pairs each
 * routine with a constexpr Member row. A row gives the member's script name and its parameters as
 * comma-separated "type name" pairs. It also gives a Doc text whose part before the ';' is the
 * returned type ("none" for nothing), the routine, and for a few rows a flag. Kinds list these
 * rows in their own member tables, so a change to one row reaches every kind that lists it. Event
 * rows use Bind with an event and a number in place of a routine declared here.
 */
#pragma once

#include "gui_bridge/core/events.h"
#include "gui_bridge/core/member.h"

class QWidget;

// The members that many kinds share, and their rows with the common Params and Doc texts. A kind
// whose Doc text differs writes its own row with the same routine.
namespace gui_bridge::shared {

// Each routine takes the whole call and reads its arguments by position, starting at 1, in the
// order the row's parameter string lists them.
void Create(const MemberCall& call);
void Free(const MemberCall& call);
void Refresh(const MemberCall& call);
void SetParent(const MemberCall& call);
void SetCursor(const MemberCall& call);
void SetAlign(const MemberCall& call);
void GetLeft(const MemberCall& call);
void GetTop(const MemberCall& call);
void GetWidth(const MemberCall& call);
void GetHeight(const MemberCall& call);
void SetLeft(const MemberCall& call);
void SetTop(const MemberCall& call);
void SetWidth(const MemberCall& call);
void SetHeight(const MemberCall& call);
void SetPosition(const MemberCall& call);
// GetHandle and GetSurfaceHandle both serve a row named ".handle", so the kind's table decides
// which of the two answers a script.
void GetHandle(const MemberCall& call);
// Labels and images draw on their parent's window, as graphic controls do; theirs is that one.
void GetSurfaceHandle(const MemberCall& call);
void GetVisible(const MemberCall& call);
void SetVisible(const MemberCall& call);
void GetEnabled(const MemberCall& call);
void SetEnabled(const MemberCall& call);
void GetCaption(const MemberCall& call);
void SetCaption(const MemberCall& call);
void GetText(const MemberCall& call);
void SetText(const MemberCall& call);
void SetColor(const MemberCall& call);
void SetFontColor(const MemberCall& call);
void SetFontSize(const MemberCall& call);
void SetFontName(const MemberCall& call);
void SetMaxLength(const MemberCall& call);
void SetBorderStyle(const MemberCall& call);
void SetAutoSize(const MemberCall& call);
void SetWordWrap(const MemberCall& call);
void GetMouseX(const MemberCall& call);
void GetMouseY(const MemberCall& call);

// Resizes a control whose size follows its content.
void FitContent(QWidget* widget);

// clang-format off
inline constexpr Member kCreate{".create", "", "none;Creates the object.", Create, kOnEmptySlot};
inline constexpr Member kFree{".free", "", "none;Releases the object.", Free};
inline constexpr Member kRefresh{".refresh", "", "none;Refreshes the object.", Refresh};
// The parent is named by the control's script name as a string, not by a handle.
inline constexpr Member kParent{".parent", "string controlname", "none;Sets parent control of object (there will be this object diplayed).", SetParent};
inline constexpr Member kCursor{".cursor", "int cursortype", "none;Sets a cursor type which is displayed when you cruising with mouse above object.", SetCursor, kEveryNamesake};
inline constexpr Member kAlign{".align", "int alignstyle", "none;Sets a align property of object to alignstyle.", SetAlign, kEveryNamesake};
inline constexpr Member kGleft{".gleft", "", "int;Returns last value of object left property.", GetLeft};
inline constexpr Member kGtop{".gtop", "", "int;Returns last value of object top property.", GetTop};
inline constexpr Member kGwidth{".gwidth", "", "int;Returns last value of object width property.", GetWidth};
inline constexpr Member kGheight{".gheight", "", "int;Returns last value of object height property.", GetHeight};
inline constexpr Member kSleft{".sleft", "int value", "none;Sets objects left property.", SetLeft};
inline constexpr Member kStop{".stop", "int value", "none;Sets objects top property.", SetTop};
inline constexpr Member kSwidth{".swidth", "int value", "none;Sets objects width property.", SetWidth};
inline constexpr Member kSheight{".sheight", "int value", "none;Sets objects height property.", SetHeight};
// The parameter string fixes the order a script must pass: left, top, width, height.
inline constexpr Member kPos{".pos", "int left,int top,int width,int height", "none;Sets object position.", SetPosition};
inline constexpr Member kHandle{".handle", "", "int;Returns object handle.", GetHandle};
// Same name, parameters and Doc text as kHandle; only the routine differs, so the two rows look
// alike to a script.
inline constexpr Member kSurfaceHandle{".handle", "", "int;Returns object handle.", GetSurfaceHandle};
inline constexpr Member kGvisible{".gvisible", "", "bool;Returns visible property of object.", GetVisible};
inline constexpr Member kSvisible{".svisible", "bool value", "none;Sets visible property of object.", SetVisible};
inline constexpr Member kGenabled{".genabled", "", "bool;Returns enabled property of object.", GetEnabled};
inline constexpr Member kSenabled{".senabled", "bool value", "none;Sets enabled property of object.", SetEnabled};
inline constexpr Member kGcaption{".gcaption", "", "string;Returns caption of object.", GetCaption};
inline constexpr Member kScaption{".scaption", "string value", "none;Sets caption of object.", SetCaption};
inline constexpr Member kGtext{".gtext", "", "string;Returns text value of object.", GetText};
inline constexpr Member kStext{".stext", "string value", "none;Sets text value of object.", SetText};
inline constexpr Member kScolor{".scolor", "int value", "none;Sets objects color property.", SetColor};
// The font rows carry a dotted name, so to a script each looks like a member of the object's font
// while staying a flat row here.
inline constexpr Member kFontScolor{".font.scolor", "int value", "none;Sets object font color property.", SetFontColor};
inline constexpr Member kFontSsize{".font.ssize", "int value", "none;Sets object font size property.", SetFontSize};
inline constexpr Member kFontSname{".font.sname", "string value", "none;Sets object font name property.", SetFontName};
inline constexpr Member kMaxlength{".maxlength", "int value", "none;Sets maximal amount of text in object.", SetMaxLength};
inline constexpr Member kBorderstyle{".borderstyle", "int value", "none;Sets objects border style property.", SetBorderStyle};
inline constexpr Member kSautosize{".sautosize", "bool value", "none;Sets autosize property of object.", SetAutoSize};
inline constexpr Member kSwordwrap{".swordwrap", "bool value", "none;Sets if object has word wrapping turned on or not.", SetWordWrap};
// The Bind number differs between rows (1 for click, 2 for change and mouse move, 3 for right
// click), so a kind that copies an event row must keep the event and number together.
inline constexpr Member kOnclick{".onclick", "function value", "none;Registers whats the matter after left clicking on object.", Bind<Event::kClick, 1>};
inline constexpr Member kOnchange{".onchange", "function value", "none;Registers what happends when object is changed.", Bind<Event::kChange, 2>};
inline constexpr Member kOnmousemove{".onmousemove", "function value", "none;Registers whats the matter after moving mouse on object.", Bind<Event::kMouseMove, 2>};
inline constexpr Member kOnrclick{".onrclick", "function value", "none;Registers whats the matter after right clicking on object.", Bind<Event::kRightClick, 3>};
inline constexpr Member kGetmx{".getmx", "", "int;Returns last mouse X position upon the object.", GetMouseX};
inline constexpr Member kGetmy{".getmy", "", "int;Returns last mouse Y position upon the object.", GetMouseY};
// clang-format on

}  // namespace gui_bridge::shared
