#include "platform/LogCategories.h"

Q_LOGGING_CATEGORY(lcPlatform, "quelmark.platform")
Q_LOGGING_CATEGORY(lcSpeech, "quelmark.speech")
Q_LOGGING_CATEGORY(lcAssistant, "quelmark.assistant")
Q_LOGGING_CATEGORY(lcHistory, "quelmark.history")
Q_LOGGING_CATEGORY(lcOffline, "quelmark.offline")
Q_LOGGING_CATEGORY(lcChecking, "quelmark.checking")
Q_LOGGING_CATEGORY(lcSettings, "quelmark.settings")
Q_LOGGING_CATEGORY(lcScreens, "quelmark.screens")
Q_LOGGING_CATEGORY(lcDesktop, "quelmark.desktop")
