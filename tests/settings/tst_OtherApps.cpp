#include "StandInResponsesServer.h"
#include "platform/AppInfo.h"
#include "settings/OtherAppsCatalogue.h"
#include "settings/OtherAppsViewModel.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Lets the test tables carry these types as columns, which travel through QVariant.
Q_DECLARE_METATYPE(StandInAnswer)
Q_DECLARE_METATYPE(OtherAppsCatalogue::ParseOutcome)

namespace {

QStringList capturedLog;
// Qt takes a plain function as its message handler, with no object to go with it, so the messages
// are gathered in a variable of the file. While this is installed they are not printed.
void captureLog(QtMsgType, const QMessageLogContext &, const QString &message)
{
    capturedLog.append(message);
}

// Serves both as the argument of parse and as the configured identifier, so that the app's own
// entry is dropped in either case.
const QString ownId = QStringLiteral("id777");

// Writes each entry as id|name|image address, so that a failed comparison shows readable lines.
QStringList describe(const QList<OtherAppsModel> &entries)
{
    QStringList lines;
    for (const OtherAppsModel &entry : entries)
        lines.append(entry.id + u'|' + entry.name + u'|' + entry.imgUrl);
    return lines;
}

} // namespace

class OtherAppsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void parsing_data();
    void parsing();
    void requestOnTheWire();
    void rowsArriveOneByOneAndFillTheCache();
    void cacheAcrossViewModels_data();
    void cacheAcrossViewModels();
    void answerForAViewModelThatIsGoneStillFillsTheCache();
    void failuresShowNothing_data();
    void failuresShowNothing();
    void nothingIsRequestedFromAPlaceholder();
    void redirectsAreNotFollowed();
    void downloadOpensOnlyTheConfiguredStore();

private:
    std::unique_ptr<OtherAppsViewModel> makeViewModel();
    void answerWith(const QByteArray &json);

    QTemporaryDir m_config;
    std::unique_ptr<StandInResponsesServer> m_server;
    std::unique_ptr<QNetworkAccessManager> m_session;
    QList<QUrl> m_opened;
    QtMessageHandler m_previousHandler = nullptr;
};

void OtherAppsTest::init()
{
    // Settings looked up in the user's configuration folder are looked for in an empty folder of
    // the test's own.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
    m_server = std::make_unique<StandInResponsesServer>();
    m_session = std::make_unique<QNetworkAccessManager>();
    // The server has to exist by now, since its address goes into the variable.
    qputenv(AppInfo::catalogueBaseURL, m_server->url(QStringLiteral("/")).toString().toUtf8());
    qputenv(AppInfo::storeAppPageURL, "https://store.test/app/");
    qputenv(AppInfo::appStoreIdentifier, ownId.toUtf8());
    // A token set in the shell that runs the tests would otherwise change the request body that
    // requestOnTheWire expects.
    qunsetenv(AppInfo::catalogueAccessToken);
    OtherAppsCatalogue::cache().clear(); // the process keeps it; each test starts afresh
    m_opened.clear();
    capturedLog.clear();
    m_previousHandler = qInstallMessageHandler(captureLog);
}

void OtherAppsTest::cleanup()
{
    // The handler goes back first, so messages from taking things down are no longer collected.
    // The session is then destroyed before the server, while the other end of its connections
    // still exists.
    qInstallMessageHandler(m_previousHandler);
    m_session.reset();
    m_server.reset();
}

// The opener given to the view model notes the address and reports success, so no browser is
// started.
std::unique_ptr<OtherAppsViewModel> OtherAppsTest::makeViewModel()
{
    return std::make_unique<OtherAppsViewModel>(*m_session, [this](const QUrl &url) {
        m_opened.append(url);
        return true;
    });
}

void OtherAppsTest::answerWith(const QByteArray &json)
{
    m_server->enqueue(StandInAnswer::json(json));
}

