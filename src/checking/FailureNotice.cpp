#include "checking/FailureNotice.h"

#include "platform/AppInfo.h"

#include <QCoreApplication>

QString FailureNotice::settingsHint()
{
    return QCoreApplication::translate("FailureNotice",
                                       "Enter your OpenAI API key in Settings, or set OPENAI_API_KEY in the "
                                       "environment or in %1 (see the README's Configuration section).")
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
