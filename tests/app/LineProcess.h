#pragma once
// A helper program the test starts (the second application, a notification server) that speaks
// one JSON object a line on standard output and takes commands a line on standard input.

#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QtTest>

class LineProcess {
public:
    LineProcess(const QString &script, const QStringList &arguments)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput, &m_process, [this] {
            while (m_process.canReadLine()) {
                const QJsonDocument line = QJsonDocument::fromJson(m_process.readLine());
                if (line.isObject())
                    m_lines.append(line.object());
            }
        });
        m_process.start(QStringLiteral("/usr/bin/python3"), QStringList{script} + arguments);
    }
    ~LineProcess()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    LineProcess(const LineProcess &) = delete;
    LineProcess &operator=(const LineProcess &) = delete;

    // Waits for the first line from `from` on that has `key`; an empty object when none came.
    QJsonObject waitFor(const QString &key, qsizetype from = 0, int timeoutMs = 15000)
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < timeoutMs) {
            for (qsizetype i = from; i < m_lines.size(); ++i) {
                if (m_lines.at(i).contains(key))
                    return m_lines.at(i);
            }
            if (m_process.state() == QProcess::NotRunning)
                break;
            QTest::qWait(10);
        }
        return {};
    }
    // Sends a command and waits for the line that answers it (the first with `key` from then on).
    QJsonObject ask(const QByteArray &command, const QString &key)
    {
        const qsizetype from = m_lines.size();
        m_process.write(command + '\n');
        return waitFor(key, from);
    }
    const QList<QJsonObject> &lines() const { return m_lines; }
    qint64 processId() const { return m_process.processId(); }

private:
    QProcess m_process;
    QList<QJsonObject> m_lines;
};
