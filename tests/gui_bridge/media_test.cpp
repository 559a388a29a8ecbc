// The media player on a WAV file that the test writes, played to a real sound server.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVideoWidget>

#include <cmath>
#include <cstdint>

#include "bridge_fixture.h"
#include "gui_bridge/widgets/script_media_player.h"

namespace gui_bridge::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A mono 16-bit WAV file of `ms` milliseconds of a 440 Hz tone.
void WriteWav(const QString& path, int ms) {
  // The fmt chunk below describes PCM, one channel, 8000 samples a second, 16000 bytes a second,
  // 2-byte blocks and 16 bits. For 400 ms this gives 3200 samples, 6400 data bytes and a RIFF size
  // of 6436.
  constexpr std::uint32_t kRate = 8000;
  const std::uint32_t samples = kRate * static_cast<std::uint32_t>(ms) / 1000;
  QByteArray data;
  // Writes `value` as `bytes` little-endian bytes, lowest first.
  auto put = [&data](std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) data.append(static_cast<char>((value >> (8 * i)) & 255));
  };
  data.append("RIFF");
  put(36 + samples * 2, 4);
  data.append("WAVEfmt ");
  put(16, 4), put(1, 2), put(1, 2), put(kRate, 4), put(kRate * 2, 4), put(2, 2), put(16, 2);
  data.append("data");
  put(samples * 2, 4);
  for (std::uint32_t i = 0; i < samples; ++i) {
    // The tone has amplitude 8000. Converting through int16_t to uint16_t keeps the
    // two's-complement bits of negative samples for put.
    put(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 2 * M_PI * 440 / kRate))),
        2);
  }
  QFile file(path);
  // ASSERT in a void function returns early, so nothing is written if the open fails.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(data);
}

class Media : public BridgeTest {
 protected:
  // Every test starts with a 400 ms tone at `wav` and a script in which the notified handler
  // counts into main's `notes`. mp is created but not opened.
  Media() {
    wav = dir.filePath(QStringLiteral("tone.wav"));
    WriteWav(wav, 400);
    Start(
        "notified() { inc(notes); }\nmain()\n{\n  int notes = 0;\n  addform(\"f\");\n  "
        "addmediaplayer(\"mp\");\n"
        "  mp.parent(\"f\");\n  mp.onnotify(\"notified\");\n}");
  }
  int Notes() { return std::stoi(Value("notes")); }

  QTemporaryDir dir;
  QString wav;
};

TEST_F(Media, PlaysAWavFileToTheEndAndNotifies) {
  Run("mp.sfilename(\"" + wav.toStdString() + "\")");
  Run("mp.devicetype(dtwaveaudio)");
  Run("mp.open()");
  ASSERT_THAT(TakeErrors(), IsEmpty());
  // Open alone is expected to notify once; playing to the end gives the second notification.
  ASSERT_TRUE(WaitFor([&] { return Notes() == 1; })) << "open completes with a notification";
  Run("mp.play()");
  ASSERT_TRUE(WaitFor([&] { return Notes() == 2; }, 10000)) << "the end of the medium notifies";
  // The file lasts 400 ms, so at the end the position is expected to be at least 300.
  EXPECT_GE(std::stoi(Value("mp.gposition()")), 300) << "milliseconds";
  Run("mp.rewind()");
  EXPECT_EQ(Value("mp.gposition()"), "0");
  EXPECT_THAT(errors, IsEmpty());
}

TEST_F(Media, PauseTwicePausesThenResumes) {
  // Rewritten to 5 s, so playback is still running while pause is checked.
  WriteWav(wav, 5000);
  Run("mp.sfilename(\"" + wav.toStdString() + "\")");
  Run("mp.open()");
  Run("mp.play()");
  auto* player = Get<ScriptMediaPlayer>(Kind::kMediaplayer, "mp");
  // The play button is taken by indexing findChildren with kPlay.
  auto* play = player->findChildren<QToolButton*>()[ScriptMediaPlayer::kPlay];
  EXPECT_FALSE(play->isEnabled()) << "playing";
  Run("mp.pause()");
  EXPECT_TRUE(play->isEnabled()) << "paused";
  Run("mp.pause()");
  EXPECT_FALSE(play->isEnabled()) << "playing again";
  Run("mp.stop()");
  EXPECT_THAT(errors, IsEmpty());
}

TEST_F(Media, CommandsWithoutAnOpenDeviceReport505AndTheScriptGoesOn) {
  Run("mp.play()");
  Run("mp.sfilename(\"" + wav.toStdString() + "\")");
  Run("mp.devicetype(dtcdaudio)");
  Run("mp.open()");
  Run("mp.devicetype(dtwaveaudio)");
  Run("mp.sfilename(\"" + dir.filePath("missing.wav").toStdString() + "\")");
  Run("mp.open()");
  // Three reports of 505 are expected: play before any open, open with dtcdaudio, and open of a
  // missing file. The sfilename and devicetype calls report nothing.
  EXPECT_THAT(TakeErrors(), ElementsAre(505, 505, 505));
  EXPECT_EQ(Value("mp.gframes()"), "0") << "the script goes on";
}

TEST_F(Media, DisplayIsAFormOrAPanelElse507) {
  Run("addbutton(\"b\")");
  Run("mp.display(\"b\")");
  EXPECT_THAT(TakeErrors(), ElementsAre(507));
  Run("mp.display(\"f\")");
  // Displaying on the form places exactly one QVideoWidget in it.
  EXPECT_EQ(Object(Kind::kForm, "f")->findChildren<QVideoWidget*>().size(), 1);
}

TEST_F(Media, ButtonFlagsChangeOnlyTheirButton) {
  auto* player = Get<ScriptMediaPlayer>(Kind::kMediaplayer, "mp");
  const QList<QToolButton*> buttons = player->findChildren<QToolButton*>();
  ASSERT_EQ(buttons.size(), ScriptMediaPlayer::kButtonCount);
  Run("mp.visiblebuttons.eject(false)");
  for (int i = 0; i < ScriptMediaPlayer::kButtonCount; ++i) {
    // After eject(false), only the eject button is hidden.
    EXPECT_EQ(buttons[i]->isHidden(), i == ScriptMediaPlayer::kEject) << i;
  }
}

}  // namespace
}  // namespace gui_bridge::testing
