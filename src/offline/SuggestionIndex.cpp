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

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

constexpr quint32 magic = 0x514D5349; // "QMSI"
constexpr quint32 formatVersion = 3;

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

constexpr quint64 alignedTo8(quint64 size)
{
    return (size + 7) & ~quint64(7);
}

// The sizes the header records, and where the sections after it start, each at an 8-byte
// boundary: the forms' ends and text, the accepted words' ends and text, the trie.
struct Layout {
    quint64 formCount = 0, formTextSize = 0, acceptedCount = 0, acceptedTextSize = 0, trieSize = 0, fileSize = 0;
    quint64 formEndsAt = 0, formTextAt = 0, acceptedEndsAt = 0, acceptedTextAt = 0, trieAt = 0;

    void place(quint64 headerSize)
    {
        formEndsAt = alignedTo8(headerSize);
        formTextAt = alignedTo8(formEndsAt + (formCount + 1) * sizeof(std::uint32_t));
        acceptedEndsAt = alignedTo8(formTextAt + formTextSize);
        acceptedTextAt = alignedTo8(acceptedEndsAt + (acceptedCount + 1) * sizeof(std::uint32_t));
        trieAt = alignedTo8(acceptedTextAt + acceptedTextSize);
    }
    // Sizes taken from a file are checked one by one against it first, so that none of the sums
    // above can overflow.
    bool fits(quint64 size) const
    {
        return fileSize == size && formCount < size && formTextSize < size && acceptedCount < size
            && acceptedTextSize < size && trieSize <= size;
    }
};

// The lists of an index made here, which it owns.
struct OwnedLists {
    PackedWords::Builder forms, accepted;
};

// A list in place in a file's bytes, when its ends begin at 0 and end at its text's size.
std::optional<PackedWords> listAt(QByteArrayView bytes, quint64 endsAt, quint64 count, quint64 textAt, quint64 textSize)
{
    const std::span ends(reinterpret_cast<const std::uint32_t *>(bytes.data() + endsAt), std::size_t(count + 1));
    if (ends.front() != 0 || ends.back() != textSize)
        return std::nullopt;
    return PackedWords(ends, bytes.data() + textAt);
}

// The form with its first letter in upper case, as the language writes it ("ılık" -> "Ilık").
QString capitalised(const QString &form, const QLocale &locale)
{
    if (form.isEmpty())
        return form;
    const qsizetype firstLength = form.front().isHighSurrogate() ? 2 : 1;
    return locale.toUpper(form.first(firstLength)) + form.sliced(firstLength);
}

// A cache file mapped into memory for as long as an index uses it.
struct MappedFile {
    QFile file;
    uchar *data = nullptr;
    explicit MappedFile(const QString &path)
        : file(path)
    {
        if (file.open(QIODevice::ReadOnly) && file.size() > 0)
            data = file.map(0, file.size());
    }
    MappedFile(const MappedFile &) = delete;
    MappedFile &operator=(const MappedFile &) = delete;
    ~MappedFile()
    {
        if (data)
            file.unmap(data);
    }
};

QString cachePathFor(const QString &affPath, const QString &cacheFolder)
{
    return cacheFolder.isEmpty()
        ? QString()
        : cacheFolder + QLatin1Char('/') + QFileInfo(affPath).completeBaseName() + QStringLiteral(".suggestions");
}

} // namespace

QString SuggestionIndex::form(std::size_t index) const
{
    return QString::fromUtf8(m_forms.at(index));
}

SuggestionIndex SuggestionIndex::build(const AffixWordList &words, const QLocale &locale, const Judge &judge)
{
    SuggestionIndex index;
    index.keyboardRows = words.keyboardRows;
    index.replacements = words.replacements;
    index.complete = !words.truncated;
    std::vector<std::u32string> lowered;
    lowered.reserve(std::size_t(words.words.size()));
    auto lists = std::make_shared<OwnedLists>();
    lists->forms.ends.reserve(std::size_t(words.words.size()) + 1);
    std::vector<QByteArray> accepted;
    // Only Turkish and Azeri need the locale's own lower case (dotted and dotless i); the plain
    // mapping is much faster for everything else.
    const bool localeCase = locale.language() == QLocale::Turkish || locale.language() == QLocale::Azerbaijani;
    for (const QString &form : words.words) {
        const QString lower = localeCase ? locale.toLower(form) : form.toLower();
        const QList<uint> codes = lower.toUcs4();
        lowered.emplace_back(codes.begin(), codes.end());
        lists->forms.append(lower.toUtf8());
        if (judge) {
            accepted.push_back(form.toUtf8());
            accepted.push_back(capitalised(form, locale).toUtf8());
        }
    }
    const auto view
        = [](const QByteArray &bytes) { return std::string_view(bytes.constData(), std::size_t(bytes.size())); };
    std::sort(accepted.begin(), accepted.end(),
              [&](const QByteArray &a, const QByteArray &b) { return view(a) < view(b); });
    accepted.erase(std::unique(accepted.begin(), accepted.end()), accepted.end());
    for (const QByteArray &word : accepted) {
        if (judge(word))
            lists->accepted.append(word);
    }
    index.trie = std::make_shared<const WordTrie>(lowered);
    index.m_forms = PackedWords(lists->forms);
    index.m_accepted = PackedWords(lists->accepted);
    index.m_keeper = std::move(lists);
    return index;
}

