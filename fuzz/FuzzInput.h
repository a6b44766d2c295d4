#pragma once
// Shared by the fuzz targets: a quiet Qt log (decoders log what they drop, and a line per input
// would drown the fuzzer) and a small reader that turns the fuzzer's bytes into structured values.

#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <cstdlib>

namespace FuzzInput {

inline void silenceQtLog()
{
    static const bool installed = [] {
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
            if (type == QtFatalMsg) {
                fprintf(stderr, "%s\n", qPrintable(message));
                std::abort();
            }
        });
        return true;
    }();
    (void)installed;
}

// A property the target checks did not hold: abort, so the fuzzer keeps the input as a crash.
#define FUZZ_ASSERT(condition)                                                                                         \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition);                           \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)

// Takes values off the front of the input; once it is used up every value is zero or empty.
class Reader {
public:
    Reader(const std::uint8_t *data, std::size_t size)
        : m_data(data)
        , m_left(size)
    {
    }

    bool atEnd() const { return m_left == 0; }

    std::uint8_t byte()
    {
        if (m_left == 0)
            return 0;
        --m_left;
        return *m_data++;
    }

    // A short text over an alphabet where the text rules are interesting: letters that recur,
    // combining marks, precomposed letters, halves of surrogate pairs (also alone), joiners,
    // skin-tone modifiers, regional indicators, line ends and a Devanagari conjunct.
    QString text(std::size_t maxUnits)
    {
        static const char16_t alphabet[] = {
            u'a',   u'b',   u'e',   u' ', u'#', u'\r', u'\n',
            0x0301, // combining acute
            0x0323, // combining dot below (reorders before the acute)
            0x00E9, // e with acute, precomposed
            0x1EB9, // e with dot below, precomposed
            0x200D, // zero-width joiner
            0xD83D, 0xDC4D, // thumbs up, as two halves
            0xD83C, 0xDFFD, // skin tone modifier, as two halves
            0xD83C, 0xDDF9, // regional indicator T
            0x0915, 0x094D, 0x0937, // Devanagari ka, virama, ssa
            0xFE0F, // variation selector
        };
        const std::size_t length = byte() % (maxUnits + 1);
        QString result;
        result.reserve(qsizetype(length));
        for (std::size_t i = 0; i < length; ++i)
            result.append(QChar(alphabet[byte() % std::size(alphabet)]));
        return result;
    }

    // A small number around the interesting edge, for occurrence counts.
    std::int64_t smallInteger() { return std::int64_t(byte() % 8) - 2; }

private:
    const std::uint8_t *m_data;
    std::size_t m_left;
};

} // namespace FuzzInput
