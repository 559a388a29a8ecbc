/*
 * Checks the geometry helpers of window placement on fixed screen rectangles, without widgets:
 * where a tool window goes beside its owner, how the main window is centred, and how a saved frame
 * is brought back onto the screen. Each case gives its input rectangles and the exact rectangle
 * expected.
 */
#include "app/ui/window_placement.h"

#include <gtest/gtest.h>

namespace app {
namespace {

// owner is the main window's frame, size the tool window's size, and area the screen's available
// geometry.
struct PlaceCase {
  const char* label;
  QRect owner;
  QSize size;
  QRect area;
  QRect expected;
};
void PrintTo(const PlaceCase& c, std::ostream* out) {
  *out << c.label;
}

class ToolWindowPlace : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(ToolWindowPlace, BesideWhereThereIsRoomElseCentredOverAndAlwaysOnScreen) {
  EXPECT_EQ(BesideOrOver(GetParam().owner, GetParam().size, GetParam().area), GetParam().expected);
}

const QRect k1280(0, 0, 1280, 1024);
const QRect k1024(0, 0, 1024, 768);

// right: the owner ends at 900 and 900+300 fits in 1280, so the tool goes there at the owner's
// top. left: 1200+300 overflows, so x is 400-300=100. right_moved_up: 700+400 passes 1024, so y
// becomes 624. Centred cases: (1024-320)/2=352 and (768-330)/2=219; 29+(1222-320)/2=480 and
// 69+555/2 rounds down to 346; -900+(1900-320)/2=-110 is moved to 0.
INSTANTIATE_TEST_SUITE_P(
    Screens, ToolWindowPlace,
    ::testing::Values(
        PlaceCase{"right", {100, 80, 800, 600}, {300, 400}, k1280, {900, 80, 300, 400}},
        PlaceCase{"left", {400, 80, 800, 600}, {300, 400}, k1280, {100, 80, 300, 400}},
        PlaceCase{"right_moved_up", {100, 700, 800, 300}, {300, 400}, k1280, {900, 624, 300, 400}},
        PlaceCase{"over_full_screen", {0, 0, 1024, 768}, {320, 330}, k1024, {352, 219, 320, 330}},
        PlaceCase{"over_wide_window", {29, 69, 1222, 885}, {320, 330}, k1280, {480, 346, 320, 330}},
        PlaceCase{"over_kept_inside", {-900, 100, 1900, 500}, {320, 330}, k1024, {0, 185, 320, 330}},
        PlaceCase{"larger_than_screen", {0, 0, 1024, 768}, {1100, 900}, k1024, {0, 0, 1024, 768}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(MainWindowPlace, CentredOnTheScreenAndNoLargerThanIt) {
  // (1280-1082)/2=99 and (1024-885)/2=69.5, rounded down to 69. A size larger than the area, as in
  // the second case, becomes the area itself.
  EXPECT_EQ(CentredIn(QRect(0, 0, 1280, 1024), {1082, 885}), QRect(99, 69, 1082, 885));
  EXPECT_EQ(CentredIn(QRect(1280, 24, 1024, 744), {1222, 885}), QRect(1280, 24, 1024, 744));
  EXPECT_EQ(CentredIn(QRect(0, 0, 1024, 768), {801, 601}), QRect(111, 83, 801, 601));
}

struct RestoreCase {
  const char* label;
  QRect saved;
  QRect area;
  QRect expected;
};
void PrintTo(const RestoreCase& c, std::ostream* out) {
  *out << c.label;
}

class SavedFrame : public ::testing::TestWithParam<RestoreCase> {};

TEST_P(SavedFrame, ComesBackWholeAndInsideTheScreen) {
  EXPECT_EQ(RestoredFrame(GetParam().saved, GetParam().area), GetParam().expected);
}

// A monitor to the left of the primary one, at negative x, and a screen below a 24-pixel panel.
const QRect kLeftMonitor(-1280, 0, 1280, 1024);
const QRect kBelowPanel(0, 24, 1024, 744);

// A frame past the right edge is pulled back to 1024-800=224, and one partly below gets
// y=768-600=168. A far-away frame is clamped to x=-1280 and y=1024-200=824. A frame already
// inside, even at negative x, is kept.
INSTANTIATE_TEST_SUITE_P(
    Screens, SavedFrame,
    ::testing::Values(
        RestoreCase{"inside", {40, 30, 800, 600}, k1024, {40, 30, 800, 600}},
        RestoreCase{"on_a_missing_right_monitor", {1500, 100, 800, 600}, k1024, {224, 100, 800, 600}},
        RestoreCase{"on_a_missing_left_monitor", {-1200, 50, 800, 600}, k1024, {0, 50, 800, 600}},
        RestoreCase{"partly_below", {100, 500, 800, 600}, k1024, {100, 168, 800, 600}},
        RestoreCase{"under_the_panel", {100, 0, 800, 600}, kBelowPanel, {100, 24, 800, 600}},
        RestoreCase{"larger_than_the_screen", {-10, -10, 1920, 1080}, k1024, {0, 0, 1024, 768}},
        RestoreCase{
            "negative_on_a_left_monitor", {-1000, 200, 600, 400}, kLeftMonitor, {-1000, 200, 600, 400}},
        RestoreCase{"far_away", {-99999, 99999, 300, 200}, kLeftMonitor, {-1280, 824, 300, 200}}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace app
