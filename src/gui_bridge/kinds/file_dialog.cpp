/*
 * Serves open and save dialogs from one member table. Each member acts only when the component is
 * a ScriptFileDialog. Texts pass through the bridge's conversion, but file names use the
 * byte-based file name conversion. The two factories differ only in the dialog mode.
 */
#include "gui_bridge/core/text_conversion.h"
#include "gui_bridge/kinds/kind_tables.h"
#include "gui_bridge/kinds/shared_members.h"
#include "gui_bridge/widgets/script_file_dialog.h"

// Open and save dialogs: the same members, another dialog.
namespace gui_bridge {
namespace {

void SetTitle(const MemberCall& call) {
  if (auto* dialog = call.As<ScriptFileDialog>()) dialog->setTitle(call.Text(1));
}

void SetInitialDir(const MemberCall& call) {
  // FileName keeps the path as file-system bytes rather than converting it with the text code
  // page.
  if (auto* dialog = call.As<ScriptFileDialog>()) dialog->setInitialDir(call.FileName(1));
}

void GetFileName(const MemberCall& call) {
  if (auto* dialog = call.As<ScriptFileDialog>()) {
    // The chosen name is returned as file-system bytes, the counterpart of how .initialdir reads
    // its argument.
    engine::ResultString(call.result, FileNameFromQt(dialog->fileName()));
  }
}

void SetFilter(const MemberCall& call) {
  if (auto* dialog = call.As<ScriptFileDialog>()) dialog->setFilter(call.Text(1));
}

void Execute(const MemberCall& call) {
  // The script receives execute's bool result.
  if (auto* dialog = call.As<ScriptFileDialog>()) call.Return(dialog->execute());
}

// clang-format off
constexpr Member kOpendialogMembers[] = {
    shared::kCreate,
    shared::kFree,
    {".onshow", "function value", "none;Registers what happends when dialog is displayed.", Bind<Event::kShow, 1>},
    {".title", "string value", "none;Changes title of dialog.", SetTitle},
    {".initialdir", "string value", "none;none;Changes initial directory of dialog.", SetInitialDir},
    {".filename", "", "none;none;Changes defualt filename of dialog.", GetFileName},
    {".filter", "string value", "none;none;Changes filter of dialog.", SetFilter},
    {".execute", "", "bool;Executes dialog. If execution succeed rerurns true", Execute},
};
// clang-format on

}  // namespace

std::span<const Member> OpendialogMembers() {
  return kOpendialogMembers;
}
// Both kinds have the same member list.
std::span<const Member> SavedialogMembers() {
  // Sharing the array gives both kinds the same member numbers in their indexes.
  return kOpendialogMembers;
}

QObject* NewOpendialog() {
  // The mode is the only difference between the two dialog kinds.
  return new ScriptFileDialog(ScriptFileDialog::Mode::kOpen);
}
QObject* NewSavedialog() {
  return new ScriptFileDialog(ScriptFileDialog::Mode::kSave);
}

}  // namespace gui_bridge
