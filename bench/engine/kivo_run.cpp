/*
 * Wraps a Kivo program so that library registration, setting the source and preparation all happen
 * in the constructor. Only RunMain falls inside Run's thread-CPU timing, and Exported reads the
 * context's export list afterwards.
 */
#include "kivo_run.h"

#include "cpu_clock.h"
#include "engine/messages.h"
#include "engine/run_context.h"
#include "libs/std_parts.h"

KivoRun::KivoRun(const std::string& text, bool strings) {
  program_.ServeHost(host_);
  if (strings) {
    libs::RegisterStdStandard(program_.StaticCaller());
    libs::RegisterStdString(program_.StaticCaller());
    program_.StaticCaller().DeclareLibraries();
  }
  program_.SetSource(text);
  program_.Prepare();
}

double KivoRun::Run() {
  const double start = ThreadSeconds();
  program_.RunMain();
  return ThreadSeconds() - start;
}

std::string KivoRun::Exported() {
  const std::vector<std::string>& values = program_.Context().ExportValues;
  // The back of ExportValues is taken as the latest export, and an empty list yields an empty
  // string instead of calling back() on nothing.
  return values.empty() ? std::string() : values.back();
}

void QuietDiagnostics() {
  engine::SetErrorHook([](int, const std::string&, const std::string&) {});
  engine::SetScriptDiagnostics(true);
}
