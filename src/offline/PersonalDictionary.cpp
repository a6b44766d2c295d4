#include "offline/PersonalDictionary.h"

#include "offline/HunspellDictionaries.h"
#include "platform/PreferencesStore.h"

PersonalDictionary::PersonalDictionary(PreferencesStore &preferences)
    : m_preferences(preferences)
{
}

QString PersonalDictionary::keyFor(const QString &languageTag)
{
    return QStringLiteral("personalDictionary.") + HunspellDictionaries::languageOf(languageTag);
}

QStringList PersonalDictionary::words(const QString &languageTag) const
{
    QStringList words;
    for (const QByteArray &blob : m_preferences.blobList(keyFor(languageTag)).value_or(QList<QByteArray>{}))
        words << QString::fromUtf8(blob);
    return words;
}

void PersonalDictionary::add(const QString &languageTag, const QString &word)
{
    if (word.isEmpty())
        return;
    QList<QByteArray> blobs = m_preferences.blobList(keyFor(languageTag)).value_or(QList<QByteArray>{});
    const QByteArray utf8 = word.toUtf8();
    if (blobs.contains(utf8))
        return;
    blobs << utf8;
    m_preferences.setBlobList(keyFor(languageTag), blobs);
}

bool PersonalDictionary::knows(const QSet<QString> &words, const QString &word)
{
    if (words.contains(word))
        return true;
    if (word.isEmpty() || !word.front().isUpper())
        return false;
    return words.contains(word.front().toLower() + word.sliced(1));
}
