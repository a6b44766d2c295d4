#include "checking/FailureNotice.h"

#include "platform/AppInfo.h"

#include <QCoreApplication>

QString FailureNotice::settingsHint()
{
    return QCoreApplication::translate("FailureNotice",
                                       "Set OPENAI_API_KEY in the environment or in %1, as the README's "
                                       "Configuration section describes, then try again.")
        .arg(AppInfo::infoFilePath());
}

void FailureNotice::show(const AssistantFailure &failure)
{
    if (failure.isCancellation)
        return;
    m_failure = failure;
    emit changed();
}

void FailureNotice::dismiss()
{
    if (!isShown())
        return;
    m_failure = {};
    emit changed();
}
