#include "history/ResultHistoryBinaryCodec.h"

#include <QDataStream>
#include <QIODevice>

namespace {
// Changes whenever the layout below changes, so an old binary form is ignored, not misread.
constexpr quint32 formatTag = 0x514D4831; // "QMH1"

void writeText(QDataStream &out, const QString &text)
{
    out << text.toUtf8();
}

bool readText(QDataStream &in, QString &text)
{
    QByteArray utf8;
    in >> utf8;
    text = QString::fromUtf8(utf8);
    return in.status() == QDataStream::Ok;
}

void writeOptionalText(QDataStream &out, const std::optional<QString> &text)
{
    out << bool(text);
    if (text)
        writeText(out, *text);
}

bool readOptionalText(QDataStream &in, std::optional<QString> &text)
{
    bool present = false;
    in >> present;
    if (!present) {
        text.reset();
        return in.status() == QDataStream::Ok;
    }
    QString value;
    if (!readText(in, value))
        return false;
    text = std::move(value);
    return true;
}

// A count that cannot be true for the bytes that remain marks damaged data.
bool plausibleCount(QDataStream &in, qint64 count)
{
    return count >= 0 && count <= in.device()->bytesAvailable();
}
} // namespace

QByteArray ResultHistoryBinaryCodec::encode(const ResultHistoryModel &entry)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out.setByteOrder(QDataStream::LittleEndian);
    out << formatTag << entry.id << qint64(entry.createdOn);
    writeText(out, entry.orjinal);
    writeText(out, entry.corrected);
    out << qint64(entry.steps.size());
    for (const ResultHistoryStepModel &step : entry.steps) {
        writeText(out, step.text);
        writeText(out, step.process);
        writeOptionalText(out, step.subProcess);
        out << bool(step.issues);
        if (!step.issues)
            continue;
        out << qint64(step.issues->size());
        for (const SpellIssue &issue : *step.issues) {
            writeText(out, issue.original);
            writeText(out, issue.replacement);
            out << qint64(issue.occurrence);
            writeText(out, SpellIssue::rawValue(issue.type));
            writeText(out, issue.explanation);
        }
    }
    return bytes;
}

std::optional<ResultHistoryModel> ResultHistoryBinaryCodec::decode(const QByteArray &bytes)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_4);
    in.setByteOrder(QDataStream::LittleEndian);
    quint32 tag = 0;
    qint64 createdOn = 0;
    ResultHistoryModel entry;
    in >> tag;
    if (tag != formatTag)
        return std::nullopt;
    in >> entry.id >> createdOn;
    entry.createdOn = createdOn;
    if (!readText(in, entry.orjinal) || !readText(in, entry.corrected))
        return std::nullopt;
    qint64 stepCount = -1;
    in >> stepCount;
    if (!plausibleCount(in, stepCount))
        return std::nullopt;
    entry.steps.reserve(stepCount);
    for (qint64 s = 0; s < stepCount; ++s) {
        ResultHistoryStepModel step;
        bool hasIssues = false;
        if (!readText(in, step.text) || !readText(in, step.process) || !readOptionalText(in, step.subProcess))
            return std::nullopt;
        in >> hasIssues;
        if (hasIssues) {
            qint64 issueCount = -1;
            in >> issueCount;
            if (!plausibleCount(in, issueCount))
                return std::nullopt;
            QList<SpellIssue> issues;
            issues.reserve(issueCount);
            for (qint64 i = 0; i < issueCount; ++i) {
                SpellIssue issue;
                QString type;
                qint64 occurrence = 0;
                if (!readText(in, issue.original) || !readText(in, issue.replacement))
                    return std::nullopt;
                in >> occurrence;
                if (!readText(in, type) || !readText(in, issue.explanation))
                    return std::nullopt;
                issue.occurrence = occurrence;
                issue.type = SpellIssue::kindFromRawValue(type);
                issues.append(std::move(issue));
            }
            step.issues = std::move(issues);
        }
        entry.steps.append(std::move(step));
    }
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return std::nullopt;
    return entry;
}
