#include "platform/AppInfo.h"
#include "GeneralUtils.h"
#include "TemporaryPreferences.h"
#include "platform/RecordedStoreReview.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

class GeneralUtilsTest : public QObject {
    Q_OBJECT
private slots:
    void reviewIsRequestedAtTwoAndEveryFifth_data()
    {
        QTest::addColumn<int>("stored"); // -1: absent
        QTest::addColumn<bool>("requested");
        QTest::newRow("absent counts as 0") << -1 << true;
        QTest::newRow("0") << 0 << true;
        QTest::newRow("1") << 1 << false;
        QTest::newRow("2") << 2 << true;
        QTest::newRow("3") << 3 << false;
        QTest::newRow("4") << 4 << false;
        QTest::newRow("5") << 5 << true;
        QTest::newRow("7") << 7 << false;
        QTest::newRow("10") << 10 << true;
        QTest::newRow("12") << 12 << false;
        QTest::newRow("1000") << 1000 << true;
    }
    void reviewIsRequestedAtTwoAndEveryFifth()
    {
        QFETCH(int, stored);
        QFETCH(bool, requested);
        QTemporaryDir folder;
        TemporaryPreferences preferences;
        PreferencesStore &store = *preferences.store;
        if (stored >= 0)
            store.setInteger(QStringLiteral("queryCount"), stored);
        const QString recordPath = folder.filePath("review-requests.log");
        RecordedStoreReview review(recordPath);
        GeneralUtils utils(store, review);
        QSignalSpy prompted(&utils, &GeneralUtils::reviewRequested);

        QTest::ignoreMessage(QtInfoMsg, qPrintable(QStringLiteral("queryCount: %1").arg(qMax(stored, 0))));
        QCOMPARE(utils.requestReviewIfDue(), requested);

        QCOMPARE(review.requestCount(), requested ? 1 : 0);
        QCOMPARE(prompted.count(), requested ? 1 : 0);
        QCOMPARE(QFile::exists(recordPath), requested);
        // The count is only read, never changed, by the prompt.
        QCOMPARE(store.integerValue("queryCount"), stored >= 0 ? std::optional<std::int64_t>(stored) : std::nullopt);
    }

    void reviewPageComesFromTheConfiguration_data()
    {
        QTest::addColumn<QByteArray>("pageBase");
        QTest::addColumn<QByteArray>("identifier");
        QTest::addColumn<QString>("expected");
        QTest::newRow("store page") << QByteArray("https://store.test/app/") << QByteArray("id42")
                                    << "https://store.test/app/id42?action=write-review";
        QTest::newRow("not a web page") << QByteArray("file:///etc/") << QByteArray("passwd") << "";
        QTest::newRow("placeholder") << AppInfo::defaultValue(AppInfo::storeAppPageURL).toUtf8()
                                     << AppInfo::defaultValue(AppInfo::appStoreIdentifier).toUtf8() << "";
    }
    void reviewPageComesFromTheConfiguration()
    {
        QFETCH(QByteArray, pageBase);
        QFETCH(QByteArray, identifier);
        QFETCH(QString, expected);
        qputenv("STORE_APP_PAGE_URL", pageBase);
        qputenv("APP_STORE_IDENTIFIER", identifier);
        const QUrl url = GeneralUtils::reviewPageUrl();
        qunsetenv("STORE_APP_PAGE_URL");
        qunsetenv("APP_STORE_IDENTIFIER");
        QCOMPARE(url.toString(), expected);
    }

    void eachRequestIsRecordedOnItsOwnLine()
    {
        QTemporaryDir folder;
        const QString recordPath = folder.filePath("nested/review-requests.log");
        RecordedStoreReview review(recordPath);
        review.requestReview();
        review.requestReview();
        QFile file(recordPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().trimmed().split('\n');
        QCOMPARE(lines.size(), 2);
        for (const QByteArray &line : lines)
            QVERIFY2(QDateTime::fromString(QString::fromUtf8(line), Qt::ISODate).isValid(), line.constData());
    }
};

QTEST_GUILESS_MAIN(GeneralUtilsTest)
#include "tst_general_utils.moc"
