#pragma once

#include <QLoggingCategory>

// One logging category per folder, so a user or a bug report can filter the diagnostics
// (QT_LOGGING_RULES="quelmark.assistant.info=false") and show where a line came from
// (QT_MESSAGE_PATTERN="%{category}: %{message}"). The messages themselves stay as they are.
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)
Q_DECLARE_LOGGING_CATEGORY(lcSpeech)
Q_DECLARE_LOGGING_CATEGORY(lcAssistant)
Q_DECLARE_LOGGING_CATEGORY(lcHistory)
Q_DECLARE_LOGGING_CATEGORY(lcOffline)
Q_DECLARE_LOGGING_CATEGORY(lcChecking)
Q_DECLARE_LOGGING_CATEGORY(lcSettings)
Q_DECLARE_LOGGING_CATEGORY(lcScreens)
Q_DECLARE_LOGGING_CATEGORY(lcDesktop)
