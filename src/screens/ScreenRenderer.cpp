#include "ScreenRenderer.h"

#include "GeneralUtils.h"
#include "QuelmarkApp.h"
#include "platform/SqlitePreferencesStore.h"
#include "platform/NotificationCenter.h"
#include "platform/RecordedStoreReview.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QCoreApplication>

#include <memory>

namespace {

// Everything one rendering needs: its own engine, app object and preferences.
struct Scene {
    QTemporaryDir folder; // throwaway preferences and review records, never the user's
    SqlitePreferencesStore preferences{folder.filePath(QStringLiteral("Preferences.sqlite"))};
    NotificationCenter notifications;
    RecordedStoreReview storeReview{folder.filePath(QStringLiteral("review-requests.log"))};
    std::unique_ptr<QuelmarkApp> app;
    std::unique_ptr<GeneralUtils> utils;
    std::unique_ptr<QQmlEngine> engine;
    QStringList errors;

    explicit Scene(bool onboardingDone)
    {
        if (onboardingDone)
            preferences.setBool(QuelmarkApp::onboardingFlagKey, true);
        app = std::make_unique<QuelmarkApp>(preferences, notifications);
        utils = std::make_unique<GeneralUtils>(preferences, storeReview);
        QuelmarkApp::setInstance(app.get());
        GeneralUtils::setInstance(utils.get());
        engine = std::make_unique<QQmlEngine>();
        engine->addImportPath(QStringLiteral("qrc:/"));
        QObject::connect(engine.get(), &QQmlEngine::warnings, engine.get(), [this](const QList<QQmlError> &warnings) {
            for (const QQmlError &warning : warnings)
                errors.append(warning.toString());
        });
    }

    QQuickWindow *create(const QString &url, const QVariantMap &properties)
    {
        QQmlComponent component(engine.get(), QUrl(url));
        // A component with errors must not be instantiated (Qt 6.4 crashes on it).
        QObject *object = component.isReady() ? component.createWithInitialProperties(properties) : nullptr;
        if (!object) {
            for (const QQmlError &error : component.errors())
                errors.append(error.toString());
            return nullptr;
        }
        auto *window = qobject_cast<QQuickWindow *>(object);
        if (!window) {
            errors.append(url + QStringLiteral(": the root object is not a window"));
            delete object;
        }
        return window;
    }
};

void settle(int milliseconds)
{
    QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

QStringList save(QQuickWindow *window, const QString &outputFolder, const QString &name)
{
    if (outputFolder.isEmpty())
        return {};
    const QImage image = window->grabWindow();
    const QString path = QDir(outputFolder).filePath(name + QStringLiteral(".png"));
    if (image.isNull() || !image.save(path))
        return {QStringLiteral("cannot save %1").arg(path)};
    return {};
}

} // namespace

QStringList ScreenRenderer::renderWindow(const QString &name, bool onboardingDone, int width, int height,
                                         bool dark, const QString &outputFolder)
{
    Scene scene(onboardingDone);
    std::unique_ptr<QQuickWindow> window(scene.create(QStringLiteral("qrc:/Quelmark/Main.qml"), {}));
    if (!window)
        return scene.errors;
    if (QObject *colors = scene.engine->singletonInstance<QObject *>(
            qmlTypeId("TamoKit", 1, 0, "NamedColors")))
        colors->setProperty("dark", dark);
    window->resize(width, height);
    settle(outputFolder.isEmpty() ? 50 : 900);
    scene.errors += save(window.get(), outputFolder, name);
    return scene.errors;
}

QStringList ScreenRenderer::renderGalleryState(const QString &state, bool dark, const QString &outputFolder)
{
    Scene scene(true);
    std::unique_ptr<QQuickWindow> window(scene.create(
        QStringLiteral("qrc:/Quelmark/ScreenGallery.qml"),
        {{QStringLiteral("screenState"), state}, {QStringLiteral("dark"), dark}}));
    if (!window)
        return scene.errors;
    settle(outputFolder.isEmpty() ? 50 : 900);
    scene.errors += save(window.get(), outputFolder,
                         state + (dark ? QStringLiteral("-dark") : QStringLiteral("-light")));
    return scene.errors;
}

QStringList ScreenRenderer::galleryStateNames()
{
    Scene scene(true);
    std::unique_ptr<QQuickWindow> window(scene.create(QStringLiteral("qrc:/Quelmark/ScreenGallery.qml"), {}));
    if (!window)
        return {};
    return window->property("stateNames").toStringList();
}

QStringList ScreenRenderer::renderAll(const QString &outputFolder)
{
    QStringList errors;
    if (!outputFolder.isEmpty())
        QDir().mkpath(outputFolder);
    for (const bool dark : {false, true}) {
        const QString suffix = dark ? QStringLiteral("-dark") : QStringLiteral("-light");
        errors += renderWindow(QStringLiteral("first-start") + suffix, false, 430, 900, dark, outputFolder);
        errors += renderWindow(QStringLiteral("wide-window") + suffix, true, 1100, 760, dark, outputFolder);
    }
    const QStringList states = galleryStateNames();
    if (states.isEmpty())
        errors.append(QStringLiteral("ScreenGallery lists no states"));
    for (const QString &state : states) {
        for (const bool dark : {false, true})
            errors += renderGalleryState(state, dark, outputFolder);
    }
    errors.removeDuplicates();
    return errors;
}
