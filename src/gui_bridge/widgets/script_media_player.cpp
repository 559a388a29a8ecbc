/*
 * Wraps a QMediaPlayer in a button bar that acts like a script-driven media device. Commands such
 * as open, play, stop and seek update mode_, check that a medium is open and throw common::Failure
 * when they cannot run. mode_ together with the visible and enabled bitmasks decides which of the
 * nine buttons show and accept clicks. Each click runs the matching command and turns a failure
 * into commandFailed. Recording goes through a separate capture session into the same file name,
 * and completed commands report through notified.
 */
#include "gui_bridge/widgets/script_media_player.h"

#include <QAudioDevice>
#include <QAudioInput>
#include <QAudioOutput>
#include <QEventLoop>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QMediaRecorder>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVideoWidget>

#include <algorithm>

#include "common/failure.h"
#include "gui_bridge/widgets/docking.h"

namespace gui_bridge {
namespace {

// How long open waits for the medium to load: ten seconds.
constexpr int kOpenTimeoutMs = 10000;

// Device types that play files through Qt Multimedia: automatic, AVI video, digital video, MM
// movie, sequencer and wave audio. CD audio, DAT, other, overlay, scanner, VCR and videodisc
// devices have no counterpart here.
bool PlaysFiles(int deviceType) {
  switch (deviceType) {
    case 1:
    case 2:
    case 5:
    case 6:
    case 10:
    case 13:
      return true;
    default:
      return false;
  }
}

void Fail(const char* what) {
  // Every command error leaves through this exception; Press catches it when the command came from
  // a button.
  throw common::Failure(what);
}

}  // namespace

// Recording from the default sound input into the player's file.
class Recording {
 public:
  // Recording starts as soon as the object is built and ends at Stop.
  explicit Recording(const QString& fileName) {
    session_.setAudioInput(&input_);
    session_.setRecorder(&recorder_);
    recorder_.setOutputLocation(QUrl::fromLocalFile(fileName));
    recorder_.record();
  }
  void Stop() { recorder_.stop(); }

