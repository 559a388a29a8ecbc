#pragma once

#include <QString>
#include <QStringList>

namespace app {

// What the user asked for on the command line: `lumarest [FILE]`, or help or the version.
struct CommandLine {
  enum class Action { kRun, kHelp, kVersion, kWrongUsage };
  Action action = Action::kRun;
  QString dataFile;  // FILE made absolute; empty: the data.lmo of the program's folders
  QString problem;   // for kWrongUsage
};

// `arguments` without the program's name (and without Qt's own options, once Qt has taken them).
CommandLine ParseCommandLine(const QStringList& arguments, const QString& currentFolder);

QString UsageText();
QString VersionText();

}  // namespace app
