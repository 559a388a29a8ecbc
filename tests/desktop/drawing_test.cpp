#include <gtest/gtest.h>

#include <X11/Xutil.h>

#include "desktop/system_desktop.h"
#include "x_session.h"

namespace {

using desktop::RasterOp;
using desktop_test::XServer;

constexpr unsigned long kBlack = 0x000000;
constexpr unsigned long kWhite = 0xFFFFFF;

class DrawingTest : public ::testing::Test {
 protected:
  DrawingTest() {
    window = server.OpenWindow("Canvas", "LumaCanvas", 0, 0, 200, 120);
    dc = desktop.GetDC(server.LastWindow());
  }

  // The pixels of a row of the window, as the server holds them.
  std::vector<unsigned long> Row(int x, int y, int width) {
    XImage* image = XGetImage(x_.display(), server.LastWindow(), x, y, static_cast<unsigned>(width), 1,
                              AllPlanes, ZPixmap);
    std::vector<unsigned long> pixels;
    for (int i = 0; i < width; ++i) pixels.push_back(XGetPixel(image, i, 0) & 0xFFFFFF);
    XDestroyImage(image);
    return pixels;
  }
  unsigned long Pixel(int x, int y) { return Row(x, y, 1)[0]; }

  XServer server;
  desktop::SystemDesktop desktop{server.display()};
  desktop::XConnection x_{server.display()};
  std::unique_ptr<desktop_test::Child> window;
  desktop::DeviceContext dc = 0;
};

TEST_F(DrawingTest, ALineLeavesOutItsEndPointWhichBecomesTheCurrentPoint) {
  ASSERT_NE(dc, 0);
  desktop.MoveTo(dc, 10, 10);
  desktop.LineTo(dc, 20, 10);
  desktop.LineTo(dc, 20, 15);
  EXPECT_EQ(Row(9, 10, 13), (std::vector{kWhite, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack,
                                         kBlack, kBlack, kBlack, kBlack, kWhite}));
  EXPECT_EQ(Pixel(20, 14), kBlack);
  EXPECT_EQ(Pixel(20, 15), kWhite);
}

TEST_F(DrawingTest, RasterOperationsCombineSourceAndDestination) {
  // Source row: black black white white. Each destination row: black white black white.
  desktop.BitBlt(dc, 0, 0, 2, 1, dc, 0, 0, RasterOp::kBlack);
  struct Case {
    RasterOp op;
    std::vector<unsigned long> expected;
  };
  const Case cases[] = {
      {RasterOp::kCopy, {kBlack, kBlack, kWhite, kWhite}},
      {RasterOp::kXor, {kBlack, kWhite, kWhite, kBlack}},
      {RasterOp::kInvertDestination, {kWhite, kBlack, kWhite, kBlack}},
      {RasterOp::kAndBrush, {kBlack, kBlack, kWhite, kWhite}},
      {RasterOp::kBlack, {kBlack, kBlack, kBlack, kBlack}},
      {RasterOp::kWhite, {kWhite, kWhite, kWhite, kWhite}},
  };
  int y = 10;
  for (const Case& c : cases) {
    desktop.BitBlt(dc, 0, y, 1, 1, dc, 0, 0, RasterOp::kBlack);
    desktop.BitBlt(dc, 2, y, 1, 1, dc, 0, 0, RasterOp::kBlack);
    desktop.BitBlt(dc, 0, y, 4, 1, dc, 0, 0, c.op);
    EXPECT_EQ(Row(0, y, 4), c.expected) << "operation " << static_cast<int>(c.op);
    y += 2;
  }
}

TEST_F(DrawingTest, EllipseHasAPenOutlineAndABrushFillInsideItsRectangle) {
  desktop.BitBlt(dc, 20, 15, 20, 10, dc, 0, 0, RasterOp::kBlack);
  desktop.Ellipse(dc, 10, 10, 51, 31);
  EXPECT_EQ(Row(9, 20, 3), (std::vector{kWhite, kBlack, kWhite})) << "outline at the left edge, fill inside";
  EXPECT_EQ(Pixel(30, 20), kWhite) << "the brush covers what was there";
  EXPECT_EQ(Row(49, 20, 3), (std::vector{kWhite, kBlack, kWhite})) << "the right edge lies outside";
  EXPECT_EQ(Pixel(30, 10), kBlack);
  EXPECT_EQ(Pixel(30, 30), kBlack);
  EXPECT_EQ(Pixel(30, 31), kWhite);
}

TEST_F(DrawingTest, TextIsDrawnBlackOnWhiteBelowAndRightOfItsPoint) {
  desktop.BitBlt(dc, 0, 0, 200, 120, dc, 0, 0, RasterOp::kBlack);
  desktop.TextOut(dc, 20, 30, "Hi");
  EXPECT_EQ(Pixel(19, 35), kBlack);
  EXPECT_EQ(Pixel(21, 30), kWhite) << "the text cell's background";
  bool ink = false;
  for (int y = 30; y < 45; ++y) {
    for (unsigned long pixel : Row(20, y, 12)) ink = ink || pixel == kBlack;
  }
  EXPECT_TRUE(ink);
  EXPECT_EQ(Pixel(21, 29), kBlack) << "nothing above the point";
}

TEST_F(DrawingTest, TheScreenContextDrawsOverWindows) {
  const desktop::DeviceContext screen = desktop.GetDC(0);
  ASSERT_NE(screen, 0);
  EXPECT_NE(screen, dc);
  desktop.MoveTo(screen, 0, 50);
  desktop.LineTo(screen, 300, 50);
  EXPECT_EQ(Pixel(100, 50), kBlack);
  EXPECT_EQ(desktop.GetDC(0xFFFFFF), 0) << "not a window";
}

}  // namespace
