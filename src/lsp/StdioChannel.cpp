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
    if (const int flags = ::fcntl(m_output, F_GETFL);
        flags >= 0 && ::fcntl(m_output, F_SETFL, flags | O_NONBLOCK) == 0) {
        m_outputReady = std::make_unique<QSocketNotifier>(m_output, QSocketNotifier::Write);
        m_outputReady->setEnabled(false);
        connect(m_outputReady.get(), &QSocketNotifier::activated, this, [this] {
            if (flush())
                m_outputReady->setEnabled(!m_waiting.isEmpty());
        });
    }
}

StdioChannel::~StdioChannel()
{
    // What is still waiting goes out before the end, at the editor's pace.
    if (!m_waiting.isEmpty() && !m_broken) {
        if (const int flags = ::fcntl(m_output, F_GETFL); flags >= 0)
            ::fcntl(m_output, F_SETFL, flags & ~O_NONBLOCK);
        flush();
    }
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
    if (m_broken)
        return false;
    m_waiting.append(bytes);
    if (!flush())
        return false;
    if (m_outputReady)
        m_outputReady->setEnabled(!m_waiting.isEmpty());
    return true;
}

bool StdioChannel::flush()
{
    qsizetype written = 0;
    while (written < m_waiting.size()) {
        const ssize_t count = ::write(m_output, m_waiting.constData() + written, size_t(m_waiting.size() - written));
        if (count >= 0) {
            written += count;
            continue;
        }
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            break;
        m_broken = true;
        m_waiting.clear();
        return false;
    }
    m_waiting.remove(0, written);
    return true;
}
