/*
 * Converts script text bytes as UTF-8 by default, while file names use QFile's encoding so they
 * match the file system's bytes.
 */
#include "gui_bridge/core/text_conversion.h"

#include <QFile>

namespace gui_bridge {

QString TextConversion::ToQt(std::string_view bytes) const {
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string TextConversion::FromQt(const QString& text) const {
  // toStdString yields UTF-8.
  return text.toStdString();
}

QString FileNameToQt(std::string_view bytes) {
  return QFile::decodeName(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::string FileNameFromQt(const QString& name) {
  return QFile::encodeName(name).toStdString();
}

}  // namespace gui_bridge
