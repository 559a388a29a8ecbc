#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <memory>

class QAudioOutput;
class QMediaPlayer;
class QToolButton;
class QVideoWidget;

namespace gui_bridge {

class Recording;

// A media player with its bar of nine buttons, over Qt Multimedia. Positions and the step count
// are in milliseconds. Commands that the device cannot carry out (none open, an unknown file, a
// device type that has no counterpart here, no sound input to record from) throw common::Failure.
// A command notifies once it has completed; playing notifies when it reaches the end.
class ScriptMediaPlayer : public QWidget {
  Q_OBJECT

 public:
  enum Button { kPlay, kPause, kStop, kNext, kPrev, kStep, kBack, kRecord, kEject };
  static constexpr int kButtonCount = 9;

  ScriptMediaPlayer();
  ~ScriptMediaPlayer() override;

  // 1 automatic, 2 AVI video, 3 CD audio ... 13 wave audio; other values change nothing.
  void setDeviceType(int type);
  void setShareable(bool on) { shareable_ = on; }
  void setAutoEnable(bool on);
  void setAutoOpen(bool on) { autoOpen_ = on; }
  void setAutoRewind(bool on) { autoRewind_ = on; }
  // Video shows over the whole client area of `display`.
  void setDisplay(QWidget* display);
  void setButtonVisible(Button button, bool visible);
  void setButtonEnabled(Button button, bool enabled);
  QString fileName() const { return fileName_; }
  void setFileName(const QString& fileName) { fileName_ = fileName; }
  int frames() const { return frames_; }
  void setFrames(int frames) { frames_ = frames; }

  qint64 position() const;
  void seek(qint64 position);
  void open();
  void close();
  void play();
  void stop();
  // Pauses while playing, resumes while paused.
  void pause();
  void pauseOnly();
  void resume();
  void step();
  void back();
  void previous();
  void next();
  void startRecording();
  void eject();
  void save();
  void rewind();

 signals:
  void notified();
  // A button's command could not be carried out.
  void commandFailed();

 private:
  enum class Mode { kClosed, kStopped, kPlaying, kPaused, kRecording };

  void RequireOpen() const;
  void Notify();
  void SetMode(Mode mode);
  void UpdateButtons();
  bool StateAllows(Button button) const;
  void OnMediaStatus();
  void Press(Button button);

  QMediaPlayer* player_;
  QAudioOutput* audio_;
  QPointer<QVideoWidget> video_;
  std::unique_ptr<Recording> recording_;
  std::array<QToolButton*, kButtonCount> buttons_{};
  unsigned visibleButtons_ = 0x1FF;
  unsigned enabledButtons_ = 0x1FF;
  Mode mode_ = Mode::kClosed;
  int deviceType_ = 1;
  QString fileName_;
  int frames_ = 0;
  bool shareable_ = false;
  bool autoEnable_ = true;
  bool autoOpen_ = false;
  bool autoRewind_ = true;
  bool recorded_ = false;
};

}  // namespace gui_bridge
