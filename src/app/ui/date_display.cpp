/*
 * Converts between the program's DateTime values and QDateTime, and formats a record's date stamp
 * in the user's locale.
 */
#include "app/ui/date_display.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTimeZone>

namespace app {

QDateTime ToQDateTime(common::DateTime value) {
  const common::CalendarDate date = common::DecodeDate(value);
  const common::TimeOfDay time = common::DecodeTime(value);
  return QDateTime(QDate(date.year, date.month, date.day),
                   QTime(time.hour, time.minute, time.second, time.millisecond), QTimeZone::utc());
}

common::DateTime FromQDateTime(const QDateTime& value) {
  const QDate date = value.date();
  const QTime time = value.time();
  common::DateTime day = 0;
  common::DateTime clock = 0;
  // An invalid date gives 0; a valid date with an invalid time keeps only the day.
  if (!common::TryEncodeDate(date.year(), date.month(), date.day(), day)) return 0;
  if (!common::TryEncodeTime(time.hour(), time.minute(), time.second(), time.msec(), clock)) return day;
  return common::CombineDateTime(day, clock);
}

QString LongTimeFormat() {
  // Record times carry no zone, so the zone name of the locale's long format is left out.
  static const QRegularExpression zone(QStringLiteral("\\s*\\bt+\\b"));
  return QLocale().timeFormat(QLocale::LongFormat).remove(zone).trimmed();
}

QString DateStampText(common::DateTime value) {
  const QDateTime stamp = ToQDateTime(value);
  const QLocale locale;
  QString text = QStringLiteral("Date Stamp: ") + locale.toString(stamp.date(), QLocale::ShortFormat);
  if (stamp.time() != QTime(0, 0)) text += QLatin1Char(' ') + locale.toString(stamp.time(), LongTimeFormat());
  return text;
}

}  // namespace app
