#pragma once

#include <QString>

#include <cstdint>
#include <string>

#include "engine/static_caller.h"
#include "gui_bridge/core/kinds.h"

class QWidget;

namespace gui_bridge {

class TVCLRegistrator;

// One member call: the component it acts on, its arguments and its result.
struct MemberCall {
  TVCLRegistrator& bridge;
  Kind kind;
  int slot;
  QObject* object;  // none only while .create runs on an empty slot
  engine::TVarHandler& arguments;
  engine::TResultHandler& result;

  std::int32_t Int(int position) const { return engine::ParamInt(arguments, position); }
  bool Bool(int position) const { return engine::ParamBool(arguments, position); }
  std::string Bytes(int position) const { return engine::ParamString(arguments, position); }
  // A text argument in Qt's form, through the bridge's conversion.
  QString Text(int position) const;
  QString FileName(int position) const;

  void Return(std::int32_t value) const { engine::ResultInt(result, value); }
  void Return(bool value) const { engine::ResultBool(result, value); }
  void Return(const QString& text) const;

  QWidget* Widget() const;
  // The component as the class a member needs; none for a host object of another class.
  template <typename T>
  T* As() const {
    return qobject_cast<T*>(object);
  }
};

enum MemberFlags : std::uint8_t {
  kNoFlags = 0,
  // Runs on an empty slot too (.create).
  kOnEmptySlot = 1,
  // Acts and lets the search go on, reaching every component of the kind with the name (.cursor, .align).
  kEveryNamesake = 2,
};

// One row of a kind's member table, in declaration order.
struct Member {
  const char* suffix;
  const char* params;
  const char* doc;
  void (*run)(const MemberCall& call);
  MemberFlags flags = kNoFlags;
};

}  // namespace gui_bridge
