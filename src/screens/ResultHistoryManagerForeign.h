#pragma once

#include "history/ResultHistoryManager.h"

#include <QtQml/qqml.h>

// Makes the history store a QML type, so screens can hold and pass it on.
struct ResultHistoryManagerForeign {
    Q_GADGET
    QML_FOREIGN(ResultHistoryManager)
    QML_NAMED_ELEMENT(ResultHistoryManager)
    QML_UNCREATABLE("The history store is shared by the application.")
};
