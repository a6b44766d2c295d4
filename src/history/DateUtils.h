#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <cstdint>

// How long ago an entry was made, as a row of the history shows it ("3 days ago").
namespace DateUtils {

// The times the calendar arithmetic below works with: about 31 million years either side of 1970,
// far inside what the date types can hold. A stored time outside it was made by no clock.
constexpr std::int64_t calendarLimit = 1'000'000'000'000'000;

// The time (seconds since 1970) if it lies within calendarLimit, otherwise the nearer end of it.
std::int64_t withinCalendar(std::int64_t secondsSince1970);

// The largest calendar unit that fits into the time from `then` to `now`, with its count.
struct Elapsed {
    qint64 count = 0;
    // "year ago", "years ago", ... "second ago", "seconds ago": a key of the string table.
    const char *key = "second ago";
};

// The calendar difference from createdOn (seconds since 1970) to now in the time zone, split into
// years, months, weeks, days, hours, minutes and seconds (the larger units taking all they can);
// the first unit that is 1 or more gives the count, seconds when none is. The key is plural only
// when the count is above 1 and the language is one that forms plurals this way. Computed from the
// calendar fields, at the same cost for any createdOn: one beyond calendarLimit counts from that
// limit, and one after `now` gives 0 seconds.
Elapsed elapsed(std::int64_t createdOn, const QDateTime &now, const QTimeZone &zone, const QString &languageCode);

// The count, a space and the translated key.
QString timeAgo(std::int64_t createdOn, const QDateTime &now, const QTimeZone &zone, const QString &languageCode);

// The same at the current time, in the system's time zone and the given language.
QString timeAgo(std::int64_t createdOn, const QString &languageCode);

} // namespace DateUtils
