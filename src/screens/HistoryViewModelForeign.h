#pragma once

#include "checking/HistoryViewModel.h"

#include <QtQml/qqml.h>

// Makes the history screen's view model a QML type; each history screen makes its own.
struct HistoryViewModelForeign {
    Q_GADGET
    QML_FOREIGN(HistoryViewModel)
    QML_NAMED_ELEMENT(HistoryViewModel)
};
