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
constexpr quint32 formatVersion = 4;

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
// boundary: each list's ends and text in turn, then the trie.
template <std::size_t Lists> struct Layout {
    std::array<quint64, Lists> counts{}, textSizes{}, endsAt{}, textAt{};
    quint64 trieSize = 0, fileSize = 0, trieAt = 0;

    void place(quint64 headerSize)
    {
        quint64 at = alignedTo8(headerSize);
        for (std::size_t i = 0; i < Lists; ++i) {
            endsAt[i] = at;
            textAt[i] = alignedTo8(endsAt[i] + (counts[i] + 1) * sizeof(std::uint32_t));
            at = alignedTo8(textAt[i] + textSizes[i]);
        }
        trieAt = at;
    }
    // Sizes taken from a file are checked one by one against it first, so that none of the sums
    // above can overflow.
    bool fits(quint64 size) const
    {
        const auto small = [&](quint64 value) { return value < size; };
        return fileSize == size && std::all_of(counts.begin(), counts.end(), small)
            && std::all_of(textSizes.begin(), textSizes.end(), small) && trieSize <= size;
    }
};

// The lists of an index made here, which it owns.
template <std::size_t Lists> struct OwnedLists {
    std::array<PackedWords::Builder, Lists> lists;
};

// Pairs sorted by their first text (byte order), into two lists side by side.
void appendSortedPairs(std::vector<std::pair<QByteArray, QByteArray>> pairs, PackedWords::Builder &firsts,
                       PackedWords::Builder &seconds)
{
    const auto view
        = [](const QByteArray &bytes) { return std::string_view(bytes.constData(), std::size_t(bytes.size())); };
    std::stable_sort(pairs.begin(), pairs.end(),
                     [&](const auto &a, const auto &b) { return view(a.first) < view(b.first); });
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    for (const auto &[first, second] : pairs) {
        firsts.append(first);
        seconds.append(second);
    }
}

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

QByteArray SuggestionIndex::stemKey(QStringView text)
{
    QString folded;
    folded.reserve(text.size());
    for (const char32_t code : text.toString().toUcs4()) {
        char32_t lower = QChar::toLower(code);
        if (lower == 0x131 || lower == 0x130) // dotless i; and dotted capital I, which has no simple lower case in Qt
            lower = U'i';
        else if (lower == 0x1E9E) // capital sharp s, which has no simple lower case
            lower = 0xDF;
        folded += QString::fromUcs4(&lower, 1);
    }
    return folded.toUtf8();
}

std::array<PackedWords *, SuggestionIndex::listCount> SuggestionIndex::lists()
{
    return {&m_forms,
            &m_accepted,
            &excerpts.stemKeys,
            &excerpts.stemLines,
            &excerpts.suffixAdds,
            &excerpts.suffixStrips,
            &excerpts.outerSuffixAdds,
            &excerpts.outerSuffixStrips,
            &excerpts.prefixAdds,
            &excerpts.prefixStrips,
            &excerpts.conversions,
            &excerpts.breaks};
}

std::array<const PackedWords *, SuggestionIndex::listCount> SuggestionIndex::lists() const
{
    const auto own = const_cast<SuggestionIndex *>(this)->lists(); // NOLINT(cppcoreguidelines-pro-type-const-cast)
    std::array<const PackedWords *, listCount> out{};
    std::copy(own.begin(), own.end(), out.begin());
    return out;
}

