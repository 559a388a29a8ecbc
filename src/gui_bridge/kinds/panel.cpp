/*
 * Gives panels the shared members plus .gcolor, and makes each new panel as a ScriptPanel.
 */
#include "gui_bridge/kinds/kind_tables.h"
#include "gui_bridge/kinds/shared_members.h"
#include "gui_bridge/widgets/appearance.h"
#include "gui_bridge/widgets/script_panel.h"

namespace gui_bridge {
namespace {

// Reads the background through Background and packs it into one integer with PackedFromColor, the
// reverse of the ColorFromPacked conversion that the shared SetColor applies for .scolor.
void GetColor(const MemberCall& call) {
  call.Return(PackedFromColor(Background(call.Widget())));
}

// clang-format off
constexpr Member kPanelMembers[] = {
    shared::kCursor,
    shared::kCreate,
    shared::kFree,
    shared::kRefresh,
    shared::kParent,
    shared::kOnclick,
    shared::kAlign,
    shared::kGleft,
    shared::kGtop,
    shared::kGwidth,
    shared::kGheight,
    shared::kHandle,
    shared::kSleft,
    shared::kPos,
    shared::kStop,
    shared::kSwidth,
    shared::kSheight,
    shared::kGcaption,
    shared::kScaption,
    shared::kGvisible,
    shared::kSvisible,
    shared::kGenabled,
    shared::kSenabled,
    shared::kBorderstyle,
    shared::kScolor,
    {".gcolor", "", "int;Returns color of object.", GetColor},
};
// clang-format on

}  // namespace

// The span covers a constexpr table, valid for the whole program.
std::span<const Member> PanelMembers() {
  return kPanelMembers;
}

QObject* NewPanel() {
  return new ScriptPanel;
}

}  // namespace gui_bridge