void OtherAppsTest::parsing_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<OtherAppsCatalogue::ParseOutcome>("outcome");
    QTest::addColumn<QStringList>("entries");
    using O = OtherAppsCatalogue::ParseOutcome;

    QTest::newRow("one app") << QByteArray(R"({"status":"success","imgBase":"B/","apps":[{"id":"id1","name":"One"}]})")
                             << O::parsed << QStringList{"id1|One|B/id1.png"};
    // The entry with id777 is left out and the others stay in the order of the answer, not sorted
    // by id.
    QTest::newRow("own entry dropped, order kept") << QByteArray(
        R"({"status":"success","imgBase":"B/","apps":[{"id":"id2","name":"Two"},{"id":"id777","name":"Us"},{"id":"id1","name":"One"}]})")
                                                   << O::parsed
                                                   << QStringList{"id2|Two|B/id2.png", "id1|One|B/id1.png"};
    // The status is compared exactly, capitals included.
    QTest::newRow("status in other case")
        << QByteArray(R"({"status":"Success","apps":[{"id":"id1","name":"One"}]})") << O::notCatalogue << QStringList{};
    QTest::newRow("numeric status") << QByteArray(R"({"status":1,"apps":[{"id":"id1","name":"One"}]})")
                                    << O::notCatalogue << QStringList{};
    QTest::newRow("no status") << QByteArray(R"({"apps":[{"id":"id1","name":"One"}]})") << O::notCatalogue
                               << QStringList{};
    QTest::newRow("empty apps") << QByteArray(R"({"status":"success","imgBase":"B/","apps":[]})") << O::parsed
                                << QStringList{};
    // The status alone makes it a catalogue; apps of the wrong type count as an empty list.
    QTest::newRow("apps not an array") << QByteArray(R"({"status":"success","apps":{"id":"id1","name":"One"}})")
                                       << O::parsed << QStringList{};
    // Seven of the eight elements are skipped for a wrong type or for an id or name that is
    // missing, empty or not a string. Unknown members, such as extra and more, do no harm.
    QTest::newRow("unusable elements skipped") << QByteArray(
        R"({"status":"success","imgBase":"B/","apps":["id1",42,null,{"id":"id3"},{"name":"No id"},{"id":5,"name":"Numeric"},{"id":"","name":"Empty"},{"id":"id4","name":"Four","extra":true}],"more":1})")
                                               << O::parsed << QStringList{"id4|Four|B/id4.png"};
    // The image address is the base, the id and ".png" joined as they are, so without a base only
    // "id1.png" remains.
    QTest::newRow("no image base") << QByteArray(R"({"status":"success","apps":[{"id":"id1","name":"One"}]})")
                                   << O::parsed << QStringList{"id1|One|id1.png"};
    QTest::newRow("image base not a string")
        << QByteArray(R"({"status":"success","imgBase":7,"apps":[{"id":"id1","name":"One"}]})") << O::parsed
        << QStringList{"id1|One|id1.png"};
    QTest::newRow("duplicates kept") << QByteArray(
        R"({"status":"success","imgBase":"","apps":[{"id":"id1","name":"One"},{"id":"id1","name":"One"}]})")
                                     << O::parsed << QStringList{"id1|One|id1.png", "id1|One|id1.png"};
    // Parsing passes ids and names on unchanged. Whether an id may become part of a store address
    // is decided later, as the download test shows.
    QTest::newRow("hostile strings kept as text") << QByteArray(
        R"({"status":"success","imgBase":"javascript:","apps":[{"id":"../../x?y#z","name":"<b>Bold</b><img src=x>"}]})")
                                                  << O::parsed
                                                  << QStringList{
                                                         "../../x?y#z|<b>Bold</b><img src=x>|javascript:../../x?y#z.png"};
    // Well-formed JSON of the wrong shape is notCatalogue, while text that cannot be read as JSON
    // is notJson. Only the second is logged.
    QTest::newRow("top level array") << QByteArray(R"([{"status":"success"}])") << O::notCatalogue << QStringList{};
    QTest::newRow("HTML page") << QByteArray("<html><body>502 Bad Gateway</body></html>") << O::notJson
                               << QStringList{};
    QTest::newRow("cut off") << QByteArray(R"({"status":"success","apps":[{"id":"id1",)") << O::notJson
                             << QStringList{};
    QTest::newRow("empty body") << QByteArray() << O::empty << QStringList{};
    // Builds 50 apps more than mostEntries. The first ones up to that number are handed on, and
    // the rest are dropped without changing the outcome.
    QByteArray many = R"({"status":"success","imgBase":"B/","apps":[)";
    QStringList firstShown;
    for (int i = 1; i <= OtherAppsCatalogue::mostEntries + 50; ++i) {
        many += (i > 1 ? "," : "") + QStringLiteral(R"({"id":"id%1","name":"App %1"})").arg(i).toUtf8();
        // One arg call fills every %1, so the first line is "id1|App 1|B/id1.png".
        if (i <= OtherAppsCatalogue::mostEntries)
            firstShown << QStringLiteral("id%1|App %1|B/id%1.png").arg(i);
    }
    QTest::newRow("more apps than are listed") << many + "]}" << O::parsed << firstShown;
    // Deep enough to exhaust the stack of a reader that calls itself for each level. The closed
    // brackets are well-formed and give notCatalogue; the unclosed braces give notJson.
    const int depth = 200000;
    QTest::newRow("deeply nested") << QByteArray(depth, '[') + QByteArray(depth, ']') << O::notCatalogue
                                   << QStringList{};
    QTest::newRow("deeply nested, unfinished") << QByteArray(depth, '{') << O::notJson << QStringList{};
}

