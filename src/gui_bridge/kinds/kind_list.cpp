/*
 * Holds the single table of component kinds and answers lookups into it. Each entry ties a Kind to
 * its script add function name, that function's description, a name prefix, its member table and
 * the factory that makes its widget. Kinds returns the entries in table order, and InfoOf indexes
 * the table through IndexOf. KindsInAddOrder gives the same entries in a second order, with the
 * form ahead of the button.
 */
#include "gui_bridge/core/kinds.h"

#include <array>

#include "gui_bridge/kinds/kind_tables.h"

namespace gui_bridge {
namespace {

// Built once on the first call and kept for the rest of the program; the spans inside point at the
// member tables defined in each kind's own file.
const std::array<KindInfo, kKindCount>& Table() {
  static const std::array<KindInfo, kKindCount> kinds = {{
      {Kind::kButton, "addbutton", "none;Inserts new button with name.", "vcl_button_", ButtonMembers(),
       NewButton},
      {Kind::kForm, "addform", "none;Inserts new form with name.", "vcl_form_", FormMembers(), NewForm},
      {Kind::kLabel, "addlabel", "none;Inserts new label with name.", "vcl_label_", LabelMembers(), NewLabel},
      {Kind::kCheckbox, "addcheckbox", "none;Inserts new checkbox with name.", "vcl_checkbox_",
       CheckboxMembers(), NewCheckbox},
      {Kind::kEdit, "addedit", "none;Inserts new edit with name.", "vcl_edit_", EditMembers(), NewEdit},
      {Kind::kMemo, "addmemo", "none;Inserts new memo with name.", "vcl_memo_", MemoMembers(), NewMemo},
      {Kind::kImage, "addimage", "none;Inserts new image with name.", "vcl_image_", ImageMembers(), NewImage},
      {Kind::kTimer, "addtimer", "none;Inserts new timer with name.", "vcl_timer_", TimerMembers(), NewTimer},
      {Kind::kCombobox, "addcombobox", "none;Inserts new combobox with name.", "vcl_combobox_",
       ComboboxMembers(), NewCombobox},
      {Kind::kListbox, "addlistbox", "none;Inserts new listbox with name.", "vcl_listbox_", ListboxMembers(),
       NewListbox},
      {Kind::kScrollbar, "addscrollbar", "none;Inserts new scrollbar with name.", "vcl_scrollbar_",
       ScrollbarMembers(), NewScrollbar},
      {Kind::kRichedit, "addrichedit", "none;Inserts new richedit with name.", "vcl_richedit_",
       RicheditMembers(), NewRichedit},
      {Kind::kMediaplayer, "addmediaplayer", "none;Inserts new mediaplayer with name.", "vcl_mediaplayer_",
       MediaplayerMembers(), NewMediaplayer},
      {Kind::kOpendialog, "addopendialog", "none;Inserts new opendialog with name.", "vcl_opendialog_",
       OpendialogMembers(), NewOpendialog},
      {Kind::kSavedialog, "addsavedialog", "none;Inserts new savedialog with name.", "vcl_savedialog_",
       SavedialogMembers(), NewSavedialog},
      {Kind::kPanel, "addpanel", "none;Inserts new panel with name.", "vcl_panel_", PanelMembers(), NewPanel},
  }};
  return kinds;
}

}  // namespace

std::span<const KindInfo> Kinds() {
  return Table();
}

const KindInfo& InfoOf(Kind kind) {
  // Returns the right entry only while IndexOf(kind) matches the kind's position in the table
  // above, so a change to the table's order has to go together with IndexOf.
  return Table()[static_cast<std::size_t>(IndexOf(kind))];
}

// Pointers into the same table, built once. Slots 0 and 1 are set by hand to form and button. Each
// later slot table-1 takes the kind whose enum value is table, so slot 2 gets Kind 3 and the last
// slot gets Kind kKindCount.
std::span<const KindInfo* const> KindsInAddOrder() {
  // vcl_vcl declares the form's add function first, the panel's last.
  static const std::array<const KindInfo*, kKindCount> order = [] {
    std::array<const KindInfo*, kKindCount> kinds{};
    kinds[0] = &InfoOf(Kind::kForm);
    kinds[1] = &InfoOf(Kind::kButton);
    for (int table = 3; table <= kKindCount; ++table) kinds[table - 1] = &InfoOf(static_cast<Kind>(table));
    return kinds;
  }();
  return order;
}

}  // namespace gui_bridge