QByteArray SuggestionIndex::toBytes(const QString &signature) const
{
    const QByteArray trieBytes = trie->toBytes();
    Layout layout;
    layout.formCount = m_forms.size();
    layout.formTextSize = quint64(m_forms.text().size());
    layout.acceptedCount = m_accepted.size();
    layout.acceptedTextSize = quint64(m_accepted.text().size());
    layout.trieSize = quint64(trieBytes.size());
    const auto writeHeader = [&] {
        QByteArray header;
        QDataStream stream(&header, QIODevice::WriteOnly);
        stream << magic << formatVersion << signature << keyboardRows << replacements << complete << layout.formCount
               << layout.formTextSize << layout.acceptedCount << layout.acceptedTextSize << layout.trieSize
               << layout.fileSize;
        return header;
    };
    // The header's size does not depend on the file size written in it.
    layout.place(quint64(writeHeader().size()));
    layout.fileSize = layout.trieAt + layout.trieSize;
    QByteArray out(qsizetype(layout.fileSize), '\0');
    const auto put = [&](quint64 at, const void *data, std::size_t size) {
        if (size > 0)
            std::memcpy(out.data() + at, data, size);
    };
    const QByteArray header = writeHeader();
    put(0, header.constData(), std::size_t(header.size()));
    put(layout.formEndsAt, m_forms.ends().data(), m_forms.ends().size_bytes());
    put(layout.formTextAt, m_forms.text().data(), std::size_t(layout.formTextSize));
    put(layout.acceptedEndsAt, m_accepted.ends().data(), m_accepted.ends().size_bytes());
    put(layout.acceptedTextAt, m_accepted.text().data(), std::size_t(layout.acceptedTextSize));
    put(layout.trieAt, trieBytes.constData(), std::size_t(trieBytes.size()));
    return out;
}

std::optional<SuggestionIndex> SuggestionIndex::fromBytes(QByteArrayView bytes, const QString &signature,
                                                          std::shared_ptr<const void> keeper)
{
    if (reinterpret_cast<std::uintptr_t>(bytes.data()) % 8 != 0)
        return std::nullopt;
    const QByteArray raw = QByteArray::fromRawData(bytes.data(), bytes.size());
    QDataStream stream(raw);
    quint32 readMagic = 0, readVersion = 0;
    stream >> readMagic >> readVersion;
    if (stream.status() != QDataStream::Ok || readMagic != magic || readVersion != formatVersion)
        return std::nullopt;
    SuggestionIndex index;
    QString readSignature;
    Layout layout;
    stream >> readSignature >> index.keyboardRows >> index.replacements >> index.complete >> layout.formCount
        >> layout.formTextSize >> layout.acceptedCount >> layout.acceptedTextSize >> layout.trieSize >> layout.fileSize;
    const auto size = quint64(bytes.size());
    if (stream.status() != QDataStream::Ok || readSignature != signature || !layout.fits(size))
        return std::nullopt;
    layout.place(quint64(stream.device()->pos()));
    if (layout.trieAt + layout.trieSize != size)
        return std::nullopt;
    const auto forms = listAt(bytes, layout.formEndsAt, layout.formCount, layout.formTextAt, layout.formTextSize);
    const auto accepted
        = listAt(bytes, layout.acceptedEndsAt, layout.acceptedCount, layout.acceptedTextAt, layout.acceptedTextSize);
    if (!forms || !accepted)
        return std::nullopt;
    auto trie = WordTrie::view(bytes.sliced(qsizetype(layout.trieAt)), std::size_t(layout.formCount), keeper);
    if (!trie)
        return std::nullopt;
    index.trie = std::make_shared<const WordTrie>(std::move(*trie));
    index.m_forms = *forms;
    index.m_accepted = *accepted;
    index.m_keeper = std::move(keeper);
    return index;
}

std::optional<SuggestionIndex> SuggestionIndex::fromBytes(const QByteArray &bytes, const QString &signature)
{
    // Bytes the index can hold on to, at an aligned start (a fresh allocation is one).
    const bool aligned = reinterpret_cast<std::uintptr_t>(bytes.constData()) % 8 == 0;
    auto kept = std::make_shared<const QByteArray>(aligned ? bytes : QByteArray(bytes.constData(), bytes.size()));
    return fromBytes(QByteArrayView(*kept), signature, kept);
}

std::optional<SuggestionIndex> SuggestionIndex::cached(const QString &affPath, const QString &dicPath,
                                                       const QString &cacheFolder)
{
    const QString cachePath = cachePathFor(affPath, cacheFolder);
    if (cachePath.isEmpty())
        return std::nullopt;
    auto mapped = std::make_shared<const MappedFile>(cachePath);
    if (!mapped->data)
        return std::nullopt;
    return fromBytes(QByteArrayView(mapped->data, mapped->file.size()), signatureOf(affPath, dicPath), mapped);
}

SuggestionIndex SuggestionIndex::made(const QString &affPath, const QString &dicPath, const QLocale &locale,
                                      const QString &cacheFolder, const Judge &judge)
{
    SuggestionIndex index = build(AffixWordList::read(affPath, dicPath), locale, judge);
    const QString cachePath = cachePathFor(affPath, cacheFolder);
    if (!cachePath.isEmpty()) {
        QSaveFile file(cachePath);
        if (!QDir().mkpath(cacheFolder) || !file.open(QIODevice::WriteOnly)
            || file.write(index.toBytes(signatureOf(affPath, dicPath))) < 0 || !file.commit())
            qCWarning(lcOffline).noquote() << "Offline check: the suggestion index could not be cached at" << cachePath;
    }
    return index;
}

SuggestionIndex SuggestionIndex::forDictionary(const QString &affPath, const QString &dicPath, const QLocale &locale,
                                               const QString &cacheFolder, const Judge &judge)
{
    if (auto index = cached(affPath, dicPath, cacheFolder))
        return std::move(*index);
    return made(affPath, dicPath, locale, cacheFolder, judge);
}