void OtherAppsTest::parsing()
{
    QFETCH(QByteArray, body);
    QFETCH(OtherAppsCatalogue::ParseOutcome, outcome);
    QFETCH(QStringList, entries);
    QList<OtherAppsModel> read;
    // parse hands over each entry through the callback and returns only the outcome, so the
    // entries are collected here.
    QCOMPARE(OtherAppsCatalogue::parse(body, ownId, [&](const OtherAppsModel &m) { read.append(m); }), outcome);
    QCOMPARE(describe(read), entries);
    const bool logged = !capturedLog.filter(QStringLiteral("Error deserializing JSON: ")).isEmpty();
    // The log line must appear for notJson and for no other outcome, the empty body included.
    QCOMPARE(logged, outcome == OtherAppsCatalogue::ParseOutcome::notJson);
}

void OtherAppsTest::requestOnTheWire()
{
    answerWith(R"({"status":"success","apps":[]})");
    auto viewModel = makeViewModel();
    QVERIFY(m_server->waitForRequests(1));
    const StandInRequest &request = m_server->requests().first();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.target, QByteArray("/api/v1/more-app.php"));
    QCOMPARE(request.header("Content-Type"), QByteArray("application/x-www-form-urlencoded; charset=utf-8"));
    // The value is percent-encoded because a bare ampersand in it would end the form field early.
    QCOMPARE(request.body, QByteArray("apiKey=Vb3Qe%2AWs7Tn%26Hy1Ku%5EZp9Rd%21Mx4Lc6Jf2Ga8Xo%2ANi5Sh%26Yt0Wq"));
}

