#pragma once

#include "app/scripting/lumarest_locals.h"
#include "app/scripting/program_host.h"
#include "app/scripting/program_libraries.h"
#include "app/scripting/script_trust.h"
#include "engine/source_place.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
struct ErrorReport;
}  // namespace engine

namespace app {

struct AppState;

// A place in a script's own text where something is wrong, and what the user is told of it.
struct ScriptFault {
  engine::SourcePlace place;
  QString message;
};
// The faults found in `text` (lines ended by CR LF, as the engine reads them), in their order.
struct ScriptFaults {
  std::string text;
  std::vector<ScriptFault> faults;
  // A check's findings outside the text (in included files, or of no known place), each as
  // `kivo --check` prints it.
  QStringList elsewhere;
};

// The catalogue's scripts inside the program: the resident start program with its bridge, the
// finish program of one close query, the error hook, and the one place where failures of script
// runs that Qt started stop.
//
// A program is never freed while it runs. Window events run inside a script (between its
// statements), so a close, or any event that ends the start program, can arrive while it runs:
// the program is then halted and released once its last run or handler has returned.
class ScriptHost final : public QObject {
  Q_OBJECT

 public:
  ScriptHost(AppState& state, ScriptTrust& trust, std::function<ScriptObjects()> objects, DirectMail mail);
  ~ScriptHost() override;

  // Whether the user lets a catalogue's script run; one that may not counts as no script.
  bool MayRun(const std::string& script, ScriptKind kind);

  // Scripts reach the engine as lines joined with CR LF, whatever line ends they came with.

  // Shows the main window, builds the start program for `text` and runs it; the program stays
  // resident for its event handlers.
  void RunStartScript(const std::string& text);
  // Releases the start program: its components, its bridge, then the program.
  void EndStartScript();
  // Runs `text` once with the host variable canclose, starting as `canClose`; its final value.
  bool RunScriptPB(const std::string& text, bool canClose);

  // What the latest run of the script reported in its own text; the start script's handlers add
  // theirs. Places in included files and in handler texts are left out.
  const ScriptFaults& LastFaults(ScriptKind kind) const;
  // What can be known of `text` before it runs, in its own text, as `kivo --check` finds it.
  ScriptFaults Check(const std::string& text, ScriptKind kind);

  // The start program's bridge while one is resident, for a look from outside.
  const QObject* StartBridge() const;
  // Programs that were ended while they ran and wait for their runs to return.
  int ProgramsEnding() const { return static_cast<int>(ending_.size()); }

 signals:
  // LastFaults(kind) has changed.
  void faultsChanged(ScriptKind kind);

 private:
  struct Program;

  std::unique_ptr<Program> SetUp(bool withCanClose);
  void Report(const engine::ErrorReport& report);
  void Remember(const engine::SourcePlace& place, const QString& message);
  ScriptFaults& FaultsOf(ScriptKind kind);
  void NewRun(ScriptKind kind, const std::string& text);
  static bool Busy(const Program& program);
  static void Release(Program& program);
  void ReleaseEnded();

  AppState& state_;
  ScriptTrust& trust_;
  std::function<ScriptObjects()> objects_;
  DirectMail mail_;
  ProgramHost host_;
  std::unique_ptr<Program> start_;
  std::vector<std::unique_ptr<Program>> ending_;
  ScriptFaults startFaults_;
  ScriptFaults finishFaults_;
};

}  // namespace app
