#pragma once

#include "QuelmarkApp.h"
#include "WindowPresence.h"
#include "screens/PublishedObjects.h"

// The app module's published object, as the screens' are in screens/PublishedObjects.h.
struct PublishedQuelmarkApp : Published<QuelmarkApp> {
    Q_GADGET
    QML_FOREIGN(QuelmarkApp)
    QML_NAMED_ELEMENT(QuelmarkApp)
    QML_SINGLETON
};
struct PublishedWindowPresence : Published<WindowPresence> {
    Q_GADGET
    QML_FOREIGN(WindowPresence)
    QML_NAMED_ELEMENT(WindowPresence)
    QML_SINGLETON
};
