#include "app/scripting/script_host.h"

#include "app/app_state.h"
#include "app/scripting/script_trust.h"
#include "common/lines.h"
#include "engine/cline_parser.h"
#include "engine/messages.h"
#include "engine/program_check.h"
#include "gui_bridge/core/registrator.h"

#include <QWidget>

#include <algorithm>

namespace app {
namespace {

// Qt calls in here from its event handlers, and no exception may unwind through Qt: a failure ends
// the script where it happened, as a failure ends a function call inside the engine.
template <typename Work>
void Guarded(Work&& work) {
  try {
    work();
  } catch (const std::exception&) {
  }
}

// The names of the scripts' own texts in the places of reports; an included file has its own.
const char* NameOf(ScriptKind kind) {
  return kind == ScriptKind::kStart ? "start script" : "finish script";
}

}  // namespace

struct ScriptHost::Program {
  engine::TCLineParser parser;
  std::unique_ptr<gui_bridge::TVCLRegistrator> bridge = std::make_unique<gui_bridge::TVCLRegistrator>();
  gui_bridge::TVCLRegistrator::OutsideList outside;
  bool canClose = false;  // the finish program's host variable
  int runs = 0;           // runs of this program that the host started and that have not returned
};

ScriptHost::ScriptHost(AppState& state, ScriptTrust& trust, std::function<ScriptObjects()> objects,
                       DirectMail mail)
    : state_(state),
      trust_(trust),
      objects_(std::move(objects)),
      mail_(std::move(mail)),
      host_(state.dialogs, state.desktop, state.codec) {}

ScriptHost::~ScriptHost() {
  EndStartScript();
  // Nothing runs any more once the program's windows go.
  for (const std::unique_ptr<Program>& program : ending_) Release(*program);
  ending_.clear();
  engine::SetErrorHook(nullptr);
}

bool ScriptHost::MayRun(const std::string& script, ScriptKind kind) {
  return trust_.MayRun(script, kind);
}

std::unique_ptr<ScriptHost::Program> ScriptHost::SetUp(bool withCanClose) {
  auto program = std::make_unique<Program>();
  engine::TCLineParser& parser = program->parser;
  engine::RunContext& run = parser.Context();
  if (withCanClose) engine::BindHostVar(run.GlobalScope(), &program->canClose, "canclose", engine::kBool);
  gui_bridge::TVCLRegistrator& bridge = *program->bridge;
  bridge.AttachEngine(run);
  bridge.SetTextConversion(host_.Conversion());
  parser.ServeHost(host_);
  engine::SetReportHook([this](const engine::ErrorReport& report) { Report(report); });
  engine::SetScriptDiagnostics(true);

  DeclareProgramLibraries(parser.StaticCaller(), bridge, state_, mail_);
  AddProgramObjects(bridge, objects_(), program->outside);
  return program;
}

void ScriptHost::Report(const engine::ErrorReport& report) {
  const QString message = QStringLiteral("Error in script: %1, with log string: %2")
                              .arg(report.code)
                              .arg(state_.Text(report.message));
  Remember(report.place, message);
  state_.dialogs.Show(MessageKind::Error, message);
}

// A statement that fails on every round of a loop is one fault.
void ScriptHost::Remember(const engine::SourcePlace& place, const QString& message) {
  if (!place.Known()) return;
  for (const ScriptKind kind : {ScriptKind::kStart, ScriptKind::kFinish}) {
    if (place.file != NameOf(kind)) continue;
    std::vector<ScriptFault>& faults = FaultsOf(kind).faults;
    const bool known = std::any_of(faults.begin(), faults.end(), [&](const ScriptFault& fault) {
      return fault.place.line == place.line && fault.place.column == place.column && fault.message == message;
    });
    if (known) return;
    faults.push_back({place, message});
    emit faultsChanged(kind);
  }
}

void ScriptHost::NewRun(ScriptKind kind, const std::string& text) {
  FaultsOf(kind) = {common::LinesEndedByCrLf(text), {}, {}};
  emit faultsChanged(kind);
}

const ScriptFaults& ScriptHost::LastFaults(ScriptKind kind) const {
  return kind == ScriptKind::kStart ? startFaults_ : finishFaults_;
}

ScriptFaults& ScriptHost::FaultsOf(ScriptKind kind) {
  return kind == ScriptKind::kStart ? startFaults_ : finishFaults_;
}

ScriptFaults ScriptHost::Check(const std::string& text, ScriptKind kind) {
  ScriptFaults checked{common::LinesEndedByCrLf(text), {}, {}};
  engine::SilentHost quiet;
  engine::TCLineParser program;
  program.SetHost(quiet);
  // Destroyed before the program it is attached to.
  gui_bridge::TVCLRegistrator bridge;
  bridge.AttachEngine(program.Context());
  std::vector<engine::Finding> findings;
  Guarded([&] {
    DeclareProgramLibraries(program.StaticCaller(), bridge, state_, {});
    const std::vector<std::string> hostNames =
        kind == ScriptKind::kFinish ? std::vector<std::string>{"canclose"} : std::vector<std::string>{};
    findings = engine::CheckProgram(program, checked.text, NameOf(kind), hostNames);
  });
  for (const engine::Finding& finding : findings) {
    const engine::SourcePlace& place = finding.place;
    if (place.Known() && place.file == NameOf(kind)) {
      checked.faults.push_back({place, state_.Text(finding.message)});
    } else if (place.Known()) {
      checked.elsewhere << state_.Text(place.file + ':' + std::to_string(place.line) + ':' +
                                       std::to_string(place.column) + ": " + finding.message);
    } else {
      checked.elsewhere << state_.Text(finding.message);
    }
  }
  return checked;
}

void ScriptHost::RunStartScript(const std::string& text) {
  EndStartScript();
  // The script's dialogs need their window, and a script that runs long must leave it usable.
  if (QWidget* window = objects_().mform) window->show();
  NewRun(ScriptKind::kStart, text);
  Guarded([&] {
    start_ = SetUp(false);
    Program& program = *start_;
    // Handlers may run from the bridge after a run ends; an ended program may be waiting for them.
    connect(program.bridge.get(), &gui_bridge::TVCLRegistrator::handlerFinished, this,
            &ScriptHost::ReleaseEnded, Qt::QueuedConnection);
    ++program.runs;
    Guarded([&] {
      program.parser.SetSourceName(NameOf(ScriptKind::kStart));
      program.parser.SetSource(common::LinesEndedByCrLf(text));
      program.parser.Prepare();
      program.parser.RunResident();
    });
    --program.runs;
  });
  ReleaseEnded();
}

void ScriptHost::EndStartScript() {
  if (!start_) return;
  // A run that is still under way stops at its next step.
  start_->parser.Context().Halted = true;
  ending_.push_back(std::move(start_));
  ReleaseEnded();
}

bool ScriptHost::RunScriptPB(const std::string& text, bool canClose) {
  std::unique_ptr<Program> program;
  NewRun(ScriptKind::kFinish, text);
  Guarded([&] {
    program = SetUp(true);
    program->canClose = canClose;
    program->parser.SetSourceName(NameOf(ScriptKind::kFinish));
    program->parser.Run(common::LinesEndedByCrLf(text));
  });
  if (!program) return false;
  const bool answer = program->canClose;
  Release(*program);
  return answer;
}

const QObject* ScriptHost::StartBridge() const {
  return start_ ? start_->bridge.get() : nullptr;
}

bool ScriptHost::Busy(const Program& program) {
  return program.runs > 0 || (program.bridge && program.bridge->Dispatching());
}

void ScriptHost::Release(Program& program) {
  if (program.bridge) program.bridge->ReleaseObjects(program.outside);
  program.bridge.reset();
  program.outside.clear();
  // The frames a resident run kept; the program frees whatever a failure left besides.
  program.parser.ReleaseFrames();
}

void ScriptHost::ReleaseEnded() {
  std::vector<std::unique_ptr<Program>> idle;
  for (auto it = ending_.begin(); it != ending_.end();) {
    if (Busy(**it)) {
      ++it;
    } else {
      idle.push_back(std::move(*it));
      it = ending_.erase(it);
    }
  }
  for (const std::unique_ptr<Program>& program : idle) Release(*program);
}

}  // namespace app
