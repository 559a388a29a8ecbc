#pragma once

#include <QString>
#include <QStringList>

class QTextCharFormat;
class QTextDocument;

// The lines of a multi-line field, numbered from 0. An empty
// field has no line. Indexes outside the lines are run-time failures: the member call ends.
namespace gui_bridge {

// A run-time failure unless 0 <= index < count.
void CheckIndex(int index, int count);

int LineCount(const QTextDocument& document);
QString LineAt(const QTextDocument& document, int index);
// Index LineCount() appends.
void InsertLine(QTextDocument& document, int index, const QString& text);
void AppendLine(QTextDocument& document, const QString& text);
// Appends a line whose characters carry `format`.
void AppendLine(QTextDocument& document, const QString& text, const QTextCharFormat& format);
void DeleteLine(QTextDocument& document, int index);

}  // namespace gui_bridge
