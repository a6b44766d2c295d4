#pragma once

#include "platform/PreferencesStore.h"

#include <QHash>
#include <QVariant>

// Preferences kept in memory only: for previews, screenshots and tests, where nothing may
// reach the user's real store.
class MemoryPreferencesStore : public PreferencesStore {
public:
    std::optional<bool> boolValue(const QString &key) const override;
    void setBool(const QString &key, bool value) override;

    std::optional<std::int64_t> integerValue(const QString &key) const override;
    void setInteger(const QString &key, std::int64_t value) override;

    std::optional<QList<QByteArray>> blobList(const QString &key) const override;
    void setBlobList(const QString &key, const QList<QByteArray> &blobs) override;

    void remove(const QString &key) override;

private:
    QHash<QString, QVariant> m_values;
};
