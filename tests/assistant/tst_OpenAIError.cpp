#include "assistant/OpenAIError.h"

#include <QTest>

#include <cmath>
#include <limits>

Q_DECLARE_METATYPE(OpenAIError)

class OpenAIErrorTest : public QObject {
    Q_OBJECT
private slots:
    void descriptions_data();
    void descriptions();
    void equality();
    void describeTransportFailure();
};

void OpenAIErrorTest::descriptions_data()
{
    QTest::addColumn<OpenAIError>("error");
    QTest::addColumn<QString>("description");

    const double inf = std::numeric_limits<double>::infinity();
    const QString shortly = QStringLiteral("Rate limited by OpenAI. Please try again shortly.");
    QTest::newRow("rate limited, no delay") << OpenAIError::rateLimited(std::nullopt) << shortly;
    QTest::newRow("rate limited 30") << OpenAIError::rateLimited(30.0)
                                     << "Rate limited by OpenAI. Retry after 30 seconds.";
    QTest::newRow("rate limited 2.9 drops the fraction")
        << OpenAIError::rateLimited(2.9) << "Rate limited by OpenAI. Retry after 2 seconds.";
    QTest::newRow("rate limited 0.4") << OpenAIError::rateLimited(0.4)
                                      << "Rate limited by OpenAI. Retry after 0 seconds.";
    QTest::newRow("rate limited -0.5 toward zero")
        << OpenAIError::rateLimited(-0.5) << "Rate limited by OpenAI. Retry after 0 seconds.";
    QTest::newRow("rate limited -2.9 toward zero")
        << OpenAIError::rateLimited(-2.9) << "Rate limited by OpenAI. Retry after -2 seconds.";
    QTest::newRow("rate limited 2^62") << OpenAIError::rateLimited(std::ldexp(1.0, 62))
                                       << "Rate limited by OpenAI. Retry after 4611686018427387904 seconds.";
    QTest::newRow("rate limited -2^63 fits") << OpenAIError::rateLimited(-std::ldexp(1.0, 63))
                                             << "Rate limited by OpenAI. Retry after -9223372036854775808 seconds.";
    QTest::newRow("rate limited 2^63 does not fit") << OpenAIError::rateLimited(std::ldexp(1.0, 63)) << shortly;
    QTest::newRow("rate limited 1e300") << OpenAIError::rateLimited(1e300) << shortly;
    QTest::newRow("rate limited infinity") << OpenAIError::rateLimited(inf) << shortly;
    QTest::newRow("rate limited -infinity") << OpenAIError::rateLimited(-inf) << shortly;
    QTest::newRow("rate limited NaN") << OpenAIError::rateLimited(std::nan("")) << shortly;
    QTest::newRow("decoding failed") << OpenAIError::decodingFailed(QStringLiteral("bad"))
                                     << "Failed to decode OpenAI response: bad";
    QTest::newRow("server error") << OpenAIError::serverError(503) << "OpenAI server error (status 503).";
    QTest::newRow("unknown") << OpenAIError::unknown(QStringLiteral("Unexpected status code 402"))
                             << "An unknown error occurred: Unexpected status code 402";
    QTest::newRow("invalid URL") << OpenAIError::invalidURL() << "The OpenAI request URL was invalid.";
    QTest::newRow("invalid response") << OpenAIError::invalidResponse()
                                      << "The OpenAI server returned an unexpected response.";
    QTest::newRow("unauthorized") << OpenAIError::unauthorized() << "The OpenAI API key is missing or invalid.";
    QTest::newRow("cancelled") << OpenAIError::cancelled() << "The request was cancelled.";
}

void OpenAIErrorTest::descriptions()
{
    QFETCH(OpenAIError, error);
    QFETCH(QString, description);
    QCOMPARE(error.errorDescription(), description);
    QCOMPARE(describe(ServiceFailure{error}), description);
}

void OpenAIErrorTest::equality()
{
    QCOMPARE(OpenAIError::rateLimited(std::nullopt), OpenAIError::rateLimited(std::nullopt));
    QCOMPARE(OpenAIError::rateLimited(2.0), OpenAIError::rateLimited(2.0));
    QVERIFY(!(OpenAIError::rateLimited(2.0) == OpenAIError::rateLimited(2.5))); // same text, other payload
    QVERIFY(!(OpenAIError::rateLimited(0.0) == OpenAIError::rateLimited(std::nullopt)));
    QCOMPARE(OpenAIError::serverError(500), OpenAIError::serverError(500));
    QVERIFY(!(OpenAIError::serverError(500) == OpenAIError::serverError(502)));
    QVERIFY(!(OpenAIError::unknown(QStringLiteral("a")) == OpenAIError::decodingFailed(QStringLiteral("a"))));
    QVERIFY(!(OpenAIError::unknown(QStringLiteral("a")) == OpenAIError::unknown(QStringLiteral("b"))));
    QCOMPARE(OpenAIError::cancelled(), OpenAIError::cancelled());
    QVERIFY(!(OpenAIError::cancelled() == OpenAIError::unauthorized()));
}

void OpenAIErrorTest::describeTransportFailure()
{
    const ServiceFailure failure
        = TransportError{QNetworkReply::ConnectionRefusedError, QStringLiteral("Connection refused")};
    QCOMPARE(describe(failure), QStringLiteral("Connection refused"));
}

QTEST_GUILESS_MAIN(OpenAIErrorTest)
#include "tst_OpenAIError.moc"
