#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

// The app's key-value preferences: booleans, 64-bit integers and ordered lists of byte blobs
// under string keys. A value stored under a key as another type reads as absent. Every write
// says whether it was stored, so that a full or read-only disk can reach the user.
class PreferencesStore {
public:
    virtual ~PreferencesStore() = default;

    virtual std::optional<bool> boolValue(const QString &key) const = 0;
    virtual bool setBool(const QString &key, bool value) = 0;

    virtual std::optional<std::int64_t> integerValue(const QString &key) const = 0;
    virtual bool setInteger(const QString &key, std::int64_t value) = 0;

    virtual std::optional<QList<QByteArray>> blobList(const QString &key) const = 0;
    virtual bool setBlobList(const QString &key, const QList<QByteArray> &blobs) = 0;

    virtual bool remove(const QString &key) = 0;
};
