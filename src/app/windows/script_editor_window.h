#pragma once

#include "app/scripting/script_trust.h"

#include <QWidget>

#include <string>

namespace app {

struct AppState;
class CodeEditor;
class FindDialog;
class LibraryCatalogue;
class ScriptHost;

// "Scripts": the catalogue's start and finish scripts, one page each. Its two texts are the ones a
// save writes: they start as the loaded scripts and every edit goes into them. Not modal, on top.
// Each editor marks the faults of its script's latest run, or of "Check".
class TForm8 final : public QWidget {
  Q_OBJECT

 public:
  TForm8(AppState& state, LibraryCatalogue& libraries, ScriptHost& scripts, QWidget* parent);

  CodeEditor& StartEditor() const { return *memo1; }
  CodeEditor& FinishEditor() const { return *memo4; }

 signals:
  // A script text that a save writes changed.
  void textsEdited();

 private:
  struct PageText;

  QWidget* BuildPage(CodeEditor* editor, const PageText& text);
  void Fill(CodeEditor& editor, const std::string& text);
  void LoadClick(CodeEditor& editor, const QString& title);
  void ClearClick(CodeEditor& editor);
  void CheckClick(ScriptKind kind);
  void ShowLastFaults(ScriptKind kind);
  CodeEditor& EditorOf(ScriptKind kind) const { return kind == ScriptKind::kStart ? *memo1 : *memo4; }
  void OpenAddress(const QString& address);

  AppState& state_;
  ScriptHost& scripts_;
  CodeEditor* memo1 = nullptr;  // start script
  CodeEditor* memo4 = nullptr;  // finish script
  FindDialog* find_ = nullptr;
  FindDialog* replace_ = nullptr;
};

}  // namespace app
