#pragma once
// One start of the app in a test: the window main() builds, over a given store, on the stand-in
// platform, with helpers to find its items, click them and read what a screen reader finds.

#include "StandInPlatform.h"
#include "platform/MemoryClipboard.h"

#include <QAccessible>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <memory>

// One start of the app: a window over the given store, as main() builds it.
struct AppRun {
    MemoryClipboard clipboard;
    StandInPlatform platform;
    StandInResponsesServer &server = platform.server;
    NotificationCenter &notifications = platform.notifications;
    std::unique_ptr<AppComposition> parts;
    QQmlApplicationEngine engine;
    QStringList warnings;

    // Without `hasKey` the service counts as having no key, so checks stay on this computer.
    // `session` is what the desktop offers the Check Selection shortcut: the test's own by default.
    explicit AppRun(SqlitePreferencesStore &store, bool hasKey = true,
                    const DesktopSession &session = DesktopSession::current())
        : platform(store, clipboard, hasKey, session)
        , parts(std::make_unique<AppComposition>(platform.core, platform.platform()))
    {
        engine.addImportPath(QStringLiteral("qrc:/"));
        QObject::connect(&engine, &QQmlEngine::warnings, &engine, [this](const QList<QQmlError> &list) {
            for (const QQmlError &warning : list)
                warnings << warning.toString();
        });
        engine.setInitialProperties(parts->windowPlacement.initialProperties());
        engine.load(QUrl(QStringLiteral("qrc:/Quelmark/App/Main.qml")));
        if (window()) {
            parts->windowPlacement.follow(window());
            parts->windowPresence.follow(window(), false, false);
        }
    }
    ~AppRun()
    {
        // The window goes before the parts it shows.
        const auto roots = engine.rootObjects();
        for (QObject *root : roots)
            delete root;
    }
    MainViewModel &mainViewModel() { return parts->mainViewModel; }
    ResultHistoryManager &history() { return platform.core.history; }
    QuelmarkApp &app() { return parts->app; }

    QQuickWindow *window() const
    {
        return engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    }
    // Searches the object tree, then the visual tree (a Repeater's rows are only in the latter).
    QQuickItem *item(const char *name) const
    {
        if (auto *found = window()->findChild<QQuickItem *>(name))
            return found;
        return visualChild(window()->contentItem(), QString::fromLatin1(name));
    }
    static QQuickItem *visualChild(QQuickItem *parent, const QString &name)
    {
        for (QQuickItem *child : parent->childItems()) {
            if (child->objectName() == name)
                return child;
            if (QQuickItem *found = visualChild(child, name))
                return found;
        }
        return nullptr;
    }
    bool onboardingShown() const
    {
        QQuickItem *onboarding = item("onboarding");
        return onboarding && onboarding->isVisible() && item("onboardingLayer")->isEnabled();
    }
    // The name of every node a screen reader finds in the window.
    QStringList accessibleNames() const
    {
        QStringList names;
        collectNames(QAccessible::queryAccessibleInterface(window()), names);
        return names;
    }
    static void collectNames(QAccessibleInterface *node, QStringList &names)
    {
        if (!node)
            return;
        if (const QString name = node->text(QAccessible::Name); !name.isEmpty())
            names << name;
        for (int i = 0; i < node->childCount(); ++i)
            collectNames(node->child(i), names);
    }
    void click(QQuickItem *target) const
    {
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window(), Qt::LeftButton, {}, centre.toPoint());
    }
};
