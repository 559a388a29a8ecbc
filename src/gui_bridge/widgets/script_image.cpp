/*
 * A widget that loads a picture file, keeps the original in picture_ and draws shown_, a copy that
 * may have its background colour made transparent. load checks the extension against Qt's image
 * readers and decodes with that format only. On success it rebuilds shown_ and, when auto-size is
 * on, fits the widget to the picture. save writes the original back in the loaded format.
 */
#include "gui_bridge/widgets/script_image.h"

#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

namespace gui_bridge {

namespace {

// The picture format that a file name's extension names, or nothing when no format claims it.
QByteArray FormatOf(const QString& fileName) {
  const QByteArray extension = QFileInfo(fileName).suffix().toLower().toLatin1();
  // "Photo.PNG" gives "png" when a PNG reader is installed; an unknown or missing extension gives
  // an empty array.
  return QImageReader::supportedImageFormats().contains(extension) ? extension : QByteArray();
}

// A damaged file only leaves the old picture; what the codec says about it is no news to anyone.
void DropCodecMessages(QtMsgType, const QMessageLogContext&, const QString&) {}

QImage Read(QImageReader& reader) {
  // The previous handler is restored right after the read, so only this read's messages are
  // silenced.
  const QtMessageHandler previous = qInstallMessageHandler(DropCodecMessages);
  QImage picture = reader.read();
  qInstallMessageHandler(previous);
  return picture;
}

}  // namespace

bool ScriptImage::load(const QString& fileName) {
  const QByteArray format = FormatOf(fileName);
  if (format.isEmpty()) return false;
  QImageReader reader(fileName, format);
  // With content detection off, a file whose bytes do not match its extension fails instead of
  // loading as another format.
  reader.setAutoDetectImageFormat(false);
  QImage picture = Read(reader);
  if (picture.isNull()) return false;
  picture_ = std::move(picture);
  format_ = format;
  // Rebuilds shown_ from the new picture using the current transparency setting.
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
    // The bottom-left pixel gives the background colour.
    const QRgb background = picture_.pixel(0, picture_.height() - 1);
    shown_ = picture_.convertToFormat(QImage::Format_ARGB32);
    // Pixels of that colour become fully transparent and all others fully opaque.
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
    // When the picture is larger than the view, the negative offsets crop it evenly on both sides.
    painter.drawImage((width() - shown_.width()) / 2, (height() - shown_.height()) / 2, shown_);
  } else {
    painter.drawImage(0, 0, shown_);
  }
}

}  // namespace gui_bridge
