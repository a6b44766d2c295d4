#pragma once

#include "checking/MainViewModel.h"

#include <QtQml/qqml.h>

// Makes the main screen's view model a QML type; the app builds the one instance.
struct MainViewModelForeign {
    Q_GADGET
    QML_FOREIGN(MainViewModel)
    QML_NAMED_ELEMENT(MainViewModel)
    QML_UNCREATABLE("The application builds the main screen's view model.")
};
