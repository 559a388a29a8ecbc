#pragma once

#include <cstdint>
#include <span>

class QObject;

namespace gui_bridge {

struct Member;

// The sixteen component kinds; the numbers are the table numbers, which also fix the order of
// release.
enum class Kind : std::uint8_t {
  kButton = 1,
  kForm,
  kLabel,
  kCheckbox,
  kEdit,
  kMemo,
  kImage,
  kTimer,
  kCombobox,
  kListbox,
  kScrollbar,
  kRichedit,
  kMediaplayer,
  kOpendialog,
  kSavedialog,
  kPanel,
};

inline constexpr int kKindCount = 16;
inline constexpr int kSlotsPerKind = 100;

struct KindInfo {
  Kind kind;
  const char* addFunction;  // "addbutton"
  const char* addDoc;
  const char* prefix;  // "vcl_button_"
  std::span<const Member> members;
  QObject* (*create)();
};

// Kinds in table order.
std::span<const KindInfo> Kinds();
const KindInfo& InfoOf(Kind kind);
// Kinds in the order vcl_vcl declares its add functions.
std::span<const KindInfo* const> KindsInAddOrder();
inline int IndexOf(Kind kind) {
  return static_cast<int>(kind) - 1;
}

}  // namespace gui_bridge
