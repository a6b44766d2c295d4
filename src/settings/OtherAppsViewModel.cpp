/*
 * Keeps one list of catalogue entries for QML, filled from the process-wide cache or by a single
 * POST sent at construction. The reply's own handlers parse the answer and append entry by entry,
 * to the view model while it exists and to a detached copy in any case. A fully parsed answer then
 * replaces the cache, which the next instance starts from. Rows and downloads both ask StoreLinks
 * which addresses may be used, so the screen and the action agree.
 */
#include "settings/OtherAppsViewModel.h"
#include "platform/LogCategories.h"

#include "platform/AppInfo.h"
#include "settings/OtherAppsCatalogue.h"
#include "settings/StoreLinks.h"

#include <QDebug>
#include <QNetworkReply>
#include <QPointer>
#include <QVariantMap>

#include <memory>

OtherAppsViewModel::OtherAppsViewModel(QNetworkAccessManager &session, UrlOpener openURL, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_openURL(std::move(openURL))
{
    if (!OtherAppsCatalogue::cache().isEmpty())
        m_dataset = OtherAppsCatalogue::cache();
    else
        fetch();
}

QUrl OtherAppsViewModel::iconSource(const QString &imgUrl)
{
    // Strict parsing makes a malformed address invalid instead of repairing it, and the row then
    // gets an empty icon URL.
    const QUrl url(imgUrl, QUrl::StrictMode);
    return StoreLinks::isWebPage(url) ? url : QUrl();
}

QVariantList OtherAppsViewModel::otherAppsRows() const
{
    QVariantList rows;
    rows.reserve(m_dataset.size());
    for (const OtherAppsModel &model : m_dataset) {
        // The same appPage() check guards download(), so a row with canDownload false opens
        // nothing.
        rows.append(QVariantMap{{QStringLiteral("id"), model.id},
                                {QStringLiteral("name"), model.name},
                                {QStringLiteral("imgUrl"), model.imgUrl},
                                {QStringLiteral("iconSource"), iconSource(model.imgUrl)},
                                {QStringLiteral("canDownload"), StoreLinks::appPage(model.id).isValid()}});
    }
    return rows;
}

void OtherAppsViewModel::append(const OtherAppsModel &model)
{
    m_dataset.append(model);
    // Emitted for each entry: an answer with three apps signals three times, and each read of the
    // property rebuilds the rows.
    emit otherAppsDatasetChanged();
}

void OtherAppsViewModel::fetch()
{
    const QUrl endpoint = StoreLinks::catalogueEndpoint();
    if (!endpoint.isValid()) {
        qCInfo(lcSettings).noquote() << "OtherApps: no catalogue address is configured; the section stays hidden";
        return;
    }
    const QString token = AppInfo::value(QString::fromLatin1(AppInfo::catalogueAccessToken));
    QNetworkReply *reply
        = m_session.post(OtherAppsCatalogue::request(endpoint), OtherAppsCatalogue::requestBody(token));

    // The answer is read even when this view model is gone by then: the cache gets what it
    // would have shown (`detached` stands in for it).
    struct Pending {
        QPointer<OtherAppsViewModel> viewModel;
        QList<OtherAppsModel> detached;
        bool tooLarge = false;
    };
    auto pending = std::make_shared<Pending>(Pending{this, m_dataset});
    // Both handlers use the reply as context, not the view model, so they still run after the view
    // model is destroyed.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply, pending](qint64 received, qint64) {
        if (received > OtherAppsCatalogue::largestAnswer && !pending->tooLarge) {
            // Set before abort(), because aborting leads to the finished handler, which tests this
            // flag first.
            pending->tooLarge = true;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, reply, [reply, pending] {
        reply->deleteLater();
        if (pending->tooLarge) {
            qCInfo(lcSettings).noquote() << "OtherApps: the catalogue answer is larger than"
                                         << OtherAppsCatalogue::largestAnswer << "bytes; it is ignored";
            return;
        }
        // The status is not examined: an error page is read like any answer. Without an HTTP
        // answer at all, the transfer failed.
        if (reply->error() != QNetworkReply::NoError
            && !reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
            qCInfo(lcSettings).noquote() << reply->errorString();
            return;
        }
        // Asking for one byte above the limit reveals an oversized body: with a limit of 100,
        // reading 101 bytes means refusal.
        const QByteArray body = reply->read(OtherAppsCatalogue::largestAnswer + 1);
        if (body.size() > OtherAppsCatalogue::largestAnswer) {
            qCInfo(lcSettings).noquote() << "OtherApps: the catalogue answer is too large; it is ignored";
            return;
        }
        // Brings the copy up to date before parsing, since the dataset may have changed while the
        // request ran.
        if (pending->viewModel)
            pending->detached = pending->viewModel->m_dataset;
        const auto outcome = OtherAppsCatalogue::parse(
            body, AppInfo::value(QString::fromLatin1(AppInfo::appStoreIdentifier)).trimmed(),
            [&](const OtherAppsModel &model) {
                pending->detached.append(model);
                if (pending->viewModel)
                    pending->viewModel->append(model);
            });
        // With another outcome the cache stays as it was, so if it is empty the next view model
        // requests again.
        if (outcome == OtherAppsCatalogue::ParseOutcome::parsed)
            OtherAppsCatalogue::cache() = pending->viewModel ? pending->viewModel->m_dataset : pending->detached;
    });
}

void OtherAppsViewModel::download(int index)
{
    if (index < 0 || index >= m_dataset.size())
        return;
    if (const QUrl url = StoreLinks::appPage(m_dataset.at(index).id); url.isValid() && m_openURL)
        m_openURL(url);
}
