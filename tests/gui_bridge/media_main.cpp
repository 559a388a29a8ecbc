// The media player's tests need a sound server before Qt's audio starts: one that runs, or one
// of their own with a null output.
#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>

#include "sound_server.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  gui_bridge::testing::SoundServer sound;
  if (!sound.Ready()) {
    std::fprintf(stderr, "no sound server: start one or install pulseaudio (scripts/install-deps.sh)\n");
    return 1;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
