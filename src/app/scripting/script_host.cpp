#include "app/scripting/script_host.h"

#include "app/app_state.h"
#include "app/scripting/script_trust.h"
#include "common/lines.h"
#include "engine/cline_parser.h"
#include "engine/messages.h"
#include "gui_bridge/core/registrator.h"

#include <QWidget>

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
  engine::SetErrorHook(
      [this](int code, const std::string& message, const std::string&) { ShowError(code, message); });
  engine::SetScriptDiagnostics(true);

  DeclareProgramLibraries(parser.StaticCaller(), bridge, state_, mail_);
  AddProgramObjects(bridge, objects_(), program->outside);
  return program;
}

void ScriptHost::ShowError(int code, const std::string& message) {
  state_.dialogs.Show(
      MessageKind::Error,
      QStringLiteral("Error in script: %1, with log string: %2").arg(code).arg(state_.Text(message)));
}

void ScriptHost::RunStartScript(const std::string& text) {
  EndStartScript();
  // The script's dialogs need their window, and a script that runs long must leave it usable.
  if (QWidget* window = objects_().mform) window->show();
  Guarded([&] {
    start_ = SetUp(false);
    Program& program = *start_;
    // Handlers may run from the bridge after a run ends; an ended program may be waiting for them.
    connect(program.bridge.get(), &gui_bridge::TVCLRegistrator::handlerFinished, this,
            &ScriptHost::ReleaseEnded, Qt::QueuedConnection);
    ++program.runs;
    Guarded([&] {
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
  Guarded([&] {
    program = SetUp(true);
    program->canClose = canClose;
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
