#pragma once

#include "settings/OtherAppsModel.h"

#include <QByteArray>
#include <QList>
#include <QNetworkRequest>
#include <QString>

#include <functional>

// The makers' catalogue service: its request, its answer format, and the process-wide cache of
// the last successful answer (main thread only, never persisted).
namespace OtherAppsCatalogue {

// Answers larger than this are not read to their end (the catalogue lists a handful of apps).
constexpr qint64 largestAnswer = qint64(1024) * 1024;
// Entries past this many are not listed: each is a row on the settings screen and an icon to load.
constexpr int mostEntries = 200;

// POST body: the single pair apiKey=<token>, form-encoded.
QByteArray requestBody(const QString &accessToken);
QNetworkRequest request(const QUrl &endpoint);

enum class ParseOutcome {
    parsed, // status "success": every usable entry was handed over
    empty, // no body at all
    notJson, // logged as "Error deserializing JSON: ..."
    notCatalogue, // not an object, or status not exactly "success"
};

// Reads an answer. Each kept entry goes to `append` as soon as it is read, in catalogue order;
// entries without id or name, and our own (`ownIdentifier`), are skipped; reading stops after
// `mostEntries` kept ones.
ParseOutcome parse(const QByteArray &body, const QString &ownIdentifier,
                   const std::function<void(const OtherAppsModel &)> &append);

// The process-wide cache.
QList<OtherAppsModel> &cache();

} // namespace OtherAppsCatalogue
