#include "gui_bridge/widgets/script_image.h"

#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

namespace gui_bridge {

bool ScriptImage::load(const QString& fileName) {
  QImageReader reader(fileName);
  QImage picture = reader.read();
  if (picture.isNull()) return false;
  picture_ = std::move(picture);
  format_ = reader.format();
  setTransparent(transparent_);
  FitToPicture();
  return true;
}

bool ScriptImage::save(const QString& fileName) const {
  if (picture_.isNull()) return false;
  QImageWriter writer(fileName, format_);
  return writer.write(picture_);
}

void ScriptImage::setStretch(bool on) {
  stretch_ = on;
  update();
}

void ScriptImage::setCentered(bool on) {
  centered_ = on;
  update();
}

void ScriptImage::setTransparent(bool on) {
  transparent_ = on;
  shown_ = picture_;
  if (on && !picture_.isNull()) {
    const QRgb background = picture_.pixel(0, picture_.height() - 1);
    shown_ = picture_.convertToFormat(QImage::Format_ARGB32);
    shown_.setAlphaChannel(picture_.createMaskFromColor(background, Qt::MaskOutColor));
  }
  update();
}

void ScriptImage::setAutoSize(bool on) {
  autoSize_ = on;
  FitToPicture();
}

void ScriptImage::FitToPicture() {
  if (autoSize_ && !picture_.isNull()) resize(picture_.size());
}

void ScriptImage::paintEvent(QPaintEvent*) {
  if (shown_.isNull()) return;
  QPainter painter(this);
  if (stretch_) {
    painter.drawImage(rect(), shown_);
  } else if (centered_) {
    painter.drawImage((width() - shown_.width()) / 2, (height() - shown_.height()) / 2, shown_);
  } else {
    painter.drawImage(0, 0, shown_);
  }
}

}  // namespace gui_bridge
