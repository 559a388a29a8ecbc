/*
 * Feeds QScintilla's completion and call tips from the library catalogue. Completion adds each
 * function and constant name that starts with the last typed word, ignoring case, once each and
 * after the entries already in the list. Call tips give one entry per function whose name equals
 * the called word.
 */
#include "app/editor/script_apis.h"

#include "app/scripting/library_catalogue.h"

#include <QSet>

#include <algorithm>

namespace app {

ScriptApis::ScriptApis(QsciLexer* lexer, LibraryCatalogue& libraries)
    : QsciAbstractAPIs(lexer), libraries_(libraries) {}

void ScriptApis::updateAutoCompletionList(const QStringList& context, QStringList& list) {
  // With no context the prefix is empty, and every name matches it.
  const QString typed = context.isEmpty() ? QString() : context.last();
  // Seeded with the existing entries, so names already offered are not added again.
  QSet<QString> offered(list.begin(), list.end());
  auto offer = [&](const QString& name) {
    if (!name.startsWith(typed, Qt::CaseInsensitive) || offered.contains(name)) return;
    offered.insert(name);
    list << name;
  };
  for (const LibraryFunction& function : libraries_.Functions()) offer(function.name);
  for (const QString& constant : libraries_.Constants()) offer(constant);
}

QStringList ScriptApis::callTips(const QStringList& context, int, QsciScintilla::CallTipsStyle,
                                 QList<int>& shifts) {
  QStringList tips;
  // The editor ends the context with an empty word after the called name.
  const auto named =
      std::find_if(context.rbegin(), context.rend(), [](const QString& word) { return !word.isEmpty(); });
  if (named == context.rend()) return tips;
  const QString& name = *named;
  for (const LibraryFunction& function : libraries_.Functions()) {
    if (function.name.compare(name, Qt::CaseInsensitive) != 0) continue;
    tips << QStringLiteral("%1(%2)\n%3: %4")
                .arg(function.name, function.params, function.result, function.description);
    // Each tip is shown without a shift.
    shifts << 0;
  }
  return tips;
}

}  // namespace app
