#include "assistant/SharedOpenAIService.h"

#include "assistant/OpenAIService.h"
#include "platform/AppInfo.h"

#include <QNetworkAccessManager>

OpenAIService &sharedOpenAIService()
{
    // Both live for the rest of the process, like the screens that use them.
    static QNetworkAccessManager *session = new QNetworkAccessManager;
    static OpenAIService *service = new OpenAIService(AppInfo::value(QString::fromLatin1(AppInfo::openAIAPIKey)), session,
                                                      QUrl(AppInfo::value(QString::fromLatin1(AppInfo::openAIBaseURL))));
    return *service;
}
