#include "platform/MemoryPreferencesStore.h"

std::optional<bool> MemoryPreferencesStore::boolValue(const QString &key) const
{
    const QVariant value = m_values.value(key);
    if (value.typeId() != QMetaType::Bool)
        return std::nullopt;
    return value.toBool();
}

void MemoryPreferencesStore::setBool(const QString &key, bool value)
{
    m_values.insert(key, value);
}

std::optional<std::int64_t> MemoryPreferencesStore::integerValue(const QString &key) const
{
    const QVariant value = m_values.value(key);
    if (value.typeId() != QMetaType::LongLong)
        return std::nullopt;
    return value.toLongLong();
}

void MemoryPreferencesStore::setInteger(const QString &key, std::int64_t value)
{
    m_values.insert(key, qint64(value));
}

std::optional<QList<QByteArray>> MemoryPreferencesStore::blobList(const QString &key) const
{
    const QVariant value = m_values.value(key);
    if (!value.canConvert<QList<QByteArray>>() || value.typeId() != qMetaTypeId<QList<QByteArray>>())
        return std::nullopt;
    return value.value<QList<QByteArray>>();
}

void MemoryPreferencesStore::setBlobList(const QString &key, const QList<QByteArray> &blobs)
{
    m_values.insert(key, QVariant::fromValue(blobs));
}

void MemoryPreferencesStore::remove(const QString &key)
{
    m_values.remove(key);
}
