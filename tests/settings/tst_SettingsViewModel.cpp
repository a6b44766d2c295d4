/*
 * Drives the settings view model through row taps, sheets, sharing and feedback mail, with a
 * recording lambda in place of the desktop's URL opener. The addresses come from environment
 * variables, which init() resets before each test, so a test that wants other values sets them
 * before it builds its TextSharer and view model. Both objects get openers that write to the same
 * list, m_opened, so a test sees what was opened whichever of them asked. m_openerAccepts is read
 * at each call, which lets a test make the mail program appear or vanish halfway through.
 */
#include "platform/MemoryClipboard.h"
#include "platform/AppInfo.h"
#include "platform/Clipboard.h"
#include "platform/TextSharer.h"
#include "settings/MailCoordinator.h"
#include "settings/SettingsViewModel.h"
#include "settings/StoreLinks.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A null member means that the variable is removed, not set to an empty text, so configure({})
// clears all four.
struct Configuration {
    const char *storePage;
    const char *ownId;
    const char *developerPage;
    const char *support;
};

void configure(const Configuration &c)
{
    const std::pair<const char *, const char *> values[] = {{AppInfo::storeAppPageURL, c.storePage},
                                                            {AppInfo::appStoreIdentifier, c.ownId},
                                                            {AppInfo::developerPageURL, c.developerPage},
                                                            {AppInfo::supportMailAddress, c.support}};
    // The environment belongs to the whole process and keeps its values between tests, so each
    // call writes or removes all four variables and leaves none over from an earlier setup.
    for (const auto &[key, value] : values) {
        if (value)
            qputenv(key, value);
        else
            qunsetenv(key); // the built-in placeholder
    }
}

const Configuration everything{"https://store.test/app/", "id123", "https://store.test/developer/maker",
                               "support@maker.test"};

} // namespace

class SettingsViewModelTest : public QObject {
    Q_OBJECT
private slots:
    void init();

    void rowsFollowTheConfiguration_data();
    void rowsFollowTheConfiguration();
    void tappedRowsOpenTheConfiguredPages_data();
    void tappedRowsOpenTheConfiguredPages();
    void sheetsPresentAgainAfterDismissal();
    void shareSheetHandsOverTheStorePage();
    void feedbackMailOutcomes_data();
    void feedbackMailOutcomes();
    void composerStaysOpenWhenNoMailProgramTakesTheMessage();

private:
    // One directory serves all tests of the run; it is removed together with the test object.
    QTemporaryDir m_config;
    // Not cleared by init(), so a test that reads it must first copy something itself.
    MemoryClipboard m_clipboard;
    QList<QUrl> m_opened;
    bool m_openerAccepts = true;
    SettingsViewModel::UrlOpener opener()
    {
        // The lambda holds this test object and not a copy of its fields, so a later change of
        // m_openerAccepts reaches openers already handed out.
        return [this](const QUrl &url) {
            // Recorded before the answer is given, so a refused address counts in m_opened too.
            m_opened.append(url);
            return m_openerAccepts;
        };
    }
};

// Qt Test calls this before each test function and again before each data row, so no row sees what
// the row before it configured or opened.
void SettingsViewModelTest::init()
{
    // Keeps code that follows the XDG variable away from the configuration of the user who runs
    // the tests.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
    configure(everything);
    m_opened.clear();
    m_openerAccepts = true;
}

void SettingsViewModelTest::rowsFollowTheConfiguration_data()
{
    // The name selects a branch in rowsFollowTheConfiguration(). One without a branch, such as
    // "everything", keeps the configuration that init() set.
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QList<int>>("tags");
    // About (5) needs no address, so it is always there.
    QTest::newRow("everything") << QByteArray("everything") << QList<int>{1, 2, 3, 4, 5};
    QTest::newRow("placeholders only") << QByteArray("none") << QList<int>{5};
    // Rate (1) and share (2) both hang on the store page and the identifier: with either one
    // missing or unusable, the two rows go together.
    QTest::newRow("no own identifier") << QByteArray("noId") << QList<int>{3, 4, 5};
    QTest::newRow("store page not a web page") << QByteArray("ftpStore") << QList<int>{3, 4, 5};
    // A question mark in the address would start the header part of a mailto: link, here adding a
    // cc. Only the feedback row (4) is expected to go.
    QTest::newRow("support address with a second header") << QByteArray("badMail") << QList<int>{1, 2, 3, 5};
}

