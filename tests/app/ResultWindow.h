#pragma once
// The composed window over a real store with the introduction done and one entry in the history,
// for tests of what happens on the result screen and over it.

#include "AppWindowRun.h"
#include "TemporaryPreferences.h"

#include <memory>

// True when a click or a key would reach the item: shown, and enabled along with everything above it.
inline bool isUsable(const QQuickItem *item)
{
    return item && item->isVisible() && item->isEnabled();
}

inline bool isInside(const QQuickItem *item, const QQuickItem *ancestor)
{
    for (; item; item = item->parentItem()) {
        if (item == ancestor)
            return true;
    }
    return false;
}

// The window with the onboarding done and one entry in the history.
struct ResultWindow {
    TemporaryPreferences preferences;
    std::unique_ptr<AppRun> run;

    explicit ResultWindow(const ResultHistoryModel &entry, QSize size = {})
    {
        preferences.store->setBool(QuelmarkApp::onboardingFlagKey, true);
        run = std::make_unique<AppRun>(*preferences.store);
        if (size.isValid())
            run->window()->resize(size);
        run->history().add(entry);
    }

    // Opens the entry from its recent row, as a user does, and waits until its screen has slid in.
    bool openEntry()
    {
        if (!QTest::qWaitForWindowExposed(run->window()))
            return false;
        run->window()->requestActivate();
        QQuickItem *row = nullptr;
        const bool rowShown = QTest::qWaitFor([&] {
            row = run->item("recentRow0");
            return row && QRectF(QPointF(), run->window()->size()).contains(row->mapRectToScene(row->boundingRect()));
        });
        if (!rowShown)
            return false;
        run->click(row);
        QTest::qWait(400); // slid in
        return run->mainViewModel().showResultByHistory();
    }

    // Waits until a presented item has slid in and takes input.
    bool waitUntilUsable(const char *name)
    {
        const bool usable = QTest::qWaitFor([&] { return isUsable(run->item(name)); });
        QTest::qWait(400);
        return usable;
    }

    // A tool tile, reached as with Tab (which scrolls the strip to it), then clicked.
    void clickTool(const char *name)
    {
        QQuickItem *tile = run->item(name);
        tile->forceActiveFocus(Qt::TabFocusReason);
        run->click(tile);
    }

    ResultHistoryModel stored() const { return run->history().dataset().first(); }
};

inline ResultHistoryModel plainEntry(const QString &text)
{
    return ResultHistoryModel::created(text, text, {ResultHistoryStepModel{text, QStringLiteral("Orjinal"), {}, {}}});
}
