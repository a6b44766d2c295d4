#pragma once

#include "checking/HistoryViewModel.h"

#include <QtQml/qqmlregistration.h>

// The history screen's view model as a QML type; each history screen makes its own. (A type of
// the logic library is only creatable from QML through a subclass declared here.)
class HistoryViewModelForeign : public HistoryViewModel {
    Q_OBJECT
    QML_NAMED_ELEMENT(HistoryViewModel)
public:
    using HistoryViewModel::HistoryViewModel;
};
