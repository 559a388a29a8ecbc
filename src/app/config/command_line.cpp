/*
 * Turns the program's arguments into one CommandLine. Help or version ends parsing at once, an
 * unknown option or a second file marks wrong usage, and the first plain argument becomes a
 * cleaned absolute path. UsageText and VersionText give the texts for the help and version
 * outcomes.
 */
#include "app/config/command_line.h"

#include <QDir>

namespace app {

CommandLine ParseCommandLine(const QStringList& arguments, const QString& currentFolder) {
  CommandLine line;
  // After "--", every argument counts as a file name, even one that starts with "-".
  bool optionsEnded = false;
  for (const QString& argument : arguments) {
    if (!optionsEnded && argument == QLatin1String("--")) {
      optionsEnded = true;
    } else if (!optionsEnded && (argument == QLatin1String("-h") || argument == QLatin1String("--help"))) {
      return {CommandLine::Action::kHelp, {}, {}};
    } else if (!optionsEnded && (argument == QLatin1String("-v") || argument == QLatin1String("--version"))) {
      return {CommandLine::Action::kVersion, {}, {}};
    } else if (!optionsEnded && argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
      line = {CommandLine::Action::kWrongUsage, {}, QStringLiteral("unknown option %1").arg(argument)};
    } else if (line.action == CommandLine::Action::kRun && line.dataFile.isEmpty()) {
      // Made absolute against currentFolder: "data/../cat.lmo" in "/home/u" becomes
      // "/home/u/cat.lmo".
      line.dataFile = QDir::cleanPath(QDir(currentFolder).absoluteFilePath(argument));
    } else if (line.action == CommandLine::Action::kRun) {
      line = {CommandLine::Action::kWrongUsage, {}, QStringLiteral("more than one FILE")};
    }
  }
  return line;
}

QString UsageText() {
  return QStringLiteral(
      "Usage: lumarest [FILE]\n"
      "Keeps a catalogue of software download links and searches it offline.\n"
      "\n"
      "  FILE           a Lumarest data file (.lmo) to open instead of data.lmo\n"
      "  -h, --help     show this help and exit\n"
      "  -v, --version  show the version and exit\n"
      "\n"
      "config.ini decides between viewer and editor mode; see lumarest(1).\n");
}

QString VersionText() {
  // LUMAREST_VERSION has to expand to a string literal to join the two literals.
  return QStringLiteral("lumarest " LUMAREST_VERSION "\n");
}

}  // namespace app
