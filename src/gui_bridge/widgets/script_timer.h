#pragma once

#include <QObject>
#include <QTimer>

namespace gui_bridge {

// An interval timer that is enabled, with 1000 ms, from the start. An enabled timer with an
// interval of 0 stays enabled but does not tick.
class ScriptTimer : public QObject {
  Q_OBJECT

 public:
  ScriptTimer();

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  int interval() const { return timer_.interval(); }
  void setInterval(int milliseconds);

 signals:
  void tick();

 private:
  void Apply();

  QTimer timer_;
  bool enabled_ = true;
};

}  // namespace gui_bridge
