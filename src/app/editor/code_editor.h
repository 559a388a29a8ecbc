#pragma once

#include <Qsci/qsciscintilla.h>

namespace app {

class LibraryCatalogue;
class LineMarks;

// A Kivo script editor: coloured, with line numbers, brace matching, automatic indentation, and
// completion of the library functions and constants with their parameters as call tips. Ctrl and
// a click open a web address. Lines can be marked as faulty; F8 goes to the next marked line.
class CodeEditor final : public QsciScintilla {
  Q_OBJECT

 public:
  explicit CodeEditor(LibraryCatalogue& libraries, QWidget* parent = nullptr);

  // Replaces the text with `lines`, each followed by a line break, as one step that Undo takes back.
  void SetLines(const QStringList& lines);
  // Undo goes back no further than the text as it is now.
  void ForgetHistory();

  LineMarks& Marks() const { return *marks_; }

 signals:
  void addressClicked(const QString& address);

 protected:
  // Ctrl+Space offers the completions at any time; F8 goes to the next marked line.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FitLineNumbers();
  void ShowFormatCharacters();
  void OpenAddressAt(int position, int modifiers);

  LineMarks* marks_ = nullptr;
};

}  // namespace app
