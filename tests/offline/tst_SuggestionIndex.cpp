#include "offline/AffixWordList.h"
#include "offline/SuggestionIndex.h"
#include "offline/TypingErrorModel.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

// The suggestion index's cache file: used in place when it is current, and read as nothing
// (so that the index is made again) when it is stale, cut short, damaged or of an older format.
class TestSuggestionIndex : public QObject {
    Q_OBJECT

    QTemporaryDir folder;
    const QString signature = QStringLiteral("/dict/xx.aff|100|1|/dict/xx.dic|200|2");

    // A small dictionary with a suffix rule, a Turkish i, a keyboard and a replacement table.
    QString writeDictionary(const QString &name, const QByteArray &extraStem = {})
    {
        QString base = folder.filePath(name);
        QFile aff(base + QStringLiteral(".aff"));
        QFile dic(base + QStringLiteral(".dic"));
        if (!aff.open(QIODevice::WriteOnly) || !dic.open(QIODevice::WriteOnly))
            qFatal("cannot write the test dictionary");
        aff.write("SET UTF-8\nKEY qwertyuıop|asdfghjkl|zxcvbnm\nREP 1\nREP k c\n"
                  "SFX A Y 1\nSFX A 0 lar .\nSFX B Y 1\nSFX B 0 ler .\n");
        dic.write("5\nkitap/A\nev/B\nİstanbul\nışık/A\ncat\n" + extraStem);
        return base;
    }

    // Stands in for the dictionary: it refuses every word with an "e".
    static bool judge(QByteArrayView word) { return !word.contains('e'); }

    static SuggestionIndex made(const QString &base)
    {
        return SuggestionIndex::build(AffixWordList::read(base + QStringLiteral(".aff"), base + QStringLiteral(".dic")),
                                      QLocale(QLocale::Turkish), judge);
    }

    static QStringList forms(const SuggestionIndex &index)
    {
        QStringList list;
        for (std::size_t i = 0; i < index.formCount(); ++i)
            list << index.form(i);
        return list;
    }

    static QStringList found(const SuggestionIndex &index, const QString &typed)
    {
        const QList<uint> codes = typed.toUcs4();
        const TypingErrorModel model(index.keyboardRows);
        QStringList list;
        for (const WordTrie::Match &match : index.trie->search(std::u32string(codes.begin(), codes.end()), model, 1.5f))
            list << index.form(match.word);
        list.sort();
        return list;
    }

    // Forms as written and capitalised in the language's way, when the judge accepted them.
    static inline const QList<QPair<const char *, bool>> judgedWords{
        {"kitaplar", true}, {"Kitaplar", true}, {"İstanbul", true}, {"Istanbul", false}, {"istanbul", false},
        {"ışık", true},     {"Işık", true},     {"IŞIK", false},    {"evler", false},    {"kalem", false},
        {"cat", true},      {"Cat", true},      {"", false}};

    static void compareIndexes(const SuggestionIndex &read, const SuggestionIndex &original)
    {
        QCOMPARE(forms(read), forms(original));
        QCOMPARE(read.keyboardRows, original.keyboardRows);
        QCOMPARE(read.replacements, original.replacements);
        QCOMPARE(read.complete, original.complete);
        QCOMPARE(read.trie->nodeCount(), original.trie->nodeCount());
        QVERIFY(std::ranges::equal(read.trie->alphabet(), original.trie->alphabet()));
        for (const char *typed : {"kitaplr", "işık", "istanbul", "evler", "xyz"})
            QCOMPARE(found(read, QString::fromUtf8(typed)), found(original, QString::fromUtf8(typed)));
        QVERIFY(read.trie->contains(U"ışıklar"));
        QVERIFY(!read.trie->contains(U"isiklar"));
        for (const auto &[word, accepted] : judgedWords)
            QCOMPARE(read.accepted(QByteArrayView(word)), original.accepted(QByteArrayView(word)));
    }

private slots:
    void roundTripUsesTheBytesAsTheyLie()
    {
        const SuggestionIndex original = made(writeDictionary(QStringLiteral("xx")));
        QVERIFY(forms(original).contains(QStringLiteral("istanbul")));
        QVERIFY(forms(original).contains(QStringLiteral("kitaplar")));
        const auto read = SuggestionIndex::fromBytes(original.toBytes(signature), signature);
        QVERIFY(read);
        for (const auto &[word, accepted] : judgedWords)
            QVERIFY2(original.accepted(QByteArrayView(word)) == accepted, word);
        compareIndexes(*read, original);
        QCOMPARE(read->form(read->formCount()), QString());
    }

