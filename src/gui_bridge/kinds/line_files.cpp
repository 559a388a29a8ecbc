/*
 * Converts between whole files and lists of lines. Bytes come from the common reader and go to the
 * common replacing writer under the converted file name, and the caller's TextConversion turns
 * each line to or from QString.
 */
#include "gui_bridge/kinds/line_files.h"

#include "common/lines.h"
#include "common/text_file.h"
#include "gui_bridge/core/text_conversion.h"

namespace gui_bridge {

std::string ReadFileBytes(const QString& fileName) {
  return common::ReadWholeFile(FileNameFromQt(fileName));
}

void WriteFileBytes(const QString& fileName, const std::string& bytes) {
  common::ReplaceFile(bytes, FileNameFromQt(fileName));
}

QStringList ReadLines(const QString& fileName, const TextConversion& conversion) {
  QStringList lines;
  for (const std::string& line : common::SplitLines(ReadFileBytes(fileName))) lines << conversion.ToQt(line);
  return lines;
}

void WriteLines(const QString& fileName, const QStringList& lines, const TextConversion& conversion) {
  std::string bytes;
  // Every line, the last included, gets CR LF, so an empty list writes an empty file.
  for (const QString& line : lines) bytes += conversion.FromQt(line) + "\r\n";
  WriteFileBytes(fileName, bytes);
}

}  // namespace gui_bridge
