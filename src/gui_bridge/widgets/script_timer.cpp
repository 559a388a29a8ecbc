/*
 * Sends the tick signal from an inner QTimer. Every change to enabled or to the interval goes
 * through Apply, which starts or stops that timer.
 */
#include "gui_bridge/widgets/script_timer.h"

namespace gui_bridge {

ScriptTimer::ScriptTimer() {
  timer_.setInterval(1000);
  connect(&timer_, &QTimer::timeout, this, &ScriptTimer::tick);
  Apply();
}

void ScriptTimer::setEnabled(bool enabled) {
  enabled_ = enabled;
  Apply();
}

void ScriptTimer::setInterval(int milliseconds) {
  // A negative interval is stored as 0, which stops the ticking.
  timer_.setInterval(milliseconds < 0 ? 0 : milliseconds);
  Apply();
}

void ScriptTimer::Apply() {
  if (enabled_ && timer_.interval() > 0) {
    // QTimer::start restarts a running timer, so each setter call begins a full new interval.
    timer_.start();
  } else {
    timer_.stop();
  }
}

}  // namespace gui_bridge
