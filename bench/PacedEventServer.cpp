#include "PacedEventServer.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <arpa/inet.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Waits until `fd` can be read or the wake-up pipe is written; false for the latter.
bool waitReadable(int fd, int wakeUp)
{
    pollfd fds[2] = {{fd, POLLIN, 0}, {wakeUp, POLLIN, 0}};
    while (::poll(fds, 2, -1) < 0) {}
    return (fds[1].revents & POLLIN) == 0;
}

bool sendAll(int connection, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written
            = ::send(connection, bytes.constData() + done, std::size_t(bytes.size() - done), MSG_NOSIGNAL);
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

} // namespace

PacedEventServer::PacedEventServer(clockid_t watchedThreadClock)
    : m_watchedClock(watchedThreadClock)
{
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::listen(m_listener, 4) != 0
        || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0
        || ::pipe2(m_wakeUp, O_CLOEXEC) != 0) {
        std::perror("paced stand-in: cannot listen on 127.0.0.1");
        std::exit(1);
    }
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { serve(); });
}

PacedEventServer::~PacedEventServer()
{
    const char stop = 1;
    (void)!::write(m_wakeUp[1], &stop, 1);
    m_thread.join();
    ::close(m_listener);
    ::close(m_wakeUp[0]);
    ::close(m_wakeUp[1]);
}

QUrl PacedEventServer::baseURL() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/v1").arg(m_port));
}

void PacedEventServer::enqueue(Stream stream)
{
    const std::lock_guard lock(m_mutex);
    m_queue.push_back(std::move(stream));
    m_partsSent.store(0, std::memory_order_release);
}

bool PacedEventServer::waitUntilSent(std::vector<Sent> &sent, std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    if (!m_changed.wait_for(lock, timeout, [this] { return m_answered; }))
        return false;
    m_answered = false;
    sent = m_sent;
    return true;
}

std::chrono::nanoseconds PacedEventServer::cpuTime(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

void PacedEventServer::serve()
{
    while (waitReadable(m_listener, m_wakeUp[0])) {
        const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        // Each part leaves at once, not batched with the next.
        const int on = 1;
        ::setsockopt(connection, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        if (readRequest(connection)) {
            Stream stream;
            {
                const std::lock_guard lock(m_mutex);
                if (!m_queue.empty()) {
                    stream = std::move(m_queue.front());
                    m_queue.pop_front();
                }
            }
            answer(connection, stream);
        }
        ::close(connection);
    }
}

bool PacedEventServer::readRequest(int connection)
{
    QByteArray buffer;
    char chunk[4096];
    for (;;) {
        const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
        if (headEnd >= 0) {
            qsizetype length = 0;
            for (const QByteArray &line : buffer.first(headEnd).split('\n')) {
                if (line.toLower().startsWith("content-length:"))
                    length = line.mid(15).trimmed().toLongLong();
            }
            if (buffer.size() >= headEnd + 4 + length)
                return true;
        }
        if (!waitReadable(connection, m_wakeUp[0]))
            return false;
        const ssize_t got = ::recv(connection, chunk, sizeof chunk, 0);
        if (got <= 0)
            return false;
        buffer.append(chunk, got);
    }
}

void PacedEventServer::answer(int connection, const Stream &stream)
{
    const Clock::time_point start = Clock::now();
    {
        const std::lock_guard lock(m_mutex);
        m_sent.clear();
    }
    m_partsSent.store(0, std::memory_order_release);
    if (stream.empty()) {
        sendAll(connection, "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        return;
    }
    bool open = sendAll(connection,
                        "HTTP/1.1 200 OK\r\nContent-Type: text/event-stream; charset=utf-8\r\n"
                        "Cache-Control: no-cache\r\nConnection: close\r\n\r\n");
    std::vector<Sent> sent;
    sent.reserve(stream.size());
    for (const Part &part : stream) {
        if (!open)
            break;
        std::this_thread::sleep_until(start + part.after);
        sent.push_back({Clock::now(), cpuTime(m_watchedClock)});
        open = sendAll(connection, part.bytes);
        m_partsSent.store(sent.size(), std::memory_order_release);
    }
    ::shutdown(connection, SHUT_WR);
    const std::lock_guard lock(m_mutex);
    m_sent = std::move(sent);
    m_answered = true;
    m_changed.notify_all();
}
