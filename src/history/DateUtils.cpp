#include "history/DateUtils.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>

namespace DateUtils {

namespace {

// The languages whose unit words take a plural "s" here; all others use the singular keys.
constexpr std::array pluralLanguages{"en", "fr", "es", "de", "it", "nl", "sv", "da", "no", "pt"};

struct Unit {
    const char *singular;
    const char *plural;
};
constexpr Unit year{QT_TRANSLATE_NOOP("DateUtils", "year ago"), QT_TRANSLATE_NOOP("DateUtils", "years ago")};
constexpr Unit month{QT_TRANSLATE_NOOP("DateUtils", "month ago"), QT_TRANSLATE_NOOP("DateUtils", "months ago")};
constexpr Unit week{QT_TRANSLATE_NOOP("DateUtils", "week ago"), QT_TRANSLATE_NOOP("DateUtils", "weeks ago")};
constexpr Unit day{QT_TRANSLATE_NOOP("DateUtils", "day ago"), QT_TRANSLATE_NOOP("DateUtils", "days ago")};
constexpr Unit hour{QT_TRANSLATE_NOOP("DateUtils", "hour ago"), QT_TRANSLATE_NOOP("DateUtils", "hours ago")};
constexpr Unit minute{QT_TRANSLATE_NOOP("DateUtils", "minute ago"), QT_TRANSLATE_NOOP("DateUtils", "minutes ago")};
constexpr Unit second{QT_TRANSLATE_NOOP("DateUtils", "second ago"), QT_TRANSLATE_NOOP("DateUtils", "seconds ago")};

bool pluralizes(const QString &languageCode)
{
    const QString language = languageCode.isEmpty() ? QStringLiteral("en") : languageCode;
    for (const char *plural : pluralLanguages) {
        if (language == QLatin1String(plural))
            return true;
    }
    return false;
}

// Whole units of `add` that fit from `from` without passing `to`; moves `from` on by them. The
// estimate comes from the calendar fields and is off by a unit or two at most (a unit varies in
// length: months, leap years, daylight saving, no year 0), so a few steps settle it whatever the
// distance; counting up from zero would take a step per unit.
template <typename Add> qint64 wholeUnits(QDateTime &from, const QDateTime &to, qint64 estimate, Add add)
{
    qint64 count = std::max<qint64>(0, estimate);
    while (count > 0 && add(from, count) > to)
        --count;
    while (add(from, count + 1) <= to)
        ++count;
    from = add(from, count);
    return count;
}

// Calendar years from year `from` to year `to`; the calendar has no year 0 (1 BC is followed by AD 1).
qint64 yearsBetween(int from, int to)
{
    return qint64(to) - from - (from < 0 && to > 0 ? 1 : 0);
}

} // namespace

std::int64_t withinCalendar(std::int64_t secondsSince1970)
{
    return std::clamp(secondsSince1970, -calendarLimit, calendarLimit);
}

Elapsed elapsed(std::int64_t createdOn, const QDateTime &now, const QTimeZone &zone, const QString &languageCode)
{
    QDateTime cursor = QDateTime::fromSecsSinceEpoch(withinCalendar(createdOn), zone);
    const QDateTime end = now.toTimeZone(zone);
    qint64 years = 0;
    qint64 months = 0;
    qint64 days = 0;
    qint64 seconds = 0;
    if (cursor.isValid() && end.isValid() && cursor <= end) {
        const QDate last = end.date();
        years = wholeUnits(cursor, end, yearsBetween(cursor.date().year(), last.year()),
                           [](const QDateTime &from, qint64 n) { return from.addYears(int(n)); });
        months = wholeUnits(cursor, end,
                            12 * yearsBetween(cursor.date().year(), last.year()) + last.month() - cursor.date().month(),
                            [](const QDateTime &from, qint64 n) { return from.addMonths(int(n)); });
        days = wholeUnits(cursor, end, cursor.date().daysTo(last),
                          [](const QDateTime &from, qint64 n) { return from.addDays(n); });
        seconds = std::max<qint64>(0, cursor.secsTo(end));
    }
    const std::array<std::pair<qint64, Unit>, 6> units{{
        {years, year},
        {months, month},
        {days / 7, week},
        {days % 7, day},
        {seconds / 3600, hour},
        {seconds % 3600 / 60, minute},
    }};
    Elapsed result{seconds % 60, second.singular};
    const Unit *unit = &second;
    for (const auto &[count, candidate] : units) {
        if (count >= 1) {
            result.count = count;
            unit = &candidate;
            break;
        }
    }
    result.key = result.count > 1 && pluralizes(languageCode) ? unit->plural : unit->singular;
    return result;
}

QString timeAgo(std::int64_t createdOn, const QDateTime &now, const QTimeZone &zone, const QString &languageCode)
{
    const Elapsed phrase = elapsed(createdOn, now, zone, languageCode);
    return QString::number(phrase.count) + QLatin1Char(' ') + QCoreApplication::translate("DateUtils", phrase.key);
}

QString timeAgo(std::int64_t createdOn, const QString &languageCode)
{
    return timeAgo(createdOn, QDateTime::currentDateTimeUtc(), QTimeZone::systemTimeZone(), languageCode);
}

} // namespace DateUtils
