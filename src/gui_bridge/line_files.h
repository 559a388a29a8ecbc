#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace gui_bridge {

class TextConversion;

// The file's bytes; a file that cannot be read is a run-time failure, so the member ends.
QByteArray ReadFileBytes(const QString& fileName);
void WriteFileBytes(const QString& fileName, const QByteArray& bytes);

// Lines of text files: each line ends with CR LF when written; CR, LF and CR LF end one when read.
QStringList ReadLines(const QString& fileName, const TextConversion& conversion);
void WriteLines(const QString& fileName, const QStringList& lines, const TextConversion& conversion);

}  // namespace gui_bridge