void SettingsViewModelTest::rowsFollowTheConfiguration()
{
    QFETCH(QByteArray, name);
    QFETCH(QList<int>, tags);
    if (name == "none")
        configure({});
    else if (name == "noId")
        configure({everything.storePage, nullptr, everything.developerPage, everything.support});
    else if (name == "ftpStore")
        configure({"ftp://store.test/app/", "id123", everything.developerPage, everything.support});
    else if (name == "badMail")
        configure({everything.storePage, "id123", everything.developerPage, "support@maker.test?cc=all@maker.test"});

    // Built after configure(), so the row's values are already in the environment whenever these
    // objects read them.
    TextSharer sharer(m_clipboard, opener());
    SettingsViewModel viewModel(sharer, opener());
    QList<int> shown;
    for (const QVariant &row : viewModel.items())
        shown.append(row.toMap().value(QStringLiteral("tag")).toInt());
    QCOMPARE(shown, tags);
    if (tags.size() == 5) {
        QStringList images;
        for (const QVariant &row : viewModel.items())
            images.append(row.toMap().value(QStringLiteral("img")).toString());
        QCOMPARE(images, (QStringList{"starIcon", "share", "moreAppIcon", "feedback", "about"}));
    }
    // A hidden row's tag does nothing either.
    for (int tag = 1; tag <= 4; ++tag) {
        // With tags 3, 4 and 5 shown, this taps 1 and 2. The loop ends at 4 because 5 is among the
        // expected tags of each row.
        if (!tags.contains(tag))
            viewModel.itemTapped(tag);
    }
    QVERIFY(m_opened.isEmpty());
    QVERIFY(!viewModel.showShare() && !viewModel.showEmail());
}

void SettingsViewModelTest::tappedRowsOpenTheConfiguredPages_data()
{
    QTest::addColumn<int>("tag");
    QTest::addColumn<QString>("storePage");
    QTest::addColumn<QString>("opened"); // empty: nothing

    QTest::newRow("rate") << 1 << QStringLiteral("https://store.test/app/")
                          << QStringLiteral("https://store.test/app/id123?action=write-review");
    // The configured address already has a query, and none of it survives: lang and app are gone
    // and action stands alone.
    QTest::newRow("rate replaces a query") << 1 << QStringLiteral("https://store.test/app?lang=en&app=")
                                           << QStringLiteral("https://store.test/app?action=write-review");
    QTest::newRow("developer page") << 3 << QStringLiteral("https://store.test/app/")
                                    << QStringLiteral("https://store.test/developer/maker");
    // Tags just outside 1 to 5, and one below zero, must be ignored without any effect.
    QTest::newRow("tag 0") << 0 << QStringLiteral("https://store.test/app/") << QString();
    QTest::newRow("tag 6") << 6 << QStringLiteral("https://store.test/app/") << QString();
    QTest::newRow("negative tag") << -1 << QStringLiteral("https://store.test/app/") << QString();
}

