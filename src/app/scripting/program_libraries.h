#pragma once

#include "app/scripting/lumarest_locals.h"
#include "gui_bridge/core/registrator.h"

class QPushButton;
class QWidget;

namespace app {

struct AppState;

// The program's windows and buttons that scripts reach by name; a window not made yet is null.
struct ScriptObjects {
  QWidget* mform = nullptr;
  QWidget* helpform = nullptr;
  QWidget* setcommform = nullptr;
  QPushButton* pbutton1 = nullptr;
  QPushButton* pbutton2 = nullptr;
};

// What every program of the catalogue's scripts declares, in the program's order: the script
// libraries with the bridge's vcl_vcl in its place, lumarest_locals, then the windows and buttons
// by name. The script editor's completion and the help's function list read the same program.
void DeclareProgramLibraries(engine::TStaticCaller& caller, gui_bridge::TVCLRegistrator& bridge,
                             AppState& state, DirectMail mail);
void AddProgramObjects(gui_bridge::TVCLRegistrator& bridge, const ScriptObjects& objects,
                       gui_bridge::TVCLRegistrator::OutsideList& outside);

}  // namespace app
