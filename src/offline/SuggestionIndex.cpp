#include "offline/SuggestionIndex.h"
#include "platform/LogCategories.h"

#include "offline/AffixWordList.h"

#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtDebug>

namespace {

constexpr quint32 magic = 0x514D5349; // "QMSI"
constexpr quint32 formatVersion = 2;

QString signatureOf(const QString &affPath, const QString &dicPath)
{
    QStringList parts;
    for (const QString &path : {affPath, dicPath}) {
        const QFileInfo info(path);
        parts << info.canonicalFilePath() << QString::number(info.size())
              << QString::number(info.lastModified().toMSecsSinceEpoch());
    }
    return parts.join(QLatin1Char('|'));
}

} // namespace

SuggestionIndex SuggestionIndex::build(const AffixWordList &words, const QLocale &locale)
{
    SuggestionIndex index;
    index.keyboardRows = words.keyboardRows;
    index.replacements = words.replacements;
    index.complete = !words.truncated;
    std::vector<std::u32string> lowered;
    lowered.reserve(std::size_t(words.words.size()));
    index.forms.reserve(std::size_t(words.words.size()));
    // Only Turkish and Azeri need the locale's own lower case (dotted and dotless i); the plain
    // mapping is much faster for everything else.
    const bool localeCase = locale.language() == QLocale::Turkish || locale.language() == QLocale::Azerbaijani;
    for (const QString &form : words.words) {
        QString lower = localeCase ? locale.toLower(form) : form.toLower();
        const QList<uint> codes = lower.toUcs4();
        lowered.emplace_back(codes.begin(), codes.end());
        index.forms.push_back(std::move(lower));
    }
    index.trie = std::make_shared<const WordTrie>(lowered);
    return index;
}

QByteArray SuggestionIndex::toBytes(const QString &signature) const
{
    QByteArray joined;
    for (const QString &form : forms) {
        joined += form.toUtf8();
        joined += '\n';
    }
    QByteArray out;
    QDataStream stream(&out, QIODevice::WriteOnly);
    stream << magic << formatVersion << signature << keyboardRows << replacements << complete << quint64(forms.size())
           << joined << trie->toBytes();
    return out;
}

std::optional<SuggestionIndex> SuggestionIndex::fromBytes(const QByteArray &bytes, const QString &signature)
{
    QDataStream stream(bytes);
    quint32 readMagic = 0, readVersion = 0;
    QString readSignature;
    SuggestionIndex index;
    quint64 count = 0;
    QByteArray joined, trieBytes;
    stream >> readMagic >> readVersion;
    if (readMagic != magic || readVersion != formatVersion)
        return std::nullopt;
    stream >> readSignature >> index.keyboardRows >> index.replacements >> index.complete >> count >> joined
        >> trieBytes;
    if (stream.status() != QDataStream::Ok || readSignature != signature)
        return std::nullopt;
    index.forms.reserve(std::size_t(count));
    for (qsizetype start = 0; start < joined.size() && index.forms.size() < count;) {
        qsizetype end = joined.indexOf('\n', start);
        if (end < 0)
            end = joined.size();
        index.forms.push_back(QString::fromUtf8(joined.constData() + start, end - start));
        start = end + 1;
    }
    if (index.forms.size() != count)
        return std::nullopt;
    auto trie = WordTrie::fromBytes(trieBytes, index.forms.size());
    if (!trie)
        return std::nullopt;
    index.trie = std::make_shared<const WordTrie>(std::move(*trie));
    return index;
}

SuggestionIndex SuggestionIndex::forDictionary(const QString &affPath, const QString &dicPath, const QLocale &locale,
                                               const QString &cacheFolder)
{
    const QString signature = signatureOf(affPath, dicPath);
    const QString cachePath = cacheFolder.isEmpty()
        ? QString()
        : cacheFolder + QLatin1Char('/') + QFileInfo(affPath).completeBaseName() + QStringLiteral(".suggestions");
    if (!cachePath.isEmpty()) {
        QFile cached(cachePath);
        if (cached.open(QIODevice::ReadOnly)) {
            if (auto index = fromBytes(cached.readAll(), signature))
                return std::move(*index);
        }
    }
    SuggestionIndex index = build(AffixWordList::read(affPath, dicPath), locale);
    if (!cachePath.isEmpty()) {
        QSaveFile file(cachePath);
        if (!QDir().mkpath(cacheFolder) || !file.open(QIODevice::WriteOnly) || file.write(index.toBytes(signature)) < 0
            || !file.commit())
            qCWarning(lcOffline).noquote() << "Offline check: the suggestion index could not be cached at" << cachePath;
    }
    return index;
}
