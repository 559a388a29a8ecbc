/*
 * Declares the libraries and named objects of every catalogue script program. The script libraries
 * are registered first, with the bridge's library registered by the callback; lumarest_locals
 * follows, and DeclareLibraries then runs after all registrations. AddProgramObjects adds five
 * windows and buttons by name into `outside`, which the caller later releases.
 */
#include "app/scripting/program_libraries.h"

#include "libs/script_libraries.h"

#include <QPushButton>
#include <QWidget>

namespace app {

void DeclareProgramLibraries(engine::TStaticCaller& caller, gui_bridge::TVCLRegistrator& bridge,
                             AppState& state, DirectMail mail) {
  libs::RegisterScriptLibraries(caller,
                                [&bridge](engine::TStaticCaller& c) { bridge.RegisterVCLLibrary(c); });
  RegisterLumarestLocals(caller, state, std::move(mail));
  // Must come last, once every library is registered, or later ones would be left undeclared.
  caller.DeclareLibraries();
}

void AddProgramObjects(gui_bridge::TVCLRegistrator& bridge, const ScriptObjects& objects,
                       gui_bridge::TVCLRegistrator::OutsideList& outside) {
  using gui_bridge::Kind;
  // Pointers not yet made are passed on as null.
  bridge.AddOutsideObject(Kind::kForm, "mform", objects.mform, outside);
  bridge.AddOutsideObject(Kind::kForm, "helpform", objects.helpform, outside);
  bridge.AddOutsideObject(Kind::kForm, "setcommform", objects.setcommform, outside);
  bridge.AddOutsideObject(Kind::kButton, "pbutton1", objects.pbutton1, outside);
  bridge.AddOutsideObject(Kind::kButton, "pbutton2", objects.pbutton2, outside);
}

}  // namespace app
