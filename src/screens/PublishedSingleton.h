#pragma once

#include "platform/LogCategories.h"

#include <QQmlEngine>

// Lets QML see an object the application built (with its own dependencies) as a singleton.
// A class derives from PublishedSingleton<Itself> next to QObject and declares QML_SINGLETON;
// whoever builds the object calls setInstance before the UI loads. The object stays owned by
// its builder. Left unset, the type fails to load with one log line naming it.
template <typename T> class PublishedSingleton {
public:
    static void setInstance(T *instance) { s_instance = instance; }
    static T *instance() { return s_instance; }

    static T *create(QQmlEngine *, QJSEngine *)
    {
        if (!s_instance) {
            qCCritical(lcScreens, "%s was not set before the UI loaded", T::staticMetaObject.className());
            return nullptr;
        }
        QQmlEngine::setObjectOwnership(s_instance, QQmlEngine::CppOwnership);
        return s_instance;
    }

private:
    static inline T *s_instance = nullptr;
};