void OtherAppsTest::rowsArriveOneByOneAndFillTheCache()
{
    answerWith(
        R"({"status":"success","imgBase":"https://img.test/","apps":[{"id":"id1","name":"One"},{"id":"id2","name":"Two"},{"id":"id3","name":"Three"}]})");
    auto viewModel = makeViewModel();
    // The spy can be attached after creation, since the answer is read only once the event loop
    // runs.
    QSignalSpy changes(viewModel.get(), &OtherAppsViewModel::otherAppsDatasetChanged);
    QVERIFY(viewModel->otherAppsDataset().isEmpty()); // creation never waits
    QVERIFY(changes.wait(5000));
    // wait returns after the first signal, so a count of three right here means that the rows come
    // one signal each but within the same turn of the loop.
    QCOMPARE(changes.count(), 3);
    QCOMPARE(describe(viewModel->otherAppsDataset()),
             (QStringList{"id1|One|https://img.test/id1.png", "id2|Two|https://img.test/id2.png",
                          "id3|Three|https://img.test/id3.png"}));
    QCOMPARE(OtherAppsCatalogue::cache(), viewModel->otherAppsDataset());
    const QVariantMap row = viewModel->otherAppsRows().first().toMap();
    QCOMPARE(row.value(QStringLiteral("iconSource")).toUrl(), QUrl(QStringLiteral("https://img.test/id1.png")));
    // True because init configures a store address and the id fits into it.
    QCOMPARE(row.value(QStringLiteral("canDownload")).toBool(), true);
}

void OtherAppsTest::cacheAcrossViewModels_data()
{
    QTest::addColumn<QByteArray>("firstAnswer");
    QTest::addColumn<bool>("secondRequests");
    QTest::addColumn<int>("cached");

    QTest::newRow("entries: cached, no new request")
        << QByteArray(R"({"status":"success","apps":[{"id":"id1","name":"One"}]})") << false << 1;
    // The app's own entry is dropped, which leaves nothing to cache. An empty cache does not count
    // as an answer, so the next view model asks again.
    QTest::newRow("success without entries: asked again")
        << QByteArray(R"({"status":"success","apps":[{"id":"id777","name":"Us"}]})") << true << 0;
    QTest::newRow("not success: asked again") << QByteArray(R"({"status":"failure"})") << true << 0;
    QTest::newRow("not JSON: asked again") << QByteArray("<html/>") << true << 0;
}

void OtherAppsTest::cacheAcrossViewModels()
{
    QFETCH(QByteArray, firstAnswer);
    QFETCH(bool, secondRequests);
    QFETCH(int, cached);
    answerWith(firstAnswer);
    auto first = makeViewModel();
    QVERIFY(m_server->waitForRequests(1));
    // waitForRequests tells only that the server has the request; the client needs the event loop
    // a little longer to read the answer.
    QTest::qWait(200); // the answer is read
    QCOMPARE(OtherAppsCatalogue::cache().size(), cached);

    // Queued for the cached case too, so that an unwanted second request would get a proper answer
    // and show up in the count.
    answerWith(R"({"status":"success","apps":[{"id":"id9","name":"Nine"}]})");
    auto second = makeViewModel();
    // No event loop has run since the second view model was made, so these rows cannot come from
    // the network.
    QCOMPARE(second->otherAppsDataset().size(), cached); // at once, from the cache
    if (secondRequests) {
        QVERIFY(m_server->waitForRequests(2));
        QTRY_COMPARE(describe(second->otherAppsDataset()), QStringList{"id9|Nine|id9.png"});
    } else {
        QTest::qWait(200);
        // Still the first view model's request alone.
        QCOMPARE(m_server->requests().size(), 1);
    }
}

void OtherAppsTest::answerForAViewModelThatIsGoneStillFillsTheCache()
{
    // The delay keeps the answer back until the view model has been destroyed.
    m_server->enqueue(StandInAnswer::json(R"({"status":"success","apps":[{"id":"id1","name":"One"}]})")
                          .after(std::chrono::milliseconds(300)));
    auto viewModel = makeViewModel();
    QVERIFY(m_server->waitForRequests(1));
    viewModel.reset(); // the settings screen was closed
    // The cache is filled although nobody is left to show the rows, so the next settings screen
    // has them at once.
    QTRY_COMPARE(describe(OtherAppsCatalogue::cache()), QStringList{"id1|One|id1.png"});
}

void OtherAppsTest::failuresShowNothing_data()
{
    QTest::addColumn<StandInAnswer>("answer");
    QTest::addColumn<QString>("logged");
    QTest::addColumn<int>("entries");

    QTest::newRow("connection closed") << StandInAnswer::closedBeforeHeaders() << QStringLiteral("closed") << 0;
    // The status code does not decide anything: this page fails because its body is not JSON, and
    // the next row shows a catalogue accepted with a 404.
    QTest::newRow("error page") << StandInAnswer::status(500, "<html>oops</html>")
                                << QStringLiteral("Error deserializing JSON: ") << 0;
    QTest::newRow("catalogue on an error status")
        << StandInAnswer::json(R"({"status":"success","apps":[{"id":"id1","name":"One"}]})", 404) << QString() << 1;
    QTest::newRow("empty body") << StandInAnswer::status(200) << QString() << 0;
    // Repeats whole elements until the body is at least twice the limit and then closes it
    // properly, so the size is the only reason to refuse it. No entry from the beginning may
    // appear either.
    QByteArray huge = R"({"status":"success","apps":[)";
    while (huge.size() < 2 * OtherAppsCatalogue::largestAnswer)
        huge += R"({"id":"id1","name":"One"},)";
    huge += R"({"id":"id2","name":"Two"}]})";
    QTest::newRow("larger than the limit") << StandInAnswer::json(huge) << QStringLiteral("larger than") << 0;
}

void OtherAppsTest::failuresShowNothing()
{
    QFETCH(StandInAnswer, answer);
    QFETCH(QString, logged);
    QFETCH(int, entries);
    m_server->enqueue(answer);
    // Qt sends a request once more when the connection closed before any answer.
    if (answer.ending == StandInAnswer::Ending::closedBeforeHeaders)
        m_server->enqueue(answer);
    auto viewModel = makeViewModel();
    QVERIFY(m_server->waitForRequests(1));
    // Expected rows can be waited for, but their absence cannot, so the empty cases simply allow
    // half a second for something wrong to arrive.
    if (entries > 0)
        QTRY_COMPARE(viewModel->otherAppsDataset().size(), entries);
    else
        QTest::qWait(500);
    QCOMPARE(viewModel->otherAppsDataset().size(), entries);
    // What is not shown must not be cached either, or later view models would take it for an
    // answer.
    QCOMPARE(OtherAppsCatalogue::cache().size(), entries);
    if (!logged.isEmpty())
        QVERIFY2(!capturedLog.filter(logged, Qt::CaseInsensitive).isEmpty(), qPrintable(capturedLog.join(u'\n')));
}

// The access token goes only to the configured address: a redirect is an answer like any other
// (here not a catalogue), not a second request.
void OtherAppsTest::redirectsAreNotFollowed()
{
    // A 307 asks the client to repeat the same method and body at the new address, so following it
    // would send the token along.
    StandInAnswer redirect = StandInAnswer::status(307);
    redirect.withHeader("Location", m_server->url(QStringLiteral("/elsewhere")).toString().toUtf8());
    m_server->enqueue(redirect);
    // Waits in the queue for a request that must not come; if the redirect were followed, this
    // entry would show up in the rows.
    answerWith(R"({"status":"success","apps":[{"id":"id1","name":"One"}]})");
    auto viewModel = makeViewModel();
    QVERIFY(m_server->waitForRequests(1));
    QTest::qWait(500);
    QCOMPARE(m_server->requests().size(), 1);
    QVERIFY(viewModel->otherAppsDataset().isEmpty());
}

void OtherAppsTest::nothingIsRequestedFromAPlaceholder()
{
    qunsetenv(AppInfo::catalogueBaseURL); // back to the built-in placeholder
    auto viewModel = makeViewModel();
    // Nor over plain http to another computer: the token would travel in the clear.
    qputenv(AppInfo::catalogueBaseURL, "http://192.0.2.1/");
    // The address is from a range reserved for documentation, so it belongs to no real computer.
    // The variable is read when a view model is made, which is why each case makes its own.
    auto overHttp = makeViewModel();
    QTest::qWait(200);
    QCOMPARE(m_server->requests().size(), 0);
    QVERIFY(viewModel->otherAppsDataset().isEmpty());
    QVERIFY(overHttp->otherAppsDataset().isEmpty());
}

void OtherAppsTest::downloadOpensOnlyTheConfiguredStore()
{
    // Besides a plain id, these try to climb out of the path, to add a query and to turn the
    // store's host into a user name.
    answerWith(
        R"({"status":"success","apps":[{"id":"id1","name":"One"},{"id":"../evil","name":"Up"},{"id":"id2?x=https://evil.test","name":"Query"},{"id":"@evil.test","name":"At"}]})");
    auto viewModel = makeViewModel();
    QTRY_COMPARE(viewModel->otherAppsDataset().size(), 4);
    // Goes one step past both ends: -1 and 4 name no row and must be ignored. Of the four rows
    // only the first opens, at the store address followed by "id1".
    for (int index = -1; index <= 4; ++index)
        viewModel->download(index);
    QCOMPARE(m_opened, QList<QUrl>{QUrl(QStringLiteral("https://store.test/app/id1"))});
    const QVariantList rows = viewModel->otherAppsRows();
    // The row tells the screen beforehand what download would refuse; the entry is still listed.
    QCOMPARE(rows.at(1).toMap().value(QStringLiteral("canDownload")).toBool(), false);

    // Changed while the view model lives: download looks the store address up on each call, so the
    // row that opened a moment ago no longer does.
    qunsetenv(AppInfo::storeAppPageURL); // a placeholder store opens nothing
    m_opened.clear();
    viewModel->download(0);
    QVERIFY(m_opened.isEmpty());
}

QTEST_GUILESS_MAIN(OtherAppsTest)
#include "tst_OtherApps.moc"
