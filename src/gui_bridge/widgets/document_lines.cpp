/*
 * Treats a QTextDocument as a list of lines, one per text block, numbered from 0. Any index
 * outside 0..count-1 throws a common::Failure through CheckIndex.
 */
#include "gui_bridge/widgets/document_lines.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "common/failure.h"

namespace gui_bridge {

void CheckIndex(int index, int count) {
  if (index < 0 || index >= count) throw common::Failure("List index out of bounds");
}

namespace {

QTextCursor EndCursor(QTextDocument& document) {
  QTextCursor cursor(&document);
  cursor.movePosition(QTextCursor::End);
  // An empty document still has one block, so the first line is written into it and each later
  // line gets a new block.
  if (LineCount(document) > 0) cursor.insertBlock();
  return cursor;
}

}  // namespace

int LineCount(const QTextDocument& document) {
  return document.isEmpty() ? 0 : document.blockCount();
}

QString LineAt(const QTextDocument& document, int index) {
  CheckIndex(index, LineCount(document));
  return document.findBlockByNumber(index).text();
}

void InsertLine(QTextDocument& document, int index, const QString& text) {
  const int count = LineCount(document);
  if (index == count) return AppendLine(document, text);
  CheckIndex(index, count);
  QTextCursor cursor(document.findBlockByNumber(index));
  // The text goes in before the old line, then a break follows: inserting x at 1 into a,b gives
  // xb, then x and b.
  cursor.insertText(text);
  cursor.insertBlock();
}

void AppendLine(QTextDocument& document, const QString& text) {
  EndCursor(document).insertText(text);
}

void AppendLine(QTextDocument& document, const QString& text, const QTextCharFormat& format) {
  EndCursor(document).insertText(text, format);
}

void DeleteLine(QTextDocument& document, int index) {
  const int count = LineCount(document);
  CheckIndex(index, count);
  const QTextBlock block = document.findBlockByNumber(index);
  QTextCursor cursor(&document);
  if (index + 1 < count) {
    cursor.setPosition(block.position());
    cursor.setPosition(block.next().position(), QTextCursor::KeepAnchor);
  } else if (index > 0) {
    // The last of several lines is removed together with the break before it: for a,b the cut runs
    // from position 1, just after a, to the end.
    cursor.setPosition(block.previous().position() + block.previous().length() - 1);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
  } else {
    cursor.select(QTextCursor::Document);
  }
  cursor.removeSelectedText();
}

}  // namespace gui_bridge
