#include "StandInResponsesServer.h"
#include "TamoKitConfiguration.h"
#include "TamoOtherAppsViewModel.h"
#include "TamoSettingsViewModel.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// The kit's settings and catalogue copies, where they differ from the app's own.
class TamoSettingsTest : public QObject {
    Q_OBJECT
private slots:
    void init();

    void cacheIsSetByAnySuccessAndThenAlwaysUsed_data();
    void cacheIsSetByAnySuccessAndThenAlwaysUsed();
    void oneRequestInFlightForTheWholeProcess();
    void listIsPublishedInOneStep();
    void answerForAViewModelThatIsGoneIsDropped();
    void tokenGoesOnlyToASafeConfiguredAddress();
    void rowsAndMailUseTheHostConfiguration();
    void rowsFollowAnIdentifierSetAfterTheViewModel();
    void composerStaysOpenWhenNoMailProgramTakesTheMessage();

private:
    std::unique_ptr<StandInResponsesServer> m_server;
    QList<QUrl> m_opened;
    QStringList m_copied;
};

void TamoSettingsTest::init()
{
    m_server = std::make_unique<StandInResponsesServer>();
    TamoKitConfiguration &configuration = TamoKitConfiguration::shared();
    configuration.setHostIdentifier(QStringLiteral("id55"));
    configuration.setHostName(QStringLiteral("Host App"));
    configuration.storeAppPageURL = QStringLiteral("https://store.test/app/");
    configuration.developerPageURL = QStringLiteral("https://store.test/dev/");
    configuration.supportMailAddress = QStringLiteral("help@makers.test");
    configuration.catalogueEndpoint = m_server->url(QStringLiteral("/api/v1/more-app.php"));
    configuration.catalogueToken = QStringLiteral("t&k");
    configuration.openURL = [this](const QUrl &url) {
        m_opened.append(url);
        return true;
    };
    configuration.copyText = [this](const QString &text) { m_copied.append(text); };
    m_opened.clear();
    m_copied.clear();
    TamoOtherAppsViewModel::cache().reset();
    TamoOtherAppsViewModel::requestInFlight() = false;
}

void TamoSettingsTest::cacheIsSetByAnySuccessAndThenAlwaysUsed_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("cached");
    QTest::newRow("entries") << QByteArray(
        R"({"status":"success","apps":[{"id":"id1","name":"One"},{"id":"id55","name":"Host"}]})")
                             << true;
    QTest::newRow("success, nothing usable")
        << QByteArray(R"({"status":"success","apps":[{"id":"id55","name":"Host"}]})") << true;
    QTest::newRow("not success") << QByteArray(R"({"status":"Success","apps":[{"id":"id1","name":"One"}]})") << false;
    QTest::newRow("not JSON") << QByteArray("<html/>") << false;
}

void TamoSettingsTest::cacheIsSetByAnySuccessAndThenAlwaysUsed()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, cached);
    m_server->enqueue(StandInAnswer::json(answer));
    auto first = std::make_unique<TamoOtherAppsViewModel>();
    QVERIFY(m_server->waitForRequests(1));
    QTRY_VERIFY(!TamoOtherAppsViewModel::requestInFlight());
    QCOMPARE(TamoOtherAppsViewModel::cache().has_value(), cached);
    QCOMPARE(m_server->requests().first().body, QByteArray("apiKey=t%26k"));

    m_server->enqueue(StandInAnswer::json(R"({"status":"success","apps":[]})"));
    TamoOtherAppsViewModel second;
    QTest::qWait(200);
    QCOMPARE(m_server->requests().size(), cached ? 1 : 2);
    if (cached)
        QCOMPARE(second.otherAppsDataset(), *TamoOtherAppsViewModel::cache());
}

void TamoSettingsTest::oneRequestInFlightForTheWholeProcess()
{
    m_server->enqueue(StandInAnswer::json(R"({"status":"success","apps":[{"id":"id1","name":"One"}]})")
                          .after(std::chrono::milliseconds(300)));
    TamoOtherAppsViewModel first;
    QVERIFY(m_server->waitForRequests(1));
    QVERIFY(TamoOtherAppsViewModel::requestInFlight());
    TamoOtherAppsViewModel second; // neither cache nor a request of its own
    QTRY_VERIFY(!TamoOtherAppsViewModel::requestInFlight());
    QCOMPARE(m_server->requests().size(), 1);
    QCOMPARE(first.otherAppsDataset().size(), 1);
    QVERIFY(second.otherAppsDataset().isEmpty());
}

