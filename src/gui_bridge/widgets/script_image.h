#pragma once

#include <QByteArray>
#include <QImage>
#include <QWidget>

namespace gui_bridge {

// A picture view: the picture drawn at its size from the top left, centred, or scaled to the
// view, optionally with its background colour (the bottom-left pixel's) left out.
class ScriptImage : public QWidget {
  Q_OBJECT

 public:
  ScriptImage() = default;

  // The file's extension names its format. False, with the old picture kept, when no format
  // claims the extension or the file is no picture of that format.
  bool load(const QString& fileName);
  // In the format of the picture loaded; false when there is none or writing fails.
  bool save(const QString& fileName) const;

  void setStretch(bool on);
  void setCentered(bool on);
  void setTransparent(bool on);
  void setAutoSize(bool on);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void FitToPicture();

  QImage picture_;
  QImage shown_;
  QByteArray format_;
  bool stretch_ = false;
  bool centered_ = false;
  bool transparent_ = false;
  bool autoSize_ = false;
};

}  // namespace gui_bridge
