#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/date_time.h"

// Calendar days written YYYY-MM-DD, the way lmo shows record dates and takes --since.
namespace lmo {

std::string FormatIsoDate(common::DateTime date);
// The day at midnight; nothing for any other spelling or an impossible day.
std::optional<common::DateTime> ParseIsoDate(std::string_view text);

}  // namespace lmo
