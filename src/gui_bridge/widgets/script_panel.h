#pragma once

#include <QFrame>
#include <QString>

namespace gui_bridge {

// A container with a raised bevel and its caption drawn in the middle.
class ScriptPanel : public QFrame {
  Q_OBJECT

 public:
  ScriptPanel();

  QString caption() const { return caption_; }
  void setCaption(const QString& caption);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString caption_;
};

}  // namespace gui_bridge