void SettingsViewModelTest::tappedRowsOpenTheConfiguredPages()
{
    QFETCH(int, tag);
    QFETCH(QString, storePage);
    QFETCH(QString, opened);
    // Replaces the store page alone; the other three variables keep what init() gave them.
    qputenv(AppInfo::storeAppPageURL, storePage.toUtf8());
    TextSharer sharer(m_clipboard, opener());
    SettingsViewModel viewModel(sharer, opener());
    // Attached before the tap, so even a sheet that opened and closed again within the tap would
    // be counted.
    QSignalSpy share(&viewModel, &SettingsViewModel::showShareChanged);
    QSignalSpy email(&viewModel, &SettingsViewModel::showEmailChanged);
    viewModel.itemTapped(tag);
    // Comparing the whole list also catches an address that is opened twice.
    QCOMPARE(m_opened, opened.isEmpty() ? QList<QUrl>{} : QList<QUrl>{QUrl(opened)});
    // Counts cannot be negative, so a sum of zero means that neither signal was sent.
    QCOMPARE(share.count() + email.count(), 0);
    QVERIFY(!viewModel.aboutPage()->isPresented());
    QCOMPARE(viewModel.mailResult(), MailCoordinator::Outcome::None);
}

void SettingsViewModelTest::sheetsPresentAgainAfterDismissal()
{
    TextSharer sharer(m_clipboard, opener());
    SettingsViewModel viewModel(sharer, opener());
    // The first round shows that each sheet opens; the second shows that dismissing it left no
    // state behind that blocks the next tap.
    for (int round = 0; round < 2; ++round) {
        viewModel.itemTapped(2);
        QVERIFY(viewModel.showShare());
        viewModel.setShowShare(false); // the sheet was dismissed
        viewModel.itemTapped(4);
        QVERIFY(viewModel.showEmail());
        viewModel.setShowEmail(false);
        viewModel.itemTapped(5);
        QVERIFY(viewModel.aboutPage()->isPresented());
        viewModel.aboutPage()->dismiss();
    }
    QVERIFY(m_opened.isEmpty());
}

void SettingsViewModelTest::shareSheetHandsOverTheStorePage()
{
    TextSharer sharer(m_clipboard, opener());
    SettingsViewModel viewModel(sharer, opener());
    QCOMPARE(viewModel.ownAppPage(), QUrl(QStringLiteral("https://store.test/app/id123")));
    viewModel.copyShareLink();
    QCOMPARE(m_clipboard.text(), QStringLiteral("https://store.test/app/id123"));
    QVERIFY(viewModel.mailShareLink());
    // Copying the link opens nothing, so the single address recorded here comes from
    // mailShareLink().
    QCOMPARE(m_opened.size(), 1);
    QCOMPARE(m_opened.first().scheme(), QStringLiteral("mailto"));
    // Decoded first, because the link inside the mail address may have its colon and slashes
    // percent-encoded.
    QVERIFY(QUrl::fromPercentEncoding(m_opened.first().toEncoded())
                .contains(QStringLiteral("body=https://store.test/app/id123")));
}

void SettingsViewModelTest::feedbackMailOutcomes_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("clientTakesIt");
    QTest::addColumn<MailCoordinator::Outcome>("outcome");
    // A cancelled mail never reaches the opener, so the value for clientTakesIt has no effect in
    // this row.
    QTest::newRow("cancelled") << QStringLiteral("cancel") << true << MailCoordinator::Outcome::Cancelled;
    QTest::newRow("sent") << QStringLiteral("send") << true << MailCoordinator::Outcome::Sent;
    QTest::newRow("no mail program") << QStringLiteral("send") << false << MailCoordinator::Outcome::Failed;
}

