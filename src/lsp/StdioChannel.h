#pragma once

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>

#include <memory>

// The server's standard input and output. Standard output is kept for the protocol alone: it is
// moved to a descriptor of its own, and descriptor 1 then points at standard error, so whatever
// else a library prints lands in the log instead of in the middle of a message.
class StdioChannel : public QObject {
    Q_OBJECT
public:
    explicit StdioChannel(QObject *parent = nullptr);
    ~StdioChannel() override;

    // Sends `bytes` to the editor: what the pipe takes at once, the rest as the editor reads, so that
    // a long answer never keeps the server from reading what the editor sends meanwhile. False once
    // the editor stopped reading.
    bool write(const QByteArray &bytes);

signals:
    void received(const QByteArray &bytes);
    // Standard input ended: the editor is gone.
    void closed();

private:
    void readAvailable();
    // Writes what is waiting until the pipe is full; false when the editor is gone.
    bool flush();

    int m_output = -1;
    std::unique_ptr<QSocketNotifier> m_input;
    std::unique_ptr<QSocketNotifier> m_outputReady;
    QByteArray m_waiting;
    bool m_broken = false;
};
