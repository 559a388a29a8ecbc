/*
 * Connects a script program to Qt components. The vcl_vcl library's add functions create a named
 * component of a kind. Each named component then gets a library of its own, whose calls reach that
 * kind's members through the kind's MemberIndex. Every kind has a Table of kSlotsPerKind slots:
 * its name list and index grow together, and each name's slot number is the count plus one. Host
 * objects given to AddOutsideObject are kept in outside_ and never deleted. Script-made components
 * go through Release, which waits while an event of theirs is being handled. AttachEngine must
 * come before any Add, because RegisterComponentLibrary uses run_.
 */
#include "gui_bridge/core/registrator.h"

#include <QWidget>

#include <algorithm>
#include <atomic>

#include "common/failure.h"
#include "common/text_ops.h"
#include "engine/messages.h"
#include "gui_bridge/core/constants.h"
#include "gui_bridge/core/error_codes.h"
#include "gui_bridge/widgets/visibility.h"

namespace gui_bridge {
namespace {

// The library under which the add functions are both called and declared.
constexpr char kLibrary[] = "vcl_vcl";

// Release order: panels first, so that what sits on them goes with them, and forms last.
constexpr Kind kReleaseOrder[] = {Kind::kPanel,       Kind::kButton,     Kind::kLabel,     Kind::kCheckbox,
                                  Kind::kEdit,        Kind::kMemo,       Kind::kImage,     Kind::kTimer,
                                  Kind::kCombobox,    Kind::kListbox,    Kind::kScrollbar, Kind::kRichedit,
                                  Kind::kMediaplayer, Kind::kOpendialog, Kind::kSavedialog};

// A dynamic property name that no other bridge uses.
QByteArray PropertyOfThisBridge(const char* stem) {
  // Shared by every bridge in the process, so each name gets a number no other bridge has. Members
  // initialise in declaration order, so the first bridge gets vclEvents1 and vclTag2, and the next
  // gets vclEvents3 and vclTag4.
  static std::atomic<int> serial{0};
  return stem + QByteArray::number(++serial);
}

// Compares pointers only; a null entry never matches a live object.
bool Contains(const TVCLRegistrator::OutsideList& list, const QObject* object) {
  return std::find(list.begin(), list.end(), object) != list.end();
}

}  // namespace

// Holds the base class's UTF-8 conversion, which is used until SetTextConversion hands over
// another.
const TextConversion TVCLRegistrator::kUtf8;

TVCLRegistrator::TVCLRegistrator()
    : eventsProperty_(PropertyOfThisBridge("vclEvents")), tagProperty_(PropertyOfThisBridge("vclTag")) {}

// Blocking this object's signals keeps formsChanged, which destroyed forms trigger, from being
// emitted while the bridge is being torn down.
TVCLRegistrator::~TVCLRegistrator() {
  blockSignals(true);
  // Only ReleaseObjects sets released_. If the host skipped it, the release happens here, with the
  // host objects that still exist as the outside list.
  if (!released_) {
    OutsideList outside;
    for (const QPointer<QObject>& object : outside_) outside.push_back(object.data());
    ReleaseObjects(outside);
  }
  // Host objects outlive the bridge: nothing of this bridge may stay on them.
  for (const QPointer<QObject>& object : outside_) {
    // QPointer is null for host objects already destroyed.
    if (!object) continue;
    // An invalid QVariant removes the dynamic property.
    object->setProperty(eventsProperty_.constData(), {});
    ClearTag(object);
  }
}

// Starts a fresh run: every name, index entry and slot is forgotten, and handler numbering
// restarts from zero. The slots are only cleared here; nothing is deleted.
void TVCLRegistrator::AttachEngine(engine::RunContext& run) {
  run_ = &run;
  bindingCount_ = 0;
  for (Table& table : tables_) {
    table.names.Clear();
    table.index.Clear();
    table.objects.fill(nullptr);
  }
}

void TVCLRegistrator::RegisterVCLLibrary(engine::TStaticCaller& caller) {
  caller.RegisterLibraryObject(
      kLibrary,
      [this](engine::RunContext&, engine::TVarHandler& arguments, const std::string& function,
             engine::TResultHandler&) {
        // The call is matched against each kind's add function. A name that matches none does
        // nothing. A match passes nullopt, so Add creates a new component.
        for (const KindInfo& info : Kinds()) {
          if (function == info.addFunction) {
            // Names are stored lowercased; the first script argument is the component name.
            Add(info.kind, common::LowerCase(engine::ParamString(arguments, 1)), std::nullopt);
            return;
          }
        }
      },
      [](engine::TFunctionHolder& functions, engine::TVarHandler&) {
        // Declaration follows KindsInAddOrder, which may differ from the order of Kinds used for
        // calls.
        for (const KindInfo* info : KindsInAddOrder()) {
          engine::TFunction& entry = engine::DeclareStaticFunction(functions, info->addFunction, kLibrary);
          entry.Params = "string name";
          entry.Doc = info->addDoc;
        }
      });
  DeclareConstants(caller.Context().GlobalScope());
}

bool TVCLRegistrator::AddOutsideObject(Kind kind, std::string_view name, QObject* object,
                                       OutsideList& outside) {
  // Checked before the object enters either outside list, so a rejected object is recorded
  // nowhere.
  if (TableOf(kind).names.Count() >= kSlotsPerKind) {
    engine::ReportError(kTooManyComponents);
    return false;
  }
  // A null pointer is not recorded. It still reaches Add as an engaged optional, so the slot is
  // named but stays empty and no component is created.
  if (object) {
    outside.push_back(object);
    outside_.emplace_back(object);
  }
  Add(kind, common::LowerCase(name), object);
  return true;
}

void TVCLRegistrator::Add(Kind kind, std::string name, std::optional<QObject*> object) {
  Table& table = TableOf(kind);
  if (table.names.Count() >= kSlotsPerKind) {
    engine::ReportError(kTooManyComponents);
    return;
  }
  // Slots are 1-based and follow the order of names: the third name of a kind gets slot 3, even
  // when it repeats an earlier name.
  const int number = table.names.Count() + 1;
  table.names.Add(name, number);
  table.index.Add(name, number, InfoOf(kind).members);
  // An engaged optional, even one holding nullptr, takes the host's object instead of creating
  // one.
  if (object) {
    table.objects[static_cast<std::size_t>(number - 1)] = *object;
  } else {
    CreateComponent(kind, number);
  }
  RegisterComponentLibrary(kind, name, number);
}

void TVCLRegistrator::RegisterComponentLibrary(Kind kind, const std::string& name, int number) {
  const KindInfo& info = InfoOf(kind);
  // For example, a prefix and the name "ok" give the library and function stem the engine sees,
  // such as prefix + "ok" + ".show".
  const std::string library = info.prefix + name;
  // A later component of a taken name registers a library of the same name; the engine calls every
  // library of a name, and acting twice on the first component would be wrong.
  const bool acts = TableOf(kind).names.NumberOf(name) == number;
  run_->StaticCaller().AddLibraryObject(
      library,
      [this, kind, acts](engine::RunContext&, engine::TVarHandler& arguments, const std::string& function,
                         engine::TResultHandler& result) {
        // Dispatch goes by function name through the index, not by slot number, so a single acting
        // library serves every namesake.
        if (acts) CallMember(kind, function, arguments, result);
      },
      [name, library, members = info.members](engine::TFunctionHolder& functions, engine::TVarHandler&) {
        for (const Member& member : members) {
          engine::TFunction& entry = engine::DeclareStaticFunction(functions, name + member.suffix, library);
          entry.Params = member.params;
          entry.Doc = member.doc;
        }
      });
}

void TVCLRegistrator::CallMember(Kind kind, const std::string& function, engine::TVarHandler& arguments,
                                 engine::TResultHandler& result) {
  // Only media player members have a common::Failure turned into a script error. For other kinds
  // it propagates to the caller.
  if (kind != Kind::kMediaplayer) {
    Dispatch(kind, function, arguments, result);
    return;
  }
  try {
    Dispatch(kind, function, arguments, result);
  } catch (const common::Failure&) {
    engine::ReportError(kMediaPlayerError);
  }
}

void TVCLRegistrator::Dispatch(Kind kind, const std::string& function, engine::TVarHandler& arguments,
                               engine::TResultHandler& result) {
  // Null when no name and suffix of this kind form `function`.
  const std::vector<MemberIndex::Match>* found = TableOf(kind).index.Find(function);
  if (!found) return;
  // A member may run script handlers that add components, which changes the index.
  const std::vector<MemberIndex::Match> matches = *found;
  const std::span<const Member> members = InfoOf(kind).members;
  // Order is by slot, then member. With "btn" in slots 2 and 5, a kEveryNamesake member runs for
  // slot 2 and then for slot 5.
  for (const MemberIndex::Match& match : matches) {
    const Member& member = members[static_cast<std::size_t>(match.member)];
    // The table is read again on each pass because an earlier member may have created or freed a
    // component.
    QObject* object = TableOf(kind).objects[static_cast<std::size_t>(match.slot - 1)];
    // An empty slot runs only members flagged kOnEmptySlot; others are skipped silently.
    if (object || (member.flags & kOnEmptySlot)) {
      member.run(MemberCall{*this, kind, match.slot, object, arguments, result});
    }
    // Without kEveryNamesake, the loop stops after the first match, whether or not it ran.
    if (!(member.flags & kEveryNamesake)) return;
  }
}

void TVCLRegistrator::CreateComponent(Kind kind, int slot) {
  QPointer<QObject>& place = TableOf(kind).objects[static_cast<std::size_t>(slot - 1)];
  // The replaced component stays the bridge's to release, and AnyScriptFormVisible still counts
  // it.
  if (place) replaced_.push_back(place);
  QObject* object = InfoOf(kind).create();
  place = object;
  Adopt(kind, object);
}

void TVCLRegistrator::Adopt(Kind kind, QObject* object) {
  // Non-form components only get these attributes. Forms are also marked, filtered by this bridge,
  // and announce their destruction through formsChanged.
  if (kind != Kind::kForm) {
    MarkVisibleWhenParented(object);
    // A mouse event belongs to the component under the pointer: one that the component leaves
    // unhandled must not reach its form or panel as well.
    if (auto* widget = qobject_cast<QWidget*>(object)) widget->setAttribute(Qt::WA_NoMousePropagation);
    return;
  }
  object->setProperty(kScriptFormProperty, true);
  object->installEventFilter(this);
  connect(object, &QObject::destroyed, this, &TVCLRegistrator::formsChanged);
}

void TVCLRegistrator::FreeComponent(Kind kind, int slot) {
  QPointer<QObject>& place = TableOf(kind).objects[static_cast<std::size_t>(slot - 1)];
  // The slot is emptied before release, so nothing can find the component while it goes. Host
  // objects stay alive and only lose their slot.
  QObject* object = place;
  place = nullptr;
  // The host's own windows are never the bridge's to release, whatever a script asks.
  if (std::find(outside_.begin(), outside_.end(), object) == outside_.end()) Release(object);
}

void TVCLRegistrator::Release(QObject* object) {
  if (!object) return;
  // A component whose event is being handled, or that holds one, goes once the event is over.
  const bool busy = std::any_of(dispatching_.begin(), dispatching_.end(), [object](QObject* sender) {
    for (QObject* o = sender; o; o = o->parent()) {
      if (o == object) return true;
    }
    return false;
  });
  if (!busy) {
    delete object;
    return;
  }
  // Hidden now so it vanishes at once, and deleted once control returns to the event loop.
  if (auto* widget = qobject_cast<QWidget*>(object)) widget->hide();
  object->deleteLater();
}

void TVCLRegistrator::ReleaseTable(Kind kind, const OutsideList& outside) {
  // Every slot of the kind is cleared, host objects included; only script-made objects are
  // released.
  for (QPointer<QObject>& place : TableOf(kind).objects) {
    QObject* object = place;
    place = nullptr;
    if (object && !Contains(outside, object)) Release(object);
  }
}

void TVCLRegistrator::ReleaseObjects(const OutsideList& outside) {
  // Goes slot by slot, and through every kind in kReleaseOrder within each slot. Qt deletes
  // children with their parent, so QPointer slots of children already gone read null and are
  // skipped. Forms are not in kReleaseOrder and are handled below.
  for (int slot = 0; slot < kSlotsPerKind; ++slot) {
    for (Kind kind : kReleaseOrder) {
      QPointer<QObject>& place = TableOf(kind).objects[static_cast<std::size_t>(slot)];
      QObject* object = place;
      place = nullptr;
      if (object && !Contains(outside, object)) Release(object);
    }
  }
  for (Table& table : tables_) {
    table.names.Clear();
    table.index.Clear();
  }
  // Forms go after every other kind and after the names are cleared.
  ReleaseTable(Kind::kForm, outside);
  // Components replaced by .create go last; those already deleted with a parent read null.
  for (const QPointer<QObject>& object : replaced_) {
    if (object && !Contains(outside, object)) Release(object);
  }
  replaced_.clear();
  // Stops the destructor from releasing a second time.
  released_ = true;
}

QObject* TVCLRegistrator::Object(Kind kind, std::string_view name) const {
  // NumberOf gives a value below 1 for an unknown name. data() is null when the slot is empty or
  // its object is gone.
  const int number = TableOf(kind).names.NumberOf(name);
  return number < 1 ? nullptr : TableOf(kind).objects[static_cast<std::size_t>(number - 1)].data();
}

bool TVCLRegistrator::AnyScriptFormVisible() const {
  auto visible = [](const QObject* object) {
    const auto* form = qobject_cast<const QWidget*>(object);
    // The script-form property leaves out host windows that sit in form slots.
    return form && form->property(kScriptFormProperty).toBool() && form->isVisible();
  };
  const auto& forms = TableOf(Kind::kForm).objects;
  // Replaced forms still count while they exist.
  return std::any_of(forms.begin(), forms.end(), [&](const QPointer<QObject>& f) { return visible(f); }) ||
         std::any_of(replaced_.begin(), replaced_.end(),
                     [&](const QPointer<QObject>& f) { return visible(f); });
}

std::optional<QWidget*> TVCLRegistrator::FindContainer(std::string_view name) const {
  // Forms are searched before panels, so a form and a panel sharing a name resolve to the form.
  for (Kind kind : {Kind::kForm, Kind::kPanel}) {
    const int number = TableOf(kind).names.NumberOf(name);
    if (number >= 1)
      return qobject_cast<QWidget*>(TableOf(kind).objects[static_cast<std::size_t>(number - 1)]);
  }
  return std::nullopt;
}

}  // namespace gui_bridge
