// The About page where the user meets it: presented from the settings row over the settings, which
// are presented over the main screen, walked by keyboard and read by a screen reader.

#include "AppWindowRun.h"
#include "TemporaryPreferences.h"
#include "settings/ThirdPartyCredits.h"

#include <QGuiApplication>

namespace {

bool isInside(const QQuickItem *item, const QQuickItem *ancestor)
{
    for (; item; item = item->parentItem()) {
        if (item == ancestor)
            return true;
    }
    return false;
}

// The window with the settings open and the About row focused, as Tab leaves it.
struct SettingsWindow {
    TemporaryPreferences preferences;
    std::unique_ptr<AppRun> run;

    SettingsWindow()
    {
        preferences.store->setBool(QuelmarkApp::onboardingFlagKey, true);
        run = std::make_unique<AppRun>(*preferences.store);
    }

    bool focusAboutRow()
    {
        if (!QTest::qWaitForWindowExposed(run->window()))
            return false;
        run->window()->requestActivate();
        run->mainViewModel().setShowSettings(true);
        QQuickItem *row = nullptr;
        if (!QTest::qWaitFor([&] { return (row = run->item("settingsRow5")) && row->isVisible() && row->isEnabled(); }))
            return false;
        QTest::qWait(400); // slid in
        row->forceActiveFocus(Qt::TabFocusReason);
        return row->hasActiveFocus();
    }

    QQuickItem *focused() const { return run->window()->activeFocusItem(); }
};

} // namespace

class AboutPageTest : public QObject {
    Q_OBJECT
private slots:
    // Enter on the row brings the page up with the focus in it; Tab reaches every control and every
    // credit with its ring shown and scrolled into view; Enter opens the focused address; Escape
    // closes the page and gives the focus back to the row.
    void theRowOpensThePageWhichIsWalkedByKeyboard()
    {
        SettingsWindow window;
        QVERIFY(window.focusAboutRow());
        AppRun &run = *window.run;
        QQuickItem *row = run.item("settingsRow5");
        QTest::keyClick(run.window(), Qt::Key_Return);
        QQuickItem *page = run.item("aboutPage");
        QVERIFY(page->property("isPresented").toBool());
        QTRY_VERIFY(window.focused() && isInside(window.focused(), page));
        QTest::qWait(400); // slid in

        const QStringList names = run.accessibleNames();
        for (const ThirdPartyCredit &credit : ThirdPartyCredits::all()) {
            QVERIFY2(
                std::any_of(names.begin(), names.end(), [&](const QString &n) { return n.startsWith(credit.name); }),
                qPrintable(credit.name));
        }
        QVERIFY2(!names.contains(QStringLiteral("General")), "the settings beneath are hidden from the screen reader");

        QStringList walked{window.focused()->objectName()};
        const QRectF inside(QPointF(), run.window()->size());
        const QString lastCredit = QStringLiteral("credit%1").arg(ThirdPartyCredits::all().size() - 1);
        for (int tab = 0; tab < 40 && !walked.contains(lastCredit); ++tab) {
            QTest::keyClick(run.window(), Qt::Key_Tab);
            QQuickItem *focused = window.focused();
            QVERIFY(focused && isInside(focused, page));
            walked << focused->objectName();
            QVERIFY2(focused->property("visualFocus").toBool(), qPrintable(focused->objectName()));
            QTRY_VERIFY2(inside.contains(focused->mapRectToScene(focused->boundingRect())),
                         qPrintable(focused->objectName()));
        }
        for (const char *control : {"titleViewClose", "licenseButton", "homepageButton", "credit0"})
            QVERIFY2(walked.contains(QLatin1String(control)), qPrintable(walked.join(u' ')));
        QVERIFY2(walked.contains(lastCredit), qPrintable(walked.join(u' ')));

        // Shift+Tab back to the home page, and Enter opens it.
        for (int tab = 0; tab < 40 && window.focused()->objectName() != u"homepageButton"; ++tab)
            QTest::keyClick(run.window(), Qt::Key_Backtab);
        QCOMPARE(window.focused()->objectName(), QStringLiteral("homepageButton"));
        QTest::keyClick(run.window(), Qt::Key_Return);
        QCOMPARE(run.platform.openedUrls, QList<QUrl>{QUrl(QStringLiteral("https://quelmark.app"))});

        QTest::keyClick(run.window(), Qt::Key_Escape);
        QTRY_VERIFY(!page->isVisible());
        QVERIFY(run.mainViewModel().showSettings());
        QTRY_COMPARE(window.focused(), row);
        QVERIFY2(run.warnings.isEmpty(), qPrintable(run.warnings.join('\n')));
    }

    // The licence's sheet over the page: its text takes the focus and is read; Escape takes down
    // the sheet only, and the focus goes back to the button that brought it up.
    void theLicenceSheetLiesOverThePage()
    {
        SettingsWindow window;
        QVERIFY(window.focusAboutRow());
        AppRun &run = *window.run;
        QTest::keyClick(run.window(), Qt::Key_Return);
        QQuickItem *page = run.item("aboutPage");
        QTRY_VERIFY(window.focused() && isInside(window.focused(), page));
        QTest::qWait(400);

        QQuickItem *button = run.item("licenseButton");
        button->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(run.window(), Qt::Key_Return);
        QQuickItem *sheet = run.item("licenseSheet");
        QVERIFY(sheet->property("isPresented").toBool());
        QTRY_VERIFY(window.focused() && isInside(window.focused(), sheet));
        QTest::qWait(400);
        QVERIFY(!button->isEnabled()); // the page beneath takes no input
        QTest::keyClick(run.window(), Qt::Key_Tab);
        QTRY_COMPARE(window.focused()->objectName(), QStringLiteral("licenseText"));
        QVERIFY(run.accessibleNames().contains(QStringLiteral("GNU General Public License")));
        // The whole text is read by keyboard: the arrow, page and End keys scroll it.
        QQuickItem *scroller = run.item("licenseScroller");
        const auto contentY = [&] { return scroller->property("contentY").toReal(); };
        QCOMPARE(contentY(), 0.0);
        QTest::keyClick(run.window(), Qt::Key_Down);
        const qreal line = contentY();
        QVERIFY(line > 0);
        QTest::keyClick(run.window(), Qt::Key_PageDown);
        QVERIFY(contentY() > line + scroller->height() / 2);
        QTest::keyClick(run.window(), Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(contentY() + scroller->height(), scroller->property("contentHeight").toReal());

        QTest::keyClick(run.window(), Qt::Key_Escape);
        QTRY_VERIFY(!sheet->isVisible());
        QVERIFY(page->property("isPresented").toBool());
        QTRY_COMPARE(window.focused(), button);
        QTest::keyClick(run.window(), Qt::Key_Escape);
        QTRY_VERIFY(!page->isVisible());
        QVERIFY(run.mainViewModel().showSettings());
    }
};

QTEST_MAIN(AboutPageTest)
#include "tst_about_page.moc"
