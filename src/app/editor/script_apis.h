#pragma once

#include <Qsci/qsciabstractapis.h>

namespace app {

class LibraryCatalogue;

// Completion and call tips for the script editor: every declared library function and constant,
// read from `libraries`. Names ignore case, as the language's names do.
class ScriptApis final : public QsciAbstractAPIs {
  Q_OBJECT

 public:
  ScriptApis(QsciLexer* lexer, LibraryCatalogue& libraries);

  void updateAutoCompletionList(const QStringList& context, QStringList& list) override;
  // "name(params)" and a line with the result and the description, for each function of that name.
  QStringList callTips(const QStringList& context, int commas, QsciScintilla::CallTipsStyle style,
                       QList<int>& shifts) override;

 private:
  LibraryCatalogue& libraries_;
};

}  // namespace app