void TamoSettingsTest::listIsPublishedInOneStep()
{
    m_server->enqueue(StandInAnswer::json(
        R"({"status":"success","imgBase":"https://i.test/","apps":[{"id":"id1","name":"One"},7,{"id":"id2","name":"Two"}]})"));
    TamoOtherAppsViewModel viewModel;
    QSignalSpy published(&viewModel, &TamoOtherAppsViewModel::otherAppsDatasetChanged);
    QVERIFY(published.wait(5000));
    QTest::qWait(100);
    QCOMPARE(published.count(), 1);
    QCOMPARE(viewModel.otherAppsDataset(),
             (QList<TamoOtherAppsViewModel::Entry>{{"id1", "One", "https://i.test/id1.png"},
                                                   {"id2", "Two", "https://i.test/id2.png"}}));
    viewModel.download(1);
    QCOMPARE(m_opened, QList<QUrl>{QUrl(QStringLiteral("https://store.test/app/id2"))});
}

// The access token travels only encrypted or to this computer, and never on to where the
// catalogue redirects.
void TamoSettingsTest::tokenGoesOnlyToASafeConfiguredAddress()
{
    TamoKitConfiguration::shared().catalogueEndpoint = QUrl(QStringLiteral("http://192.0.2.1/api/v1/more-app.php"));
    {
        TamoOtherAppsViewModel plainElsewhere;
        QVERIFY(!TamoOtherAppsViewModel::requestInFlight());
    }

    TamoKitConfiguration::shared().catalogueEndpoint = m_server->url(QStringLiteral("/api/v1/more-app.php"));
    StandInAnswer redirect = StandInAnswer::status(307);
    redirect.withHeader("Location", m_server->url(QStringLiteral("/elsewhere")).toString().toUtf8());
    m_server->enqueue(redirect);
    m_server->enqueue(StandInAnswer::json(R"({"status":"success","apps":[{"id":"id1","name":"One"}]})"));
    TamoOtherAppsViewModel redirected;
    QVERIFY(m_server->waitForRequests(1));
    QTRY_VERIFY(!TamoOtherAppsViewModel::requestInFlight());
    QTest::qWait(200);
    QCOMPARE(m_server->requests().size(), 1);
    QVERIFY(redirected.otherAppsDataset().isEmpty());
}

void TamoSettingsTest::answerForAViewModelThatIsGoneIsDropped()
{
    m_server->enqueue(StandInAnswer::json(R"({"status":"success","apps":[{"id":"id1","name":"One"}]})")
                          .after(std::chrono::milliseconds(300)));
    auto viewModel = std::make_unique<TamoOtherAppsViewModel>();
    QVERIFY(m_server->waitForRequests(1));
    viewModel.reset();
    QTRY_VERIFY(!TamoOtherAppsViewModel::requestInFlight());
    QTest::qWait(100);
    QVERIFY(!TamoOtherAppsViewModel::cache().has_value());
}

void TamoSettingsTest::rowsAndMailUseTheHostConfiguration()
{
    TamoSettingsViewModel viewModel;
    QStringList symbols;
    for (const QVariant &row : viewModel.items())
        symbols.append(row.toMap().value(QStringLiteral("img")).toString());
    QCOMPARE(symbols, (QStringList{"star", "square.and.arrow.up", "square.grid.2x2", "ellipsis.message"}));

    viewModel.itemTapped(1);
    viewModel.itemTapped(3);
    QCOMPARE(m_opened,
             (QList<QUrl>{QUrl(QStringLiteral("https://store.test/app/id55?action=write-review")),
                          QUrl(QStringLiteral("https://store.test/dev/"))}));
    viewModel.itemTapped(2);
    QVERIFY(viewModel.showShare());
    QCOMPARE(viewModel.hostStorePage(), QUrl(QStringLiteral("https://store.test/app/id55")));

    QCOMPARE(viewModel.mailSubject(), QStringLiteral("App Feedback Host App"));
    m_opened.clear();
    viewModel.sendMail(QString());
    QCOMPARE(m_opened.first().toEncoded(), QByteArray("mailto:help@makers.test?subject=App%20Feedback%20Host%20App"));
    QCOMPARE(viewModel.mailResult(), TamoSettingsViewModel::MailResult::Sent);
    viewModel.cancelMail();
    QCOMPARE(viewModel.mailResult(), TamoSettingsViewModel::MailResult::Cancelled);

    // A host without a support address or store page gets no rows for them.
    TamoKitConfiguration::shared().supportMailAddress.clear();
    TamoKitConfiguration::shared().storeAppPageURL.clear();
    TamoSettingsViewModel bare;
    QCOMPARE(bare.items().size(), 1);
    bare.itemTapped(4);
    QVERIFY(!bare.showEmail());
}

// A settings view makes its view model first and sets the host's identifier once it is complete:
// what QML bound to the rows, the store page and the subject follows the identifier and name.
void TamoSettingsTest::rowsFollowAnIdentifierSetAfterTheViewModel()
{
    TamoKitConfiguration &configuration = TamoKitConfiguration::shared();
    configuration.setHostIdentifier(QString());
    configuration.setHostName(QString());
    TamoSettingsViewModel viewModel;
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(import QtQml
        QtObject {
            property QtObject model
            readonly property int rows: model.items.length
            readonly property string page: model.hostStorePage
            readonly property string subject: model.mailSubject
        })",
                      QUrl());
    std::unique_ptr<QObject> bound(
        component.createWithInitialProperties({{"model", QVariant::fromValue<QObject *>(&viewModel)}}));
    QVERIFY2(bound, qPrintable(component.errorString()));
    QCOMPARE(bound->property("rows").toInt(), 2); // More Applications and Feedback need no identifier
    QCOMPARE(bound->property("page").toString(), QString());

    configuration.setHostIdentifier(QStringLiteral("id55"));
    configuration.setHostName(QStringLiteral("Host App"));
    QCOMPARE(bound->property("rows").toInt(), 4);
    QCOMPARE(bound->property("page").toString(), QStringLiteral("https://store.test/app/id55"));
    QCOMPARE(bound->property("subject").toString(), QStringLiteral("App Feedback Host App"));
}

// Typed feedback is never lost for want of a mail program: the composer stays open and says why,
// the text can be copied, and closing it then records the failure.
void TamoSettingsTest::composerStaysOpenWhenNoMailProgramTakesTheMessage()
{
    TamoKitConfiguration &configuration = TamoKitConfiguration::shared();
    configuration.openURL = [](const QUrl &) { return false; };
    TamoSettingsViewModel viewModel;
    viewModel.itemTapped(4);
    QVERIFY(viewModel.showEmail());

    QVERIFY(!viewModel.sendMail(QStringLiteral("Lots of typing")));
    QCOMPARE(viewModel.mailResult(), TamoSettingsViewModel::MailResult::None);
    QVERIFY2(viewModel.mailProblem().contains(QStringLiteral("help@makers.test")), qPrintable(viewModel.mailProblem()));
    viewModel.copyMail(QStringLiteral("Lots of typing"));
    QCOMPARE(m_copied, QStringList{QStringLiteral("Lots of typing")});
    viewModel.cancelMail();
    QCOMPARE(viewModel.mailResult(), TamoSettingsViewModel::MailResult::Failed);

    // The next composer starts without the old problem.
    viewModel.setShowEmail(false);
    viewModel.itemTapped(4);
    QVERIFY(viewModel.mailProblem().isEmpty());
    configuration.openURL = [](const QUrl &) { return true; };
    QVERIFY(viewModel.sendMail(QString()));
    QCOMPARE(viewModel.mailResult(), TamoSettingsViewModel::MailResult::Sent);
}

QTEST_GUILESS_MAIN(TamoSettingsTest)
#include "tst_tamo_settings.moc"