void SettingsViewModelTest::feedbackMailOutcomes()
{
    QFETCH(QString, action);
    QFETCH(bool, clientTakesIt);
    QFETCH(MailCoordinator::Outcome, outcome);
    m_openerAccepts = clientTakesIt;
    TextSharer sharer(m_clipboard, opener());
    SettingsViewModel viewModel(sharer, opener());

    MailCoordinator *composer = viewModel.makeMailCoordinator();
    QCOMPARE(composer->recipient(), QStringLiteral("support@maker.test"));
    QCOMPARE(composer->subject(), QStringLiteral("App Feedback"));
    QSignalSpy finished(composer, &MailCoordinator::finished);
    if (action == u"cancel") {
        composer->cancel();
        QVERIFY(m_opened.isEmpty());
    } else {
        // The text holds characters with a meaning of their own in a mailto: query. They must
        // arrive as %26, %2B, %3F and %0A, or the body would be cut or changed at the ampersand or
        // the plus.
        composer->send(QStringLiteral("Hello & thanks + more?\nLine two"));
        QCOMPARE(m_opened.size(), 1);
        QCOMPARE(
            m_opened.first().toEncoded(),
            QByteArray(
                "mailto:support@maker.test?subject=App%20Feedback&body=Hello%20%26%20thanks%20%2B%20more%3F%0ALine%20two"));
    }
    // In the row without a mail program this call brings the first outcome: the refused send
    // leaves the composer open, and closing it reports Failed.
    composer->cancel(); // a second outcome is never reported
    QCOMPARE(finished.count(), 1);
    QCOMPARE(viewModel.mailResult(), outcome);
    // The error text must be empty for Cancelled and Sent, and filled for Failed.
    QCOMPARE(viewModel.mailError().isEmpty(), outcome != MailCoordinator::Outcome::Failed);

    // The next composer starts afresh with the same recipient and subject.
    MailCoordinator *next = viewModel.makeMailCoordinator();
    // Reads the earlier composer after its successor was made, so the view model has to keep the
    // old one alive at least this long.
    QCOMPARE(next->recipient(), composer->recipient());
    QCOMPARE(next->subject(), composer->subject());
    m_opened.clear();
    m_openerAccepts = true;
    next->send(QString());
    // An empty text leaves out the body field altogether instead of sending an empty one.
    QCOMPARE(m_opened.first().toEncoded(), QByteArray("mailto:support@maker.test?subject=App%20Feedback"));
}

// Typed feedback is never lost for want of a mail program: the composer stays open, says why and
// where to send it, copies the text to the app's clipboard, and a later Send still works.
void SettingsViewModelTest::composerStaysOpenWhenNoMailProgramTakesTheMessage()
{
    m_openerAccepts = false;
    TextSharer sharer(m_clipboard, opener());
    SettingsViewModel viewModel(sharer, opener());
    MailCoordinator *composer = viewModel.makeMailCoordinator();
    QSignalSpy finished(composer, &MailCoordinator::finished);
    QSignalSpy problemChanged(composer, &MailCoordinator::problemChanged);
    const QString body = QStringLiteral("Two pages of thoughts\nand more");

    QVERIFY(!composer->send(body));
    // The opener was asked once and refused. That alone decides nothing: no finished signal, and
    // the result stays None until the composer sends or is closed.
    QCOMPARE(m_opened.size(), 1);
    QCOMPARE(finished.count(), 0);
    QCOMPARE(viewModel.mailResult(), MailCoordinator::Outcome::None);
    QCOMPARE(problemChanged.count(), 1);
    QVERIFY2(composer->problem().contains(QStringLiteral("support@maker.test")), qPrintable(composer->problem()));

    composer->copy(body);
    QCOMPARE(m_clipboard.text(), body);

    // The mail program is there now: the same composer sends.
    m_openerAccepts = true;
    QVERIFY(composer->send(body));
    // Still one in all, because the refused attempt before added none.
    QCOMPARE(finished.count(), 1);
    QCOMPARE(viewModel.mailResult(), MailCoordinator::Outcome::Sent);
    QVERIFY(viewModel.mailError().isEmpty());

    // Closed after a failed Send: the outcome is the failure, with its reason.
    m_openerAccepts = false;
    MailCoordinator *next = viewModel.makeMailCoordinator();
    QVERIFY(!next->send(body));
    next->cancel();
    QCOMPARE(viewModel.mailResult(), MailCoordinator::Outcome::Failed);
    // The view model passes on the composer's own text, so the reason stays readable after the
    // composer has closed.
    QCOMPARE(viewModel.mailError(), next->problem());
}

// Runs with a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(SettingsViewModelTest)
#include "tst_SettingsViewModel.moc"
