#pragma once

#include "common/date_time.h"

#include <QDateTime>
#include <QString>

namespace app {

// Day numbers as the date pickers hold them: in UTC, so that no daylight-saving gap moves them.
QDateTime ToQDateTime(common::DateTime value);
common::DateTime FromQDateTime(const QDateTime& value);

// The locale's long time format without its zone name.
QString LongTimeFormat();

// "Date Stamp: " with the short date and, unless the time is exactly midnight, the long time,
// both in the user's locale.
QString DateStampText(common::DateTime value);

}  // namespace app