 private:
  QMediaCaptureSession session_;
  QAudioInput input_;
  QMediaRecorder recorder_;
};

ScriptMediaPlayer::ScriptMediaPlayer() : player_(new QMediaPlayer(this)), audio_(new QAudioOutput(this)) {
  player_->setAudioOutput(audio_);
  connect(player_, &QMediaPlayer::mediaStatusChanged, this, &ScriptMediaPlayer::OnMediaStatus);
  auto* bar = new QHBoxLayout(this);
  bar->setContentsMargins(0, 0, 0, 0);
  bar->setSpacing(0);
  const struct {
    QStyle::StandardPixmap icon;
    const char* text;
    const char* tip;
  } kLooks[kButtonCount] = {
      {QStyle::SP_MediaPlay, "", "Play"},
      {QStyle::SP_MediaPause, "", "Pause"},
      {QStyle::SP_MediaStop, "", "Stop"},
      {QStyle::SP_MediaSkipForward, "", "Next"},
      {QStyle::SP_MediaSkipBackward, "", "Previous"},
      {QStyle::SP_MediaSeekForward, "", "Step"},
      {QStyle::SP_MediaSeekBackward, "", "Back"},
      {QStyle::SP_CustomBase, "\u25CF", "Record"},
      {QStyle::SP_CustomBase, "\u23CF", "Eject"},
  };
  for (int i = 0; i < kButtonCount; ++i) {
    auto* button = new QToolButton(this);
    // Record and Eject have no standard icon and show a text symbol instead.
    if (kLooks[i].icon != QStyle::SP_CustomBase) button->setIcon(style()->standardIcon(kLooks[i].icon));
    button->setText(QString::fromUtf8(kLooks[i].text));
    button->setToolTip(QString::fromUtf8(kLooks[i].tip));
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Each button captures its own index, which works only because kLooks follows the Button
    // order.
    connect(button, &QToolButton::clicked, this, [this, i] { Press(static_cast<Button>(i)); });
    bar->addWidget(button);
    buttons_[static_cast<std::size_t>(i)] = button;
  }
  // Room for nine buttons of about 28 pixels each.
  resize(9 * 28, 30);
  UpdateButtons();
}

ScriptMediaPlayer::~ScriptMediaPlayer() {
  // A running recording is ended before the members are destroyed.
  if (recording_) recording_->Stop();
  // The video widget's parent is the display, not this player, so the player deletes it itself.
  delete video_.data();
}

void ScriptMediaPlayer::setDeviceType(int type) {
  // Values outside 1 to 13 are ignored and the last type stays.
  if (type >= 1 && type <= 13) deviceType_ = type;
}

void ScriptMediaPlayer::setAutoEnable(bool on) {
  autoEnable_ = on;
  UpdateButtons();
}

void ScriptMediaPlayer::setDisplay(QWidget* display) {
  delete video_.data();
  video_ = nullptr;
  if (display) {
    video_ = new QVideoWidget(display);
    SetAlign(video_, 5);
    video_->show();
  }
  // With no display, the player gets a null video output.
  player_->setVideoOutput(video_.data());
}

void ScriptMediaPlayer::setButtonVisible(Button button, bool visible) {
  // Each Button value is a bit number in the mask.
  visibleButtons_ = visible ? visibleButtons_ | (1u << button) : visibleButtons_ & ~(1u << button);
  UpdateButtons();
}

void ScriptMediaPlayer::setButtonEnabled(Button button, bool enabled) {
  enabledButtons_ = enabled ? enabledButtons_ | (1u << button) : enabledButtons_ & ~(1u << button);
  UpdateButtons();
}

qint64 ScriptMediaPlayer::position() const {
  RequireOpen();
  return player_->position();
}

void ScriptMediaPlayer::seek(qint64 position) {
  RequireOpen();
  // Clamped to the medium: with a duration of 5000, a seek to 7000 lands at 5000, and a negative
  // target lands at 0.
  player_->setPosition(std::clamp<qint64>(position, 0, std::max<qint64>(player_->duration(), 0)));
  Notify();
}

void ScriptMediaPlayer::open() {
  if (!PlaysFiles(deviceType_)) Fail("No such device here");
  if (!QFileInfo(fileName_).isFile()) Fail("No such file");
  // Stops any earlier medium before the source changes.
  player_->stop();
  player_->setSource(QUrl::fromLocalFile(QFileInfo(fileName_).absoluteFilePath()));
  // Opening waits until the medium is known, as the device's open command does.
  QEventLoop wait;
  QTimer timeout;
  timeout.setSingleShot(true);
  connect(&timeout, &QTimer::timeout, &wait, &QEventLoop::quit);
  connect(player_, &QMediaPlayer::mediaStatusChanged, &wait, &QEventLoop::quit);
  connect(player_, &QMediaPlayer::errorOccurred, &wait, &QEventLoop::quit);
  timeout.start(kOpenTimeoutMs);
  // Loops because the status can change while loading is still going on; it ends on a final
  // status, an error or the timeout.
  while (player_->mediaStatus() == QMediaPlayer::LoadingMedia && player_->error() == QMediaPlayer::NoError &&
         timeout.isActive()) {
    wait.exec();
  }
  const QMediaPlayer::MediaStatus status = player_->mediaStatus();
  if (player_->error() != QMediaPlayer::NoError ||
      (status != QMediaPlayer::LoadedMedia && status != QMediaPlayer::BufferedMedia)) {
    // On failure the source is cleared and the player closes, even if another medium was open
    // before.
    player_->setSource({});
    SetMode(Mode::kClosed);
    Fail("The medium cannot be opened");
  }
  SetMode(Mode::kStopped);
  Notify();
}

void ScriptMediaPlayer::close() {
  if (mode_ == Mode::kClosed) return;
  if (recording_) recording_->Stop();
  player_->stop();
  player_->setSource({});
  SetMode(Mode::kClosed);
  Notify();
}

void ScriptMediaPlayer::play() {
  RequireOpen();
  const qint64 duration = player_->duration();
  // With auto-rewind, play from the end starts again at 0.
  if (autoRewind_ && duration > 0 && player_->position() >= duration) player_->setPosition(0);
  player_->play();
  SetMode(Mode::kPlaying);
}

void ScriptMediaPlayer::stop() {
  RequireOpen();
  if (recording_) {
    recording_->Stop();
    recording_.reset();
    // Lets save report that something was recorded.
    recorded_ = true;
  }
  // The device stops where it is; Qt's stop would go back to the start.
  player_->pause();
  SetMode(Mode::kStopped);
  Notify();
}

void ScriptMediaPlayer::pause() {
  RequireOpen();
  // Pause toggles between playing and paused; when stopped or recording it does nothing.
  if (mode_ == Mode::kPlaying) {
    pauseOnly();
  } else if (mode_ == Mode::kPaused) {
    resume();
  }
}

void ScriptMediaPlayer::pauseOnly() {
  RequireOpen();
  if (mode_ != Mode::kPlaying) return;
  player_->pause();
  SetMode(Mode::kPaused);
  Notify();
}

void ScriptMediaPlayer::resume() {
  RequireOpen();
  if (mode_ != Mode::kPaused) return;
  player_->play();
  SetMode(Mode::kPlaying);
}

void ScriptMediaPlayer::step() {
  RequireOpen();
  // Without a frame count a step is a tenth of the duration: 60000 gives 6000.
  const qint64 count = frames_ > 0 ? frames_ : player_->duration() / 10;
  seek(player_->position() + count);
}

void ScriptMediaPlayer::back() {
  RequireOpen();
  const qint64 count = frames_ > 0 ? frames_ : player_->duration() / 10;
  seek(player_->position() - count);
}

// A file holds one track: the previous one starts at the beginning, the next one is past the end.
void ScriptMediaPlayer::previous() {
  // No open check of its own, because seek fails when nothing is open.
  seek(0);
}

void ScriptMediaPlayer::next() {
  RequireOpen();
  seek(player_->duration());
}

void ScriptMediaPlayer::startRecording() {
  // Needs no open medium, only a sound input and a file name.
  if (QMediaDevices::audioInputs().isEmpty()) Fail("No sound input");
  if (fileName_.isEmpty()) Fail("No file to record into");
  recording_ = std::make_unique<Recording>(QFileInfo(fileName_).absoluteFilePath());
  SetMode(Mode::kRecording);
}

// Files cannot be ejected; the command completes without doing anything.
void ScriptMediaPlayer::eject() {
  RequireOpen();
  Notify();
}

// A recording is written to the file as it is made; other media cannot be saved.
void ScriptMediaPlayer::save() {
  if (!recorded_) Fail("Nothing recorded");
  Notify();
}

void ScriptMediaPlayer::rewind() {
  seek(0);
}

void ScriptMediaPlayer::RequireOpen() const {
  if (mode_ == Mode::kClosed) Fail("No device open");
}

void ScriptMediaPlayer::Notify() {
  // Queued, so notified fires only after the command has returned to the event loop.
  QMetaObject::invokeMethod(this, &ScriptMediaPlayer::notified, Qt::QueuedConnection);
}

void ScriptMediaPlayer::SetMode(Mode mode) {
  mode_ = mode;
  UpdateButtons();
}

void ScriptMediaPlayer::OnMediaStatus() {
  // Only the end of the medium during play switches to stopped.
  if (player_->mediaStatus() != QMediaPlayer::EndOfMedia || mode_ != Mode::kPlaying) return;
  SetMode(Mode::kStopped);
  // Emitted directly, since this slot already runs from the event loop.
  emit notified();
}

bool ScriptMediaPlayer::StateAllows(Button button) const {
  switch (mode_) {
    case Mode::kClosed:
      return false;
    case Mode::kStopped:
      return button != kPause && button != kStop;
    case Mode::kPlaying:
      return button != kPlay && button != kRecord;
    case Mode::kPaused:
      return button != kRecord;
    case Mode::kRecording:
      // While recording, only stop and pause are usable.
      return button == kStop || button == kPause;
  }
  return false;
}

void ScriptMediaPlayer::UpdateButtons() {
  for (int i = 0; i < kButtonCount; ++i) {
    const auto button = static_cast<Button>(i);
    QToolButton* widget = buttons_[static_cast<std::size_t>(i)];
    widget->setVisible((visibleButtons_ >> i) & 1u);
    // Enabled only when the button's enabled bit is set and, with auto-enable on, the current mode
    // allows it.
    widget->setEnabled(((enabledButtons_ >> i) & 1u) && (!autoEnable_ || StateAllows(button)));
  }
}

void ScriptMediaPlayer::Press(Button button) {
  // The entries follow the Button order and are indexed by the pressed button.
  void (ScriptMediaPlayer::*const kCommands[kButtonCount])() = {
      &ScriptMediaPlayer::play, &ScriptMediaPlayer::pause,          &ScriptMediaPlayer::stop,
      &ScriptMediaPlayer::next, &ScriptMediaPlayer::previous,       &ScriptMediaPlayer::step,
      &ScriptMediaPlayer::back, &ScriptMediaPlayer::startRecording, &ScriptMediaPlayer::eject,
  };
  try {
    (this->*kCommands[button])();
  } catch (const common::Failure&) {
    // A click has no caller to receive the exception, so the failure becomes a signal.
    emit commandFailed();
  }
}

}  // namespace gui_bridge
