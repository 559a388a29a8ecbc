/*
 * Reads and writes whole files for the line and RTF members, turning any failure to open, write or
 * commit into a common::Failure.
 */
#include "gui_bridge/line_files.h"

#include <QFile>
#include <QSaveFile>

#include "common/failure.h"
#include "gui_bridge/lines.h"
#include "gui_bridge/text_conversion.h"

namespace gui_bridge {

QByteArray ReadFileBytes(const QString& fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) throw common::Failure("Cannot open " + fileName.toStdString());
  return file.readAll();
}

void WriteFileBytes(const QString& fileName, const QByteArray& bytes) {
  // Beside the file first, so a failed save keeps the old one.
  QSaveFile file(fileName);
  // A short write counts as a failure, just as a failed open or commit does.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    throw common::Failure("Cannot write " + fileName.toStdString());
  }
}

QStringList ReadLines(const QString& fileName, const TextConversion& conversion) {
  const QByteArray bytes = ReadFileBytes(fileName);
  return SplitLines(
      conversion.ToQt(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
}

void WriteLines(const QString& fileName, const QStringList& lines, const TextConversion& conversion) {
  std::string bytes;
  // Every line, the last included, gets CR LF, so {"a","b"} writes a\r\nb\r\n and an empty list
  // writes an empty file.
  for (const QString& line : lines) bytes += conversion.FromQt(line) + "\r\n";
  WriteFileBytes(fileName, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

}  // namespace gui_bridge
