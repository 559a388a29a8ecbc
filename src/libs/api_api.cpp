/*
 * Binds the api_api script functions to whichever desktop ApiDesktop returns at the moment of each
 * call. Handlers read arguments through LibraryCall and turn the script's integer constants into
 * desktop enums. They hand window ids back as integers through HandleValue and write results with
 * ResultInt, ResultBool or ResultString. A constant with no counterpart makes the call do nothing,
 * except for raster operations, which fall back to copying. RegisterApiApi hands the whole table
 * to the caller under the library name.
 */
#include "libs/api_desktop.h"
#include "libs/api_parts.h"

namespace libs {
namespace {

using desktop::Rect;

constexpr char kLibrary[] = "api_api";
// Window titles returned by getwindowtext pass through CutText with this limit of 4094.
constexpr std::size_t kWindowTextLimit = 4094;

desktop::Desktop& D() {
  return ApiDesktop();
}

// The sw constants: 1 minimized, 2 maximized, 3 hidden, 4 normal.
std::optional<desktop::ShowState> ShowStateOfConstant(std::int32_t how) {
  // Any value outside 1 to 4, 0 included, yields no state, and WinExec then starts nothing.
  switch (how) {
    case 1:
      return desktop::ShowState::kMinimized;
    case 2:
      return desktop::ShowState::kMaximized;
    case 3:
      return desktop::ShowState::kHidden;
    case 4:
      return desktop::ShowState::kNormal;
    default:
      return std::nullopt;
  }
}

// The hwnd constants: 1 bottom, 2 out of the topmost group, 3 top, 4 into it.
std::optional<desktop::StackOrder> StackOrderOfConstant(std::int32_t value) {
  // The range check comes first because the table index is value - 1. For example, 3 picks
  // kOrders[2], which is kTop.
  if (value < 1 || value > 4) return std::nullopt;
  constexpr desktop::StackOrder kOrders[] = {desktop::StackOrder::kBottom, desktop::StackOrder::kNoTopmost,
                                             desktop::StackOrder::kTop, desktop::StackOrder::kTopmost};
  return kOrders[value - 1];
}

// The raster operation constants; every other value copies.
desktop::RasterOp RasterOpOfConstant(std::int32_t rop) {
  // The value 1 and every unlisted value, negative ones included, fall through to kCopy.
  switch (rop) {
    case 2:
      return desktop::RasterOp::kXor;
    case 3:
      return desktop::RasterOp::kInvertDestination;
    case 4:
      return desktop::RasterOp::kAndBrush;
    case 5:
      return desktop::RasterOp::kBlack;
    case 6:
      return desktop::RasterOp::kWhite;
    default:
      return desktop::RasterOp::kCopy;
  }
}

void SetButton(LibraryCall& c, bool down) {
  const std::int32_t button = c.Int(1);
  // Only 1, 2 and 3 are cast to a MouseButton. Any other button number is ignored and nothing is
  // pressed or released.
  if (button >= 1 && button <= 3) D().SetButton(static_cast<desktop::MouseButton>(button), down);
}

// Shared by the four getwindow* entries, each naming one Rect member through the pointer-to-member
// template argument. When WindowRect gives no rect, the result is 0.
template <int Rect::*Field>
void RectField(LibraryCall& c) {
  const std::optional<Rect> rect = D().WindowRect(WindowArgument(c, 1));
  ResultInt(c.result, rect ? (*rect).*Field : 0);
}

// The other edge and the other dimension stay as they are.
template <int Rect::*Field>
void SetRectField(LibraryCall& c) {
  const desktop::WindowId window = WindowArgument(c, 1);
  const std::int32_t value = c.Int(2);
  // The current rect is read first so that only one field changes. When there is no rect, nothing
  // is written. For example, setwindowwidth 300 on left 10, top 20, width 200 sets width 300 and
  // keeps left and top.
  std::optional<Rect> rect = D().WindowRect(window);
  if (!rect) return;
  (*rect).*Field = value;
  D().SetWindowRect(window, *rect);
}

void FindWindow(LibraryCall& c) {
  const std::string className = c.String(1);
  const std::string title = c.String(2);
  // Two empty texts would leave no criterion at all, so the call answers 0 without searching.
  if (className.empty() && title.empty()) {
    ResultInt(c.result, 0);
    return;
  }
  // Each empty text is passed as nullptr rather than as an empty string. The window found becomes
  // the script's integer through HandleValue.
  ResultInt(c.result, HandleValue(FindTopLevel(D(), className.empty() ? nullptr : &className,
                                               title.empty() ? nullptr : &title)));
}

void WinExec(LibraryCall& c) {
  const std::string commandLine = c.String(1);
  // The command line is read before the show constant, so the arguments are taken in order. An
  // unknown constant starts nothing.
  if (const auto state = ShowStateOfConstant(c.Int(2))) D().Start(commandLine, *state);
}

// Like SetWindowPos without SWP_NOMOVE, the window also goes to the top left corner.
void SetWindowOrder(LibraryCall& c) {
  const desktop::WindowId window = WindowArgument(c, 1);
  const auto order = StackOrderOfConstant(c.Int(2));
  if (!order) return;
  // The stacking change comes first. The rect is then rewritten with left and top at 0 and the old
  // width and height kept. An unknown order constant leaves the window untouched.
  D().SetWindowOrder(window, *order);
  if (std::optional<Rect> rect = D().WindowRect(window))
    D().SetWindowRect(window, {0, 0, rect->width, rect->height});
}

void BitBlt(LibraryCall& c) {
  // All nine arguments are read into locals in order before the call. The ninth is mapped by
  // RasterOpOfConstant, so an unknown one copies.
  const std::int32_t target = c.Int(1), x = c.Int(2), y = c.Int(3), width = c.Int(4), height = c.Int(5);
  const std::int32_t source = c.Int(6), sourceX = c.Int(7), sourceY = c.Int(8);
  D().BitBlt(target, x, y, width, height, source, sourceX, sourceY, RasterOpOfConstant(c.Int(9)));
}

// Each entry holds the script name, its parameter text, and a description whose part before ';'
// names the result type. The last part is the handler, either a lambda or a named function.
constexpr LibraryFunction kFunctions[] = {
    {"gettickcount", "",
     "int;The GetTickCount function retrieves the number of milliseconds that have elapsed since Windows was "
     "started.",
     [](LibraryCall& c) { ResultInt(c.result, HandleValue(D().TickCount())); }},
    {"keypress", "int value", "none;Simulates a keypress of selected ASCII code.",
     [](LibraryCall& c) { D().PressKey(c.Int(1) & 0xFF); }},
    {"setmousepos", "int x,int y", "none;Sets current mouse position into point [x,y].",
     [](LibraryCall& c) {
       // x is read in its own statement so that argument 1 is taken before argument 2, because C++
       // leaves the order of evaluation of function arguments unspecified.
       const std::int32_t x = c.Int(1);
       D().MovePointer(x, c.Int(2));
     }},
    {"mousedown", "int value", "none;Simulates mouse button pushing down.",
     [](LibraryCall& c) { SetButton(c, true); }},
    {"mouseup", "int value", "none;Simulates mouse button releasing.",
     [](LibraryCall& c) { SetButton(c, false); }},
    {"getmousex", "", "int;Returns current mouse x position.",
     [](LibraryCall& c) { ResultInt(c.result, D().PointerX()); }},
    {"getmousey", "", "int;Returns current mouse y position.",
     [](LibraryCall& c) { ResultInt(c.result, D().PointerY()); }},
    {"getwindowfrompoint", "int x,int y", "int;Returns handle of window at position [x,y].",
     [](LibraryCall& c) {
       // Arguments are read in the same fixed order as in setmousepos. The window found becomes
       // the script's integer through HandleValue.
       const std::int32_t x = c.Int(1);
       ResultInt(c.result, HandleValue(D().WindowAt(x, c.Int(2))));
     }},
    {"getforegroundwindow", "", "int;Returns a handle of foreground window.",
     [](LibraryCall& c) { ResultInt(c.result, HandleValue(D().ForegroundWindow())); }},
    {"getactivewindow", "", "int;Returns a handle of active window.",
     [](LibraryCall& c) { ResultInt(c.result, HandleValue(c.host().ActiveWindow())); }},
    {"findwindow", "string classname,string windowname",
     "int;Returns handle of window searched by parameters of classname or windowname (or both). If you want "
     "to "
     "search only by one criterium leave second blank.",
     FindWindow},
    {"winexec", "string filename,int how", "none;Executes a filename with showcode.", WinExec},
    {"shelltodoc", "string value", "none;Executes a filename (supported also assigned document execution).",
     [](LibraryCall& c) { c.host().OpenDocument(c.String(1)); }},
    {"getwindowtext", "int handle", "string;Returns a text of window with handle.",
     [](LibraryCall& c) {
       // The title passes through CutText with kWindowTextLimit before it is returned.
       ResultString(c.result, CutText(D().WindowTitle(WindowArgument(c, 1)), kWindowTextLimit));
     }},
    {"getwindowleft", "int handle", "int;Returns a left of window with handle.", RectField<&Rect::left>},
    {"getwindowtop", "int handle", "int;Returns a top of window with handle.", RectField<&Rect::top>},
    {"getwindowheight", "int handle", "int;Returns a height of window with handle.",
     RectField<&Rect::height>},
    {"getwindowwidth", "int handle", "int;Returns a width of window with handle.", RectField<&Rect::width>},
    {"setwindowleft", "int handle,int value", "none;Sets a left parameter of window with handle.",
     SetRectField<&Rect::left>},
    {"setwindowtop", "int handle,int value", "none;Sets a top parameter of window with handle.",
     SetRectField<&Rect::top>},
    {"setwindowwidth", "int handle,int value", "none;Sets a width parameter of window with handle.",
     SetRectField<&Rect::width>},
    {"setwindowheight", "int handle,int value", "none;Sets a height parameter of window with handle.",
     SetRectField<&Rect::height>},
    {"setwindowtext", "int handle,string value", "none;Sets a text parameter of window with handle.",
     [](LibraryCall& c) {
       // The window argument is read before the text, which keeps the argument order fixed.
       const desktop::WindowId window = WindowArgument(c, 1);
       D().SetWindowTitle(window, c.String(2));
     }},
    {"setwindoworder", "int handle,int value", "none;Sets a window order of window with handle.",
     SetWindowOrder},
    {"closehandle", "int handle", "none;Closes handle.",
     [](LibraryCall& c) { ResultBool(c.result, D().CloseProcess(c.Int(1))); }},
    {"closewindow", "int handle", "none;Closes window by window handle (hwnd).",
     [](LibraryCall& c) { ResultBool(c.result, D().MinimizeWindow(WindowArgument(c, 1))); }},
    {"getdc", "int handle", "none;Returns DC - device context form window handle (hwnd).",
     [](LibraryCall& c) { ResultInt(c.result, D().GetDC(WindowArgument(c, 1))); }},
    {"textout", "int dc,int x,int y,string text", "none;Paints text to desired DC.",
     [](LibraryCall& c) {
       // The three leading arguments are read into locals first, so the text is read last.
       const std::int32_t dc = c.Int(1), x = c.Int(2), y = c.Int(3);
       D().TextOut(dc, x, y, c.String(4));
     }},
    {"lineto", "int dc,int tox,int toy", "none;Paints a line to desired DC.",
     [](LibraryCall& c) {
       // x is read before y for the same argument-order reason as setmousepos.
       const std::int32_t dc = c.Int(1), x = c.Int(2);
       D().LineTo(dc, x, c.Int(3));
     }},
    {"moveto", "int dc,int tox,int toy", "none;Moves a painting cursor in desired DC.",
     [](LibraryCall& c) {
       // The argument order matches lineto, reading the device context, then x, then y.
       const std::int32_t dc = c.Int(1), x = c.Int(2);
       D().MoveTo(dc, x, c.Int(3));
     }},
    {"ellipse", "int dc,int x,int y,int x1,int y1", "none;Paints ellipse in desired DC.",
     [](LibraryCall& c) {
       // Four of the five arguments are read into locals, so the last c.Int runs after them.
       const std::int32_t dc = c.Int(1), x = c.Int(2), y = c.Int(3), x1 = c.Int(4);
       D().Ellipse(dc, x, y, x1, c.Int(5));
     }},
    {"bitblt", "int destdc,int x,int y,int w,int h,int srcdc,int srcx,int srcy,int rop",
     "none;Calls bitblt API function. Drawing function.", BitBlt},
};

}  // namespace

// Registers every entry of kFunctions with caller under the name api_api.
void RegisterApiApi(TStaticCaller& caller) {
  RegisterTable<kFunctions, kLibrary>(caller);
}

}  // namespace libs
