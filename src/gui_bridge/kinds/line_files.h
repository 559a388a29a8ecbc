#pragma once

#include <QString>
#include <QStringList>

#include <string>

namespace gui_bridge {

class TextConversion;

// The file's bytes, through the program's bounded reader and safe save; a file that cannot be
// read or written is a run-time failure, so the member ends.
std::string ReadFileBytes(const QString& fileName);
void WriteFileBytes(const QString& fileName, const std::string& bytes);

// Lines of text files: each line ends with CR LF when written; CR, LF and CR LF end one when read.
QStringList ReadLines(const QString& fileName, const TextConversion& conversion);
void WriteLines(const QString& fileName, const QStringList& lines, const TextConversion& conversion);

}  // namespace gui_bridge
