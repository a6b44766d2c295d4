/*
 * Registers C++ classes with QML through gadget structs that carry only the registration macros
 * and are never instantiated themselves. Uncreatable types keep a name that QML can refer to, but
 * declaring one in QML fails with the given message.
 */
#pragma once

#include "checking/FailureNotice.h"
#include "checking/ResultToolsViewModel.h"
#include "checking/ResultViewModel.h"
#include "checking/SpellReviewSession.h"

#include <QtQml/qqml.h>

// The result screen's view models as QML types; ResultScreenContext builds them.
struct ResultViewModelForeign {
    Q_GADGET
    QML_FOREIGN(ResultViewModel)
    QML_NAMED_ELEMENT(ResultViewModel)
    QML_UNCREATABLE("ResultScreenContext builds the result screen's view model.")
};

struct ResultToolsViewModelForeign {
    Q_GADGET
    QML_FOREIGN(ResultToolsViewModel)
    QML_NAMED_ELEMENT(ResultToolsViewModel)
    QML_UNCREATABLE("ResultScreenContext builds the tools panel's view model.")
};

// The tools panel's tiles, read through ResultToolsViewModel.tools.
struct ResultToolListForeign {
    // Anonymous, so QML can use the list through a property but has no name to refer to it by.
    Q_GADGET
    QML_FOREIGN(ResultToolList)
    QML_ANONYMOUS
};

struct SpellReviewSessionForeign {
    Q_GADGET
    QML_FOREIGN(SpellReviewSession)
    QML_NAMED_ELEMENT(SpellReviewSession)
    QML_UNCREATABLE("The result view model opens review sessions.")
};

struct FailureNoticeForeign {
    Q_GADGET
    QML_FOREIGN(FailureNotice)
    QML_NAMED_ELEMENT(FailureNotice)
    QML_UNCREATABLE("View models publish their failures.")
};
