#pragma once

#include "platform/PreferencesStore.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

// The kit's preference helpers: values kept as JSON data in the preferences store. A value is
// any type with nlohmann to_json/from_json. The store has no single-blob type, so one value is
// kept as a list holding one blob; a list is kept as one blob per element.
namespace TamoPreferences {

namespace detail {

template <typename T> QByteArray encode(const T &value)
{
    const nlohmann::ordered_json json = value;
    return QByteArray::fromStdString(json.dump());
}

template <typename T> std::optional<T> decode(const QByteArray &blob)
{
    const auto json = nlohmann::json::parse(blob.constBegin(), blob.constEnd(), nullptr, false);
    if (json.is_discarded())
        return std::nullopt;
    try {
        return json.get<T>();
    } catch (const nlohmann::json::exception &) {
        return std::nullopt;
    }
}

} // namespace detail

// True when the value was stored.
template <typename T> bool save(PreferencesStore &store, const QString &key, const T &value)
{
    return store.setBlobList(key, {detail::encode(value)});
}

// Nothing when the key is missing, holds another type, or its data does not decode as T.
template <typename T> std::optional<T> load(const PreferencesStore &store, const QString &key)
{
    const auto blobs = store.blobList(key);
    if (!blobs || blobs->size() != 1)
        return std::nullopt;
    return detail::decode<T>(blobs->first());
}

// True when the list was stored.
template <typename T> bool saveList(PreferencesStore &store, const QString &key, const QList<T> &values)
{
    QList<QByteArray> blobs;
    blobs.reserve(values.size());
    for (const T &value : values)
        blobs.append(detail::encode(value));
    return store.setBlobList(key, blobs);
}

// The elements that decode, in order; empty when the key is missing or holds another type.
template <typename T> QList<T> loadList(const PreferencesStore &store, const QString &key)
{
    QList<T> values;
    const auto blobs = store.blobList(key);
    if (!blobs)
        return values;
    for (const QByteArray &blob : *blobs) {
        if (auto value = detail::decode<T>(blob))
            values.append(std::move(*value));
    }
    return values;
}

} // namespace TamoPreferences
