#pragma once

#include <cstdint>
#include <string>

#include "desktop/desktop.h"
#include "engine/static_caller.h"
#include "libs/library_table.h"

// What api_api and api_hstr share.
namespace libs {

void RegisterApiApi(TStaticCaller& caller);
void RegisterApiHstr(TStaticCaller& caller);

// Window handles travel through scripts as 32-bit ints.
inline desktop::WindowId WindowArgument(LibraryCall& c, int position) {
  return static_cast<desktop::WindowId>(static_cast<std::uint32_t>(c.Int(position)));
}
inline std::int32_t HandleValue(std::uint32_t handle) {
  return static_cast<std::int32_t>(handle);
}

// At most `limit` bytes, never ending inside a UTF-8 sequence: the fixed sizes that these
// functions' texts keep to.
std::string CutText(std::string text, std::size_t limit);

// The first top-level window whose class and title equal those given, ignoring case; a null
// one is left out of the comparison. 0 when none matches.
desktop::WindowId FindTopLevel(desktop::Desktop& desktop, const std::string* className,
                               const std::string* title);

}  // namespace libs
