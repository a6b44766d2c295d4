/*
 * Builds the catalogue request and turns its answer into OtherAppsModel entries. parse checks the
 * body in stages, from non-empty to valid JSON to an object with status "success", and returns at
 * the first that fails, before append is called. Past those checks it returns parsed even when no
 * entry was kept. It does not touch the cache, which callers fill through the reference they get.
 */
#include "settings/OtherAppsCatalogue.h"
#include "platform/LogCategories.h"

#include <QDebug>
#include <QUrl>

#include <nlohmann/json.hpp>

namespace OtherAppsCatalogue {

QByteArray requestBody(const QString &accessToken)
{
    // Form encoding: everything but unreserved characters percent-escaped ("&", "*", "^", "!" too).
    return "apiKey=" + QUrl::toPercentEncoding(accessToken);
}

QNetworkRequest request(const QUrl &endpoint)
{
    QNetworkRequest request(endpoint);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded; charset=utf-8"));
    // The access token goes to the configured address only, never on to where it redirects.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    return request;
}

namespace {

// A missing member, or one of another type, gives an empty string instead of an exception, so a
// numeric id counts as no id.
QString stringMember(const nlohmann::json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        return {};
    return QString::fromStdString(it->get<std::string>());
}

} // namespace

ParseOutcome parse(const QByteArray &body, const QString &ownIdentifier,
                   const std::function<void(const OtherAppsModel &)> &append)
{
    if (body.isEmpty())
        return ParseOutcome::empty;
    nlohmann::json answer;
    try {
        answer = nlohmann::json::parse(body.begin(), body.end());
    } catch (const nlohmann::json::exception &error) {
        qCInfo(lcSettings).noquote() << QStringLiteral("Error deserializing JSON: ") + QString::fromUtf8(error.what());
        return ParseOutcome::notJson;
    }
    if (!answer.is_object())
        return ParseOutcome::notCatalogue;
    const auto status = answer.find("status");
    // The type test must come before get, which throws for a non-string outside the try block
    // above.
    if (status == answer.end() || !status->is_string() || status->get<std::string>() != "success")
        return ParseOutcome::notCatalogue;

    const QString imageBase = stringMember(answer, "imgBase");
    const auto apps = answer.find("apps");
    if (apps == answer.end() || !apps->is_array())
        return ParseOutcome::parsed;
    // Used in place of elements that are not objects: their members read as empty and the entry is
    // skipped.
    static const nlohmann::json emptyObject = nlohmann::json::object();
    int kept = 0;
    for (const auto &element : *apps) {
        // Tested before the element is read, so exactly 200 kept entries pass without a message;
        // it is logged only when another element follows, even an unusable one.
        if (kept == mostEntries) {
            qCInfo(lcSettings).noquote() << "OtherApps: the catalogue lists more than" << mostEntries
                                         << "apps; the rest are not shown";
            break;
        }
        const nlohmann::json &entry = element.is_object() ? element : emptyObject;
        OtherAppsModel model;
        model.id = stringMember(entry, "id");
        model.name = stringMember(entry, "name");
        // No separator is added: imgBase "icons/" and id "notes" give "icons/notes.png".
        model.imgUrl = imageBase + model.id + QStringLiteral(".png");
        if (model.id.isEmpty() || model.name.isEmpty() || model.id == ownIdentifier)
            continue;
        append(model);
        ++kept;
    }
    return ParseOutcome::parsed;
}

QList<OtherAppsModel> &cache()
{
    static QList<OtherAppsModel> entries;
    return entries;
}

} // namespace OtherAppsCatalogue
