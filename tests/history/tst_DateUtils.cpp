/*
 * Checks the age of a stored time, given in seconds since the epoch, as a count plus an
 * untranslated English key, and as the finished phrase. A table of cases feeds one comparison, so
 * a new boundary needs only a new row. Every case measures from the same fixed moment and zone,
 * which keeps results independent of the machine's clock and location. The phrase test installs a
 * translator for the whole application, so it has to remove it again.
 */
#include "history/DateUtils.h"

#include <QCoreApplication>
#include <QTest>
#include <QTranslator>

#include <limits>

// How long ago an entry was made, against a fixed "now" in a fixed time zone.
class DateUtilsTest : public QObject {
    Q_OBJECT

    // Noon on 15 March 2026 in Istanbul (no daylight saving there).
    const QTimeZone m_zone{QByteArrayLiteral("Europe/Istanbul")};
    // Must stay declared after m_zone, because members are initialised in declaration order and
    // this one reads it.
    const QDateTime m_now{QDate(2026, 3, 15), QTime(12, 0), m_zone};

    // A negative argument gives a time after m_now: ago(-90) lies 90 seconds ahead.
    qint64 ago(qint64 seconds) const { return m_now.toSecsSinceEpoch() - seconds; }

private slots:
    // Qt Test runs this before elapsed() and then calls elapsed() once per row. Values are matched
    // to columns by position and exact type, hence the qint64(...) around plain numbers.
    void elapsed_data()
    {
        QTest::addColumn<qint64>("createdOn");
        QTest::addColumn<QString>("language");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("key");
        const qint64 minute = 60;
        const qint64 hour = 3600;
        const qint64 day = 24 * hour;
        QTest::newRow("this second") << ago(0) << "en" << qint64(0) << "second ago";
        QTest::newRow("one second") << ago(1) << "en" << qint64(1) << "second ago";
        QTest::newRow("30 seconds") << ago(30) << "en" << qint64(30) << "seconds ago";
        QTest::newRow("59 minutes") << ago(59 * minute) << "en" << qint64(59) << "minutes ago";
        // Units are cut off, not rounded: 3660 seconds is 1 hour, and the row below, 86340
        // seconds, is still 23 hours.
        QTest::newRow("61 minutes") << ago(61 * minute) << "en" << qint64(1) << "hour ago";
        QTest::newRow("23 hours 59") << ago(day - minute) << "en" << qint64(23) << "hours ago";
        QTest::newRow("3 days") << ago(3 * day) << "en" << qint64(3) << "days ago";
        QTest::newRow("8 days") << ago(8 * day) << "en" << qint64(1) << "week ago";
        QTest::newRow("13 days") << ago(13 * day) << "en" << qint64(1) << "week ago";
        QTest::newRow("14 days") << ago(14 * day) << "en" << qint64(2) << "weeks ago";
        // Calendar months: 15 February to 15 March is one month, though only 28 days.
        QTest::newRow("a calendar month") << QDateTime(QDate(2026, 2, 15), QTime(12, 0), m_zone).toSecsSinceEpoch()
                                          << "en" << qint64(1) << "month ago";
        // 16 February to 15 March is 27 days, so no calendar month is complete and 27 / 7 gives 3
        // weeks.
        QTest::newRow("a day short of a month")
            << QDateTime(QDate(2026, 2, 16), QTime(12, 0), m_zone).toSecsSinceEpoch() << "en" << qint64(3)
            << "weeks ago";
        QTest::newRow("years") << QDateTime(QDate(2023, 3, 14), QTime(9, 0), m_zone).toSecsSinceEpoch() << "en"
                               << qint64(3) << "years ago";
        QTest::newRow("a year and a bit")
            << QDateTime(QDate(2025, 1, 1), QTime(0, 0), m_zone).toSecsSinceEpoch() << "de" << qint64(1) << "year ago";
        // The count stays 3 while the key is the singular one, since Turkish keeps the noun
        // singular after a number.
        QTest::newRow("Turkish: no plural") << ago(3 * day) << "tr" << qint64(3) << "day ago";
        QTest::newRow("Japanese: no plural") << ago(30) << "ja" << qint64(30) << "second ago";
        QTest::newRow("no language is English") << ago(2 * hour) << "" << qint64(2) << "hours ago";
        QTest::newRow("Portuguese plural") << ago(5 * minute) << "pt" << qint64(5) << "minutes ago";
        QTest::newRow("in the future (clock moved)") << ago(-90) << "en" << qint64(0) << "second ago";
        // Far times cost what near ones do: the count is computed, not counted up unit by unit.
        QTest::newRow("across the year without a 0")
            << QDateTime(QDate(-1, 6, 1), QTime(12, 0), m_zone).toSecsSinceEpoch() << "en" << qint64(2025)
            << "years ago";
        // With no year 0, year -300000 lies 299999 years before year -1's place, so 299999 + 2026
        // = 302025.
        QTest::newRow("300,000 years") << QDateTime(QDate(-300000, 3, 15), QTime(12, 0), m_zone).toSecsSinceEpoch()
                                       << "en" << qint64(302025) << "years ago";
        // Times 1000 this is 9.3e18, above the signed 64-bit limit of about 9.22e18. As a future
        // time it must still give 0 seconds.
        QTest::newRow("past the milliseconds a date holds")
            << qint64(9'300'000'000'000'000) << "en" << qint64(0) << "second ago";
        QTest::newRow("largest 64-bit value")
            << std::numeric_limits<qint64>::max() << "en" << qint64(0) << "second ago";
    }
    void elapsed()
    {
        QFETCH(qint64, createdOn);
        QFETCH(QString, language);
        QFETCH(qint64, count);
        QFETCH(QString, key);
        const DateUtils::Elapsed result = DateUtils::elapsed(createdOn, m_now, m_zone, language);
        QCOMPARE(result.count, count);
        QCOMPARE(QString::fromLatin1(result.key), key);
    }

    // The earliest time a 64-bit value holds counts from the calendar's earliest: tens of millions of years.
    void earliestStoredTime()
    {
        // Subtracting this value from the current seconds would overflow 64 bits.
        const DateUtils::Elapsed result = DateUtils::elapsed(std::numeric_limits<qint64>::min(), m_now, m_zone, "en");
        QCOMPARE(QString::fromLatin1(result.key), QStringLiteral("years ago"));
        QVERIFY2(result.count > 31'000'000 && result.count < 32'000'000, qPrintable(QString::number(result.count)));
    }

    // The phrase is the number, a space and the key looked up in the string table.
    void phraseIsTranslated()
    {
        // No translator is installed yet, so the English key itself appears in the phrase.
        QCOMPARE(DateUtils::timeAgo(ago(qint64(3) * 24 * 3600), m_now, m_zone, "en"), QStringLiteral("3 days ago"));
        QTranslator turkish;
        QVERIFY(turkish.load(QStringLiteral("quelmark_tr"), QStringLiteral(":/i18n"))); // the app's own table
        // The application does not take ownership, so the local object must outlive its use here.
        QCoreApplication::installTranslator(&turkish);
        QCOMPARE(DateUtils::timeAgo(ago(qint64(3) * 24 * 3600), m_now, m_zone, "tr"), QString::fromUtf8("3 gün önce"));
        QCOMPARE(DateUtils::timeAgo(ago(0), m_now, m_zone, "tr"), QString::fromUtf8("0 saniye önce"));
        QCoreApplication::removeTranslator(&turkish);
    }
};

// Creates the QCoreApplication that installing a translator needs, without requiring a display.
QTEST_GUILESS_MAIN(DateUtilsTest)
#include "tst_DateUtils.moc"
