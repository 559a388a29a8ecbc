#include "desktop/x11/drawing.h"

#include <algorithm>
#include <utility>

#include "desktop/x11/latin1.h"

namespace desktop {

XDrawing::~XDrawing() {
  for (const Context& context : contexts_) XFreeGC(x_.display(), context.gc);
}

DeviceContext XDrawing::Get(WindowId window) {
  const ::Drawable drawable = window == 0 ? x_.root() : window;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(x_.display(), drawable, &attributes)) return 0;
  for (std::size_t i = 0; i < contexts_.size(); ++i) {
    if (contexts_[i].drawable != drawable) continue;
    contexts_[i].x = contexts_[i].y = 0;
    return static_cast<DeviceContext>(i + 1);
  }
  const int screen = DefaultScreen(x_.display());
  XGCValues values{};
  values.foreground = BlackPixel(x_.display(), screen);
  values.background = WhitePixel(x_.display(), screen);
  values.cap_style = CapNotLast;
  values.graphics_exposures = False;
  // Like a device context, drawing is not clipped by the window's children.
  values.subwindow_mode = IncludeInferiors;
  const ::GC gc =
      XCreateGC(x_.display(), drawable,
                GCForeground | GCBackground | GCCapStyle | GCGraphicsExposures | GCSubwindowMode, &values);
  contexts_.push_back({drawable, gc});
  return static_cast<DeviceContext>(contexts_.size());
}

XDrawing::Context* XDrawing::Find(DeviceContext dc) {
  if (dc < 1 || static_cast<std::size_t>(dc) > contexts_.size()) return nullptr;
  return &contexts_[static_cast<std::size_t>(dc) - 1];
}

void XDrawing::Text(DeviceContext dc, int x, int y, const std::string& text) {
  Context* context = Find(dc);
  if (!context || text.empty()) return;
  // Scripts place a text by its top left, where X draws from the baseline.
  int ascent = 0;
  if (XFontStruct* font = XQueryFont(x_.display(), XGContextFromGC(context->gc))) {
    ascent = font->ascent;
    XFreeFontInfo(nullptr, font, 0);
  }
  const std::string latin = Latin1FromUtf8(text);
  XDrawImageString(x_.display(), context->drawable, context->gc, x, y + ascent, latin.data(),
                   static_cast<int>(latin.size()));
  x_.Sync();
}

void XDrawing::MoveTo(DeviceContext dc, int x, int y) {
  if (Context* context = Find(dc)) {
    context->x = x;
    context->y = y;
  }
}

void XDrawing::LineTo(DeviceContext dc, int x, int y) {
  Context* context = Find(dc);
  if (!context) return;
  // A thin line with CapNotLast leaves out its last point.
  XDrawLine(x_.display(), context->drawable, context->gc, context->x, context->y, x, y);
  context->x = x;
  context->y = y;
  x_.Sync();
}

void XDrawing::Ellipse(DeviceContext dc, int left, int top, int right, int bottom) {
  Context* context = Find(dc);
  if (!context) return;
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  const unsigned width = static_cast<unsigned>(std::max(0, right - left - 1));
  const unsigned height = static_cast<unsigned>(std::max(0, bottom - top - 1));
  const int screen = DefaultScreen(x_.display());
  XSetForeground(x_.display(), context->gc, WhitePixel(x_.display(), screen));
  XFillArc(x_.display(), context->drawable, context->gc, left, top, width, height, 0, 360 * 64);
  XSetForeground(x_.display(), context->gc, BlackPixel(x_.display(), screen));
  XDrawArc(x_.display(), context->drawable, context->gc, left, top, width, height, 0, 360 * 64);
  x_.Sync();
}

void XDrawing::Fill(Context& target, int x, int y, int width, int height, int function, unsigned long pixel) {
  XSetFunction(x_.display(), target.gc, function);
  XSetForeground(x_.display(), target.gc, pixel);
  XFillRectangle(x_.display(), target.drawable, target.gc, x, y, static_cast<unsigned>(width),
                 static_cast<unsigned>(height));
  XSetFunction(x_.display(), target.gc, GXcopy);
  XSetForeground(x_.display(), target.gc, BlackPixel(x_.display(), DefaultScreen(x_.display())));
}

void XDrawing::Blit(DeviceContext targetDc, int x, int y, int width, int height, DeviceContext sourceDc,
                    int sourceX, int sourceY, RasterOp op) {
  Context* target = Find(targetDc);
  if (!target || width <= 0 || height <= 0) return;
  const unsigned long brush = WhitePixel(x_.display(), DefaultScreen(x_.display()));
  switch (op) {
    case RasterOp::kInvertDestination:
      Fill(*target, x, y, width, height, GXinvert, brush);
      break;
    case RasterOp::kBlack:
      Fill(*target, x, y, width, height, GXclear, brush);
      break;
    case RasterOp::kWhite:
      Fill(*target, x, y, width, height, GXset, brush);
      break;
    case RasterOp::kCopy:
    case RasterOp::kXor:
    case RasterOp::kAndBrush: {
      const Context* source = Find(sourceDc);
      if (!source) return;
      XSetFunction(x_.display(), target->gc, op == RasterOp::kXor ? GXxor : GXcopy);
      XCopyArea(x_.display(), source->drawable, target->drawable, target->gc, sourceX, sourceY,
                static_cast<unsigned>(width), static_cast<unsigned>(height), x, y);
      XSetFunction(x_.display(), target->gc, GXcopy);
      // The source, now in place, combined with the brush.
      if (op == RasterOp::kAndBrush) Fill(*target, x, y, width, height, GXand, brush);
      break;
    }
  }
  x_.Sync();
}

}  // namespace desktop