    void unusableBytesReadAsNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = made(writeDictionary(QStringLiteral("xx"))).toBytes(signature);
        QTest::newRow("other dictionary files")
            << made(writeDictionary(QStringLiteral("xx"))).toBytes(signature + QLatin1Char('x'));
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("cut inside the header") << good.left(12);
        QTest::newRow("cut inside the forms") << good.left(good.size() / 2);
        QTest::newRow("last byte missing") << good.chopped(1);
        QTest::newRow("a byte too many") << good + '\0';
        QByteArray newer = good;
        newer[7] = char(newer[7] + 1);
        QTest::newRow("another format version") << newer;
        QByteArray wrongMagic = good;
        wrongMagic[0] = 'X';
        QTest::newRow("not an index file") << wrongMagic;

        // What the previous format wrote: the same magic and version 2, its fields serialized.
        QByteArray older;
        QDataStream stream(&older, QIODevice::WriteOnly);
        stream << quint32(0x514D5349) << quint32(2) << signature << QString() << QStringList() << true << quint64(1)
               << QByteArray("cat\n") << QByteArray(32, '\0');
        QTest::newRow("older format") << older;
    }
    void unusableBytesReadAsNothing()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(!SuggestionIndex::fromBytes(bytes, signature));
    }

    // Damage past the header is not caught when the file is opened (that would read it all), so
    // every use of the mapped tree and forms stays inside the bytes.
    void damagedTreeAndFormsStayInsideTheBytes()
    {
        const SuggestionIndex original = made(writeDictionary(QStringLiteral("xx")));
        QByteArray bytes = original.toBytes(signature);
        const qsizetype trieAt = bytes.size() - original.trie->toBytes().size();
        // Past the trie's two counts and the alphabet: every node field becomes 0xFFFFFFFF.
        const qsizetype nodesAt = bytes.size() - qsizetype(original.trie->nodeCount() * 16);
        QVERIFY(nodesAt > trieAt);
        std::fill(bytes.begin() + nodesAt, bytes.end(), char(0xFF));
        const auto read = SuggestionIndex::fromBytes(bytes, signature);
        QVERIFY(read);
        QVERIFY(found(*read, QStringLiteral("kitap")).isEmpty());
        QVERIFY(!read->trie->contains(U"kitap"));
    }

    // The cache file on disk: written on the first load, mapped on the next, made again when the
    // dictionary changed or the file was damaged.
    void cacheFileFollowsTheDictionary()
    {
        const QString base = writeDictionary(QStringLiteral("yy"));
        const QString aff = base + QStringLiteral(".aff"), dic = base + QStringLiteral(".dic");
        const QString cacheFolder = folder.filePath(QStringLiteral("cache"));
        const QString cacheFile = cacheFolder + QStringLiteral("/yy.suggestions");
        const QLocale turkish(QLocale::Turkish);

        const SuggestionIndex first = SuggestionIndex::forDictionary(aff, dic, turkish, cacheFolder, judge);
        QVERIFY(first.accepted("Işık"));
        QVERIFY(QFile::exists(cacheFile));
        compareIndexes(SuggestionIndex::forDictionary(aff, dic, turkish, cacheFolder), first);

        writeDictionary(QStringLiteral("yy"), "kalem/B\n");
        const SuggestionIndex changed = SuggestionIndex::forDictionary(aff, dic, turkish, cacheFolder);
        QVERIFY(forms(changed).contains(QStringLiteral("kalemler")));

        QFile damaged(cacheFile);
        QVERIFY(damaged.open(QIODevice::ReadWrite));
        const qint64 half = damaged.size() / 2;
        QVERIFY(damaged.resize(half));
        damaged.close();
        QCOMPARE(forms(SuggestionIndex::forDictionary(aff, dic, turkish, cacheFolder)), forms(changed));
        // ...and written again whole.
        QVERIFY(QFile(cacheFile).size() > half);
        QCOMPARE(forms(SuggestionIndex::forDictionary(aff, dic, turkish, cacheFolder)), forms(changed));
    }
};

QTEST_GUILESS_MAIN(TestSuggestionIndex)
#include "tst_SuggestionIndex.moc"
