#pragma once

#include <X11/Xlib.h>

#include <string>
#include <vector>

#include "desktop/desktop.h"
#include "desktop/x11/connection.h"

namespace desktop {

// Device contexts as scripts know them: a drawable with a graphics context (black pen, white
// brush, black text on white) and a current point. A context lives as long as the connection;
// asking again for the same window gives the same one back with the point at (0, 0).
class XDrawing {
 public:
  explicit XDrawing(const XConnection& x) : x_(x) {}
  ~XDrawing();
  XDrawing(const XDrawing&) = delete;
  XDrawing& operator=(const XDrawing&) = delete;

  // 0 for the whole screen; 0 is returned for a window that is not one.
  DeviceContext Get(WindowId window);
  void Text(DeviceContext dc, int x, int y, const std::string& text);
  void MoveTo(DeviceContext dc, int x, int y);
  // The end point is not drawn; it becomes the current point.
  void LineTo(DeviceContext dc, int x, int y);
  // Inscribed in the rectangle whose right and bottom edges lie outside it.
  void Ellipse(DeviceContext dc, int left, int top, int right, int bottom);
  void Blit(DeviceContext targetDc, int x, int y, int width, int height, DeviceContext sourceDc, int sourceX,
            int sourceY, RasterOp op);

 private:
  struct Context {
    ::Drawable drawable;
    ::GC gc;
    int x = 0;
    int y = 0;
  };
  Context* Find(DeviceContext dc);
  void Fill(Context& target, int x, int y, int width, int height, int function, unsigned long pixel);

  const XConnection& x_;
  std::vector<Context> contexts_;
};

}  // namespace desktop