SuggestionIndex SuggestionIndex::build(const AffixWordList &words, const QLocale &locale, const Judge &judge)
{
    SuggestionIndex index;
    index.keyboardRows = words.keyboardRows;
    index.replacements = words.replacements;
    index.complete = !words.truncated;
    std::vector<std::u32string> lowered;
    lowered.reserve(std::size_t(words.words.size()));
    auto owned = std::make_shared<OwnedLists<listCount>>();
    PackedWords::Builder &forms = owned->lists[0];
    forms.ends.reserve(std::size_t(words.words.size()) + 1);
    std::vector<QByteArray> accepted;
    // Only Turkish and Azeri need the locale's own lower case (dotted and dotless i); the plain
    // mapping is much faster for everything else.
    const bool localeCase = locale.language() == QLocale::Turkish || locale.language() == QLocale::Azerbaijani;
    for (const QString &form : words.words) {
        const QString lower = localeCase ? locale.toLower(form) : form.toLower();
        const QList<uint> codes = lower.toUcs4();
        lowered.emplace_back(codes.begin(), codes.end());
        forms.append(lower.toUtf8());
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
            owned->lists[1].append(word);
    }
    index.excerpts.usable = words.excerptable && !words.stemLines.isEmpty();
    if (index.excerpts.usable) {
        index.excerpts.compounds = words.compounds;
        index.excerpts.sharpS = words.sharpS;
        std::vector<std::pair<QByteArray, QByteArray>> stems, suffixes, outerSuffixes, prefixes;
        stems.reserve(std::size_t(words.stemLines.size()));
        for (qsizetype i = 0; i < words.stemLines.size(); ++i)
            stems.emplace_back(stemKey(words.stems[i]), words.stemLines[i]);
        for (const AffixWordList::AffixShape &affix : words.affixes) {
            auto pair = std::make_pair(stemKey(affix.add), stemKey(affix.strip));
            if (affix.prefix) {
                prefixes.push_back(std::move(pair));
            } else {
                if (affix.outer)
                    outerSuffixes.push_back(pair);
                suffixes.push_back(std::move(pair));
            }
        }
        appendSortedPairs(std::move(stems), owned->lists[2], owned->lists[3]);
        appendSortedPairs(std::move(suffixes), owned->lists[4], owned->lists[5]);
        appendSortedPairs(std::move(outerSuffixes), owned->lists[6], owned->lists[7]);
        appendSortedPairs(std::move(prefixes), owned->lists[8], owned->lists[9]);
        for (const QString &text : words.conversions)
            owned->lists[10].append(text.toUtf8());
        for (const QString &text : words.breaks)
            owned->lists[11].append(text.toUtf8());
    }
    index.trie = std::make_shared<const WordTrie>(lowered);
    const auto targets = index.lists();
    for (std::size_t i = 0; i < listCount; ++i)
        *targets[i] = PackedWords(owned->lists[i]);
    index.m_keeper = std::move(owned);
    return index;
}

QByteArray SuggestionIndex::toBytes(const QString &signature) const
{
    const QByteArray trieBytes = trie->toBytes();
    const auto sources = lists();
    Layout<listCount> layout;
    for (std::size_t i = 0; i < listCount; ++i) {
        layout.counts[i] = sources[i]->size();
        layout.textSizes[i] = quint64(sources[i]->text().size());
    }
    layout.trieSize = quint64(trieBytes.size());
    const auto writeHeader = [&] {
        QByteArray header;
        QDataStream stream(&header, QIODevice::WriteOnly);
        stream << magic << formatVersion << signature << keyboardRows << replacements << complete << excerpts.usable
               << excerpts.compounds << excerpts.sharpS;
        for (std::size_t i = 0; i < listCount; ++i)
            stream << layout.counts[i] << layout.textSizes[i];
        stream << layout.trieSize << layout.fileSize;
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
    for (std::size_t i = 0; i < listCount; ++i) {
        const PackedWords &list = *sources[i];
        if (list.ends().empty()) { // an empty list is written as its single end, 0
            const std::uint32_t zero = 0;
            put(layout.endsAt[i], &zero, sizeof zero);
        } else {
            put(layout.endsAt[i], list.ends().data(), list.ends().size_bytes());
        }
        put(layout.textAt[i], list.text().data(), std::size_t(layout.textSizes[i]));
    }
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
    Layout<listCount> layout;
    stream >> readSignature >> index.keyboardRows >> index.replacements >> index.complete >> index.excerpts.usable
        >> index.excerpts.compounds >> index.excerpts.sharpS;
    for (std::size_t i = 0; i < listCount; ++i)
        stream >> layout.counts[i] >> layout.textSizes[i];
    stream >> layout.trieSize >> layout.fileSize;
    const auto size = quint64(bytes.size());
    if (stream.status() != QDataStream::Ok || readSignature != signature || !layout.fits(size))
        return std::nullopt;
    layout.place(quint64(stream.device()->pos()));
    if (layout.trieAt + layout.trieSize != size)
        return std::nullopt;
    const auto targets = index.lists();
    for (std::size_t i = 0; i < listCount; ++i) {
        const auto list = listAt(bytes, layout.endsAt[i], layout.counts[i], layout.textAt[i], layout.textSizes[i]);
        if (!list)
            return std::nullopt;
        *targets[i] = *list;
    }
    auto trie = WordTrie::view(bytes.sliced(qsizetype(layout.trieAt)), std::size_t(layout.counts[0]), keeper);
    if (!trie)
        return std::nullopt;
    index.trie = std::make_shared<const WordTrie>(std::move(*trie));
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
