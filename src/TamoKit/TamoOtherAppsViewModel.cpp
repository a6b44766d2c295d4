/*
 * Loads the catalogue of other apps once per process and offers it to QML as rows. A new view
 * model copies the cache if it is set; otherwise it posts a request unless one is already running.
 * The reply's body is parsed in a later main-thread task, which fills the cache, then the view
 * model's own list, and then emits the change signal. A failed or rejected answer leaves the cache
 * unset, so a view model created later can try again.
 */
#include "TamoOtherAppsViewModel.h"

#include "TamoKitConfiguration.h"

#include <QDebug>
#include <QHostAddress>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>
#include <QVariantMap>

#include <nlohmann/json.hpp>

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcTamoKit, "tamokit")
}

namespace {

constexpr qint64 largestAnswer = qint64(1024) * 1024;
// Entries past this many are not listed: each is a row and an icon to load.
constexpr qsizetype mostEntries = 200;

// The access token travels only encrypted, or to this computer.
bool isSafeEndpoint(const QUrl &endpoint)
{
    if (!endpoint.isValid() || endpoint.host().isEmpty())
        return false;
    if (endpoint.scheme() == u"https")
        return true;
    // A host name does not parse as an address and so is not loopback; over plain http only
    // "localhost" or a literal loopback address passes.
    const QHostAddress address(endpoint.host());
    return endpoint.scheme() == u"http" && (endpoint.host() == u"localhost" || address.isLoopback());
}

QString stringMember(const nlohmann::json &object, const char *key)
{
    // A missing member and one of another type both read as an empty string.
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

} // namespace

std::optional<QList<TamoOtherAppsViewModel::Entry>> &TamoOtherAppsViewModel::cache()
{
    static std::optional<QList<Entry>> entries;
    return entries;
}

bool &TamoOtherAppsViewModel::requestInFlight()
{
    static bool inFlight = false;
    return inFlight;
}

QNetworkAccessManager &TamoOtherAppsViewModel::session()
{
    // Never deleted, so a reply can outlive the view model that asked for it.
    static auto *manager = new QNetworkAccessManager;
    return *manager;
}

TamoOtherAppsViewModel::TamoOtherAppsViewModel(QObject *parent)
    : QObject(parent)
{
    if (const auto &cached = cache())
        m_dataset = *cached;
    else if (!requestInFlight())
        fetch();
}

std::optional<QList<TamoOtherAppsViewModel::Entry>> TamoOtherAppsViewModel::parse(const QByteArray &body,
                                                                                  const QString &hostIdentifier)
{
    // A transport failure arrives here as an empty body.
    if (body.isEmpty())
        return std::nullopt;
    nlohmann::json answer;
    try {
        answer = nlohmann::json::parse(body.begin(), body.end());
    } catch (const nlohmann::json::exception &error) {
        qCInfo(lcTamoKit).noquote() << QStringLiteral("Error deserializing JSON: ") + QString::fromUtf8(error.what());
        return std::nullopt;
    }
    if (!answer.is_object() || stringMember(answer, "status") != u"success")
        return std::nullopt;
    QList<Entry> entries;
    const QString imageBase = stringMember(answer, "imgBase");
    const auto apps = answer.find("apps");
    // A success answer without an apps array is an empty catalogue, not a failure, so it is cached
    // too.
    if (apps == answer.end() || !apps->is_array())
        return entries;
    for (const auto &element : *apps) {
        // Counts the entries kept, so skipped ones do not use up the limit.
        if (entries.size() == mostEntries)
            break;
        // An element that is not an object is treated as an empty one; its empty id then drops it
        // below.
        const nlohmann::json entry = element.is_object() ? element : nlohmann::json::object();
        Entry model{stringMember(entry, "id"), stringMember(entry, "name"), {}};
        model.imgUrl = imageBase + model.id + QStringLiteral(".png");
        // The host's own app is left out of its list.
        if (!model.id.isEmpty() && !model.name.isEmpty() && model.id != hostIdentifier)
            entries.append(model);
    }
    return entries;
}

void TamoOtherAppsViewModel::fetch()
{
    const TamoKitConfiguration &configuration = TamoKitConfiguration::shared();
    const QUrl endpoint = configuration.catalogueEndpoint;
    if (!isSafeEndpoint(endpoint))
        return;
    QNetworkRequest request(endpoint);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded; charset=utf-8"));
    // ...and to the configured address only, never on to where it redirects.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // Set before posting and cleared in the deferred task below, so view models created in between
    // do not start a second request.
    requestInFlight() = true;
    // Percent-encoding keeps characters such as & or = in the token from splitting the form field.
    QNetworkReply *reply = session().post(request, "apiKey=" + QUrl::toPercentEncoding(configuration.catalogueToken));
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > largestAnswer)
            reply->abort();
    });
    QPointer<TamoOtherAppsViewModel> self(this);
    // The reply, not the view model, is the context, so this still runs and the flag is still
    // cleared after the view model is gone.
    connect(reply, &QNetworkReply::finished, reply, [reply, self] {
        reply->deleteLater();
        // An HTTP error status is still an answer whose body gets parsed; only an error without
        // any status code counts as a transport failure.
        const bool transportFailed = reply->error() != QNetworkReply::NoError
            && !reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
        if (transportFailed)
            qCInfo(lcTamoKit).noquote() << reply->errorString();
        // One byte past the limit is read so that an oversized body shows: 1048577 bytes exceed
        // 1048576 and are dropped below.
        const QByteArray body = transportFailed ? QByteArray() : reply->read(largestAnswer + 1);
        // Parsing is its own task on the main thread, after the delivery.
        QTimer::singleShot(0, [self, body] {
            // Cleared ahead of the early returns, which would otherwise block later requests for
            // the rest of the process.
            requestInFlight() = false;
            if (!self || body.size() > largestAnswer)
                return;
            const auto entries = parse(body, TamoKitConfiguration::shared().hostIdentifier());
            if (!entries)
                return;
            cache() = *entries;
            self->m_dataset = *entries;
            emit self->otherAppsDatasetChanged();
        });
    });
}

QVariantList TamoOtherAppsViewModel::otherAppsRows() const
{
    QVariantList rows;
    for (const Entry &entry : m_dataset) {
        // An icon address that is not a strict http or https URL becomes empty, while its row
        // stays listed.
        const QUrl icon(entry.imgUrl, QUrl::StrictMode);
        const bool webIcon = icon.isValid() && (icon.scheme() == u"https" || icon.scheme() == u"http");
        rows.append(QVariantMap{
            {QStringLiteral("id"), entry.id},
            {QStringLiteral("name"), entry.name},
            {QStringLiteral("iconSource"), webIcon ? icon : QUrl()},
            {QStringLiteral("canDownload"), TamoKitConfiguration::shared().appStorePage(entry.id).isValid()}});
    }
    return rows;
}

void TamoOtherAppsViewModel::download(int index)
{
    // The index comes from QML and matches the row order, since rows are built from the same list
    // without skipping.
    if (index < 0 || index >= m_dataset.size())
        return;
    const TamoKitConfiguration &configuration = TamoKitConfiguration::shared();
    // The page is checked again here, so a call for a row whose canDownload is false opens
    // nothing.
    if (const QUrl url = configuration.appStorePage(m_dataset.at(index).id); url.isValid() && configuration.openURL)
        configuration.openURL(url);
}
