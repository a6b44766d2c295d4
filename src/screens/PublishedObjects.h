#pragma once

#include "ClipboardText.h"
#include "GeneralUtils.h"
#include "MainScreenContext.h"
#include "ResultScreenContext.h"
#include "SettingsScreenContext.h"
#include "ShareSheetActions.h"
#include "platform/LogCategories.h"

#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>

#include <tuple>

// Objects the window's composition builds, which the screens reach as QML singletons named after
// their type. The classes know nothing of it: each has a small foreign type whose create() hands out
// the object the composition published; the object stays the composition's. A type left
// unpublished fails to load with one log line naming it.
template <typename T> class Published {
public:
    static void publish(T *object) { s_object = object; }
    static T *object() { return s_object; }
    // Takes `object` back, unless another has been published since.
    static void withdraw(const T *object)
    {
        if (s_object == object)
            s_object = nullptr;
    }

    static T *create(QQmlEngine *, QJSEngine *)
    {
        if (!s_object) {
            qCCritical(lcScreens, "%s was not published before the UI loaded", T::staticMetaObject.className());
            return nullptr;
        }
        QQmlEngine::setObjectOwnership(s_object, QQmlEngine::CppOwnership);
        return s_object;
    }

private:
    static inline T *s_object = nullptr;
};

// Publishes its objects for as long as it lives: a member of the composition, after the objects.
template <typename... T> class Publication {
public:
    explicit Publication(T &...objects)
        : m_objects(&objects...)
    {
        (Published<T>::publish(&objects), ...);
    }
    // An engine made after this must not reach objects that are gone.
    ~Publication()
    {
        std::apply([](T *...objects) { (Published<T>::withdraw(objects), ...); }, m_objects);
    }
    Publication(const Publication &) = delete;
    Publication &operator=(const Publication &) = delete;

private:
    std::tuple<T *...> m_objects;
};

// The screens' published objects: one entry each.
struct PublishedGeneralUtils : Published<GeneralUtils> {
    Q_GADGET
    QML_FOREIGN(GeneralUtils)
    QML_NAMED_ELEMENT(GeneralUtils)
    QML_SINGLETON
};
struct PublishedShareSheetActions : Published<ShareSheetActions> {
    Q_GADGET
    QML_FOREIGN(ShareSheetActions)
    QML_NAMED_ELEMENT(ShareSheetActions)
    QML_SINGLETON
};
struct PublishedClipboardText : Published<ClipboardText> {
    Q_GADGET
    QML_FOREIGN(ClipboardText)
    QML_NAMED_ELEMENT(ClipboardText)
    QML_SINGLETON
};
struct PublishedMainScreenContext : Published<MainScreenContext> {
    Q_GADGET
    QML_FOREIGN(MainScreenContext)
    QML_NAMED_ELEMENT(MainScreenContext)
    QML_SINGLETON
};
struct PublishedSettingsScreenContext : Published<SettingsScreenContext> {
    Q_GADGET
    QML_FOREIGN(SettingsScreenContext)
    QML_NAMED_ELEMENT(SettingsScreenContext)
    QML_SINGLETON
};
struct PublishedResultScreenContext : Published<ResultScreenContext> {
    Q_GADGET
    QML_FOREIGN(ResultScreenContext)
    QML_NAMED_ELEMENT(ResultScreenContext)
    QML_SINGLETON
};
