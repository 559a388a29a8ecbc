#pragma once

#include <QObject>
#include <QPointer>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/function_holder.h"
#include "engine/run_context.h"
#include "engine/static_caller.h"
#include "gui_bridge/core/db_list.h"
#include "gui_bridge/core/events.h"
#include "gui_bridge/core/kinds.h"
#include "gui_bridge/core/member_index.h"
#include "gui_bridge/core/text_conversion.h"

class QWidget;

namespace gui_bridge {

// The bridge between one script program and the windows and controls its script builds: the
// library vcl_vcl, one library per named component, the components themselves and the event
// bindings. Host calling order: AttachEngine, RegisterVCLLibrary (after the standard libraries),
// AddOutsideObject for the host's own windows, and ReleaseObjects before destruction.
//
// Everything runs on the GUI thread. A binding on a host object made through this bridge ends
// with the bridge: the connections and event filters go when it is destroyed.
class TVCLRegistrator : public QObject {
  Q_OBJECT

 public:
  // Objects of the host that the bridge must never release.
  using OutsideList = std::vector<QObject*>;

  TVCLRegistrator();
  ~TVCLRegistrator() override;

  void AttachEngine(engine::RunContext& run);
  // Registers vcl_vcl and declares the forty constants in the global scope.
  void RegisterVCLLibrary(engine::TStaticCaller& caller);
  // Makes a host object callable under `name`, appended to `outside`. False when the kind is full.
  // A null object (a window the host has not made yet) names an empty slot, which only .create fills.
  bool AddOutsideObject(Kind kind, std::string_view name, QObject* object, OutsideList& outside);
  // Releases every component a script made, forms last; host objects only leave their slots.
  void ReleaseObjects(const OutsideList& outside);

  // The program's code page, for instance; the bridge keeps a reference.
  void SetTextConversion(const TextConversion& conversion) { text_ = &conversion; }
  const TextConversion& Text() const { return *text_; }

  // The component in the slot of the first name `name` of the kind; none when empty or unknown.
  QObject* Object(Kind kind, std::string_view name) const;
  // Whether a form that a script made is shown.
  bool AnyScriptFormVisible() const;
  // Whether a handler text of this bridge is running; the program must stay until it returns.
  bool Dispatching() const { return !dispatching_.empty(); }
  // The handler numbers of `component` that this bridge wrote: slot 1 in bits 0-7, 2 in 8-15, 3 in 16-23.
  std::uint32_t TagOf(const QObject* component) const;

  // For members.
  void CreateComponent(Kind kind, int slot);
  void FreeComponent(Kind kind, int slot);
  // The form, else the panel, of that name; none when neither exists.
  std::optional<QWidget*> FindContainer(std::string_view name) const;
  void Bind(QObject* object, Event event, int slot, std::string text);
  int MouseX() const { return mouseX_; }
  int MouseY() const { return mouseY_; }

 signals:
  // A script-made form was hidden, closed or destroyed.
  void formsChanged();
  // A handler text has returned.
  void handlerFinished();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Marks the forms that scripts made, which the bridge watches and serves.
  static constexpr char kScriptFormProperty[] = "vclScriptForm";
  struct Table {
    std::array<QPointer<QObject>, kSlotsPerKind> objects;
    TDBList names;
    MemberIndex index;
  };

  Table& TableOf(Kind kind) { return tables_[static_cast<std::size_t>(IndexOf(kind))]; }
  const Table& TableOf(Kind kind) const { return tables_[static_cast<std::size_t>(IndexOf(kind))]; }
  // Names the next slot of the kind; `object` fills it, nullopt makes a new component for it.
  void Add(Kind kind, std::string name, std::optional<QObject*> object);
  void RegisterComponentLibrary(Kind kind, const std::string& name, int number);
  void CallMember(Kind kind, const std::string& function, engine::TVarHandler& arguments,
                  engine::TResultHandler& result);
  void Dispatch(Kind kind, const std::string& function, engine::TVarHandler& arguments,
                engine::TResultHandler& result);
  void Adopt(Kind kind, QObject* object);
  void ConnectSignal(QObject* object, Event event);
  void RunHandler(QObject* sender, int slot);
  void Release(QObject* object);
  void ReleaseTable(Kind kind, const OutsideList& outside);
  bool IsBound(QObject* component, Event event) const;
  int SlotOf(QObject* component, Event event) const;
  void SetSlotOf(QObject* component, Event event, int slot);
  void ClearTag(QObject* object);

  engine::RunContext* run_ = nullptr;
  std::array<Table, kKindCount> tables_;
  std::array<std::string, kMaxBindings + 1> handlers_;
  int bindingCount_ = 0;
  int mouseX_ = 0;
  int mouseY_ = 0;
  // Components that .create replaced in their slot: still the bridge's to release.
  std::vector<QPointer<QObject>> replaced_;
  std::vector<QPointer<QObject>> outside_;
  std::vector<QObject*> dispatching_;
  bool released_ = false;
  const QByteArray eventsProperty_;
  // Host objects can carry bindings of several bridges at once, so each keeps its own tag.
  const QByteArray tagProperty_;
  static const TextConversion kUtf8;
  const TextConversion* text_ = &kUtf8;
};

}  // namespace gui_bridge
