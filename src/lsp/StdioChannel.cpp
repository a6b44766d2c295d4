#include "lsp/StdioChannel.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

StdioChannel::StdioChannel(QObject *parent)
    : QObject(parent)
{
    std::fflush(stdout);
    m_output = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    if (m_output >= 0)
        ::dup2(STDERR_FILENO, STDOUT_FILENO);
    else
        m_output = STDOUT_FILENO;
    m_input = std::make_unique<QSocketNotifier>(STDIN_FILENO, QSocketNotifier::Read);
    connect(m_input.get(), &QSocketNotifier::activated, this, &StdioChannel::readAvailable);
}

StdioChannel::~StdioChannel()
{
    if (m_output != STDOUT_FILENO && m_output >= 0)
        ::close(m_output);
}

void StdioChannel::readAvailable()
{
    char buffer[65536];
    const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (count > 0) {
        emit received(QByteArray(buffer, qsizetype(count)));
        return;
    }
    if (count < 0 && (errno == EINTR || errno == EAGAIN))
        return;
    m_input->setEnabled(false);
    emit closed();
}

bool StdioChannel::write(const QByteArray &bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(m_output, bytes.constData() + written, size_t(bytes.size() - written));
        if (count < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            return false;
        }
        written += count;
    }
    return true;
}
