#include "GeneralUtils.h"
#include "platform/LogCategories.h"

#include "checking/MainViewModel.h"

#include "platform/PreferencesStore.h"
#include "platform/StoreReview.h"
#include "settings/StoreLinks.h"

#include <QDebug>
#include <QDesktopServices>
#include <QQmlEngine>

GeneralUtils::GeneralUtils(PreferencesStore &preferences, StoreReview &storeReview, QObject *parent)
    : QObject(parent)
    , m_preferences(preferences)
    , m_storeReview(storeReview)
{
    connect(&m_storeReview, &StoreReview::reviewRequested, this, &GeneralUtils::reviewRequested);
}

bool GeneralUtils::isReviewDue(qint64 queryCount)
{
    return queryCount == 2 || queryCount % 5 == 0;
}

bool GeneralUtils::requestReviewIfDue()
{
    const qint64 count = m_preferences.integerValue(QString::fromLatin1(MainViewModel::queryCountKey)).value_or(0);
    qCInfo(lcScreens).noquote() << QStringLiteral("queryCount: %1").arg(count);
    if (!isReviewDue(count))
        return false;
    // The desktop always has its one window scene, so the request goes straight through.
    m_storeReview.requestReview();
    return true;
}

QUrl GeneralUtils::reviewPageUrl()
{
    // Never a placeholder page, and only a web page, whatever the configuration says.
    return StoreLinks::reviewPage();
}

void GeneralUtils::openReviewPage() const
{
    if (const QUrl url = reviewPageUrl(); url.isValid())
        QDesktopServices::openUrl(url);
}
