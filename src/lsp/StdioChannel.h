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

    // Writes all of `bytes` to the editor; false once the editor stopped reading.
    bool write(const QByteArray &bytes);

signals:
    void received(const QByteArray &bytes);
    // Standard input ended: the editor is gone.
    void closed();

private:
    void readAvailable();

    int m_output = -1;
    std::unique_ptr<QSocketNotifier> m_input;
};
