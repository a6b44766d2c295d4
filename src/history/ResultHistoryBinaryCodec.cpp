/*
 * Writes a history entry to a flat byte layout and reads it back. Encoding appends a tag, the
 * fixed fields and the texts to one buffer; decoding must take them in the same order, since
 * nothing in the bytes names a field. A failed read is remembered instead of being reported at
 * each call, so decoding goes on with empty values and the result is judged once at the end. A
 * change to one side needs the matching change to the other, and a new tag.
 */
#include "history/ResultHistoryBinaryCodec.h"

#include "history/DateUtils.h"

#include <QtEndian>

#include <cstring>

namespace {
// Changes whenever the layout below changes, so an old binary form is ignored, not misread.
constexpr quint32 formatTag = 0x514D4832; // "QMH2"

// Little-endian integers and length-prefixed UTF-8 texts, appended to one buffer.
class Writer {
public:
    QByteArray bytes;

    template <typename Integer> void integer(Integer value)
    {
        const Integer little = qToLittleEndian(value);
        bytes.append(reinterpret_cast<const char *>(&little), sizeof little);
    }
    void flag(bool value) { bytes.append(char(value ? 1 : 0)); }
    void text(const QString &value)
    {
        const QByteArray utf8 = value.toUtf8();
        integer(quint32(utf8.size()));
        bytes.append(utf8);
    }
};

// Reads what Writer wrote; any read past the end or any impossible value marks the data bad.
class Reader {
public:
    explicit Reader(const QByteArray &bytes)
        : m_data(bytes.constData())
        , m_left(bytes.size())
    {
    }
    bool ok() const { return m_ok; }
    bool atEnd() const { return m_left == 0; }

    template <typename Integer> Integer integer()
    {
        Integer value{};
        if (!take(sizeof value))
            return value;
        // take() has already moved m_data past the value, so it starts sizeof value bytes back. It
        // is copied out because it may start at any address, aligned or not.
        std::memcpy(&value, m_data - sizeof value, sizeof value);
        return qFromLittleEndian(value);
    }
    bool flag()
    {
        if (!take(1))
            return false;
        const char value = m_data[-1];
        // A byte such as 2 cannot come from Writer::flag, so it spoils the whole read instead of
        // counting as true.
        m_ok = m_ok && (value == 0 || value == 1);
        return value == 1;
    }
    QString text()
    {
        const auto size = integer<quint32>();
        // If the length itself could not be read, size is 0 and take() still refuses, as m_ok is
        // already false.
        if (!take(size))
            return {};
        return QString::fromUtf8(m_data - size, qsizetype(size));
    }
    QByteArray raw(qsizetype size)
    {
        if (!take(size))
            return {};
        return QByteArray(m_data - size, size);
    }
    // A count of items that each take at least one byte cannot exceed the bytes left.
    qsizetype count()
    {
        const auto value = integer<quint32>();
        // Checked before the caller reserves room: with 10 bytes left, a count of 11 marks the
        // data bad and gives 0, so a damaged count cannot ask for billions of items.
        if (qint64(value) > m_left)
            m_ok = false;
        return m_ok ? qsizetype(value) : 0;
    }

private:
    bool take(qint64 size)
    {
        // A failure sticks: each later take() fails too, and the position stays where it was.
        if (!m_ok || size > m_left) {
            m_ok = false;
            return false;
        }
        m_data += size;
        m_left -= size;
        return true;
    }

    const char *m_data;
    qint64 m_left;
    bool m_ok = true;
};
} // namespace

// An entry with empty texts and no steps takes 40 bytes: tag 4, id 16, time 8, then two text
// lengths and a step count of 4 each.
QByteArray ResultHistoryBinaryCodec::encode(const ResultHistoryModel &entry)
{
    Writer out;
    out.bytes.reserve(64 + 3 * (entry.orjinal.size() + entry.corrected.size()) * (1 + entry.steps.size()));
    out.integer(formatTag);
    out.bytes.append(entry.id.toRfc4122());
    out.integer(qint64(entry.createdOn));
    out.text(entry.orjinal);
    out.text(entry.corrected);
    out.integer(quint32(entry.steps.size()));
    for (const ResultHistoryStepModel &step : entry.steps) {
        out.text(step.text);
        out.text(step.process);
        // The flag keeps an absent subProcess apart from one that is present but empty.
        out.flag(bool(step.subProcess));
        if (step.subProcess)
            out.text(*step.subProcess);
        out.flag(bool(step.issues));
        if (!step.issues)
            continue;
        out.integer(quint32(step.issues->size()));
        for (const SpellIssue &issue : *step.issues) {
            out.text(issue.original);
            out.text(issue.replacement);
            out.integer(qint64(issue.occurrence));
            out.text(SpellIssue::rawValue(issue.type));
            out.text(issue.explanation);
        }
    }
    return out.bytes;
}

std::optional<ResultHistoryModel> ResultHistoryBinaryCodec::decode(const QByteArray &bytes)
{
    Reader in(bytes);
    if (in.integer<quint32>() != formatTag || !in.ok())
        return std::nullopt;
    ResultHistoryModel entry;
    entry.id = QUuid::fromRfc4122(in.raw(16));
    entry.createdOn = DateUtils::withinCalendar(in.integer<qint64>()); // as the JSON form reads it
    entry.orjinal = in.text();
    entry.corrected = in.text();
    const qsizetype stepCount = in.count();
    entry.steps.reserve(stepCount);
    for (qsizetype s = 0; s < stepCount && in.ok(); ++s) {
        ResultHistoryStepModel step;
        step.text = in.text();
        step.process = in.text();
        if (in.flag())
            step.subProcess = in.text();
        if (in.flag()) {
            const qsizetype issueCount = in.count();
            QList<SpellIssue> issues;
            issues.reserve(issueCount);
            for (qsizetype i = 0; i < issueCount && in.ok(); ++i) {
                SpellIssue issue;
                issue.original = in.text();
                issue.replacement = in.text();
                issue.occurrence = in.integer<qint64>();
                issue.type = SpellIssue::kindFromRawValue(in.text());
                issue.explanation = in.text();
                issues.append(std::move(issue));
            }
            step.issues = std::move(issues);
        }
        entry.steps.append(std::move(step));
    }
    // Bytes left over mean the layout did not match, so they refuse the entry just as a short read
    // does.
    if (!in.ok() || !in.atEnd())
        return std::nullopt;
    return entry;
}
