#pragma once
// A stand-in of the Responses API that streams at the service's pace, from a thread of its own so
// that its timing does not depend on the window's thread: it listens on 127.0.0.1 (a port the
// system picks) and answers each request with the next queued stream, a server-sent event stream
// whose head leaves at once and whose parts each leave at their own time after the request came.
// For every part it notes when its bytes were handed to the socket, and how much CPU time a
// watched thread (the window's) had used at that moment.
//
//   PacedEventServer server(mainThreadClock);
//   server.enqueue({{0ms, created}, {400ms, firstDelta}, ...});
//   service.setConfiguration({key, server.baseURL(), model});
//   ... the request runs ...
//   server.waitUntilSent(); server.sent()[1].at   // when the first delta left

#include <QByteArray>
#include <QUrl>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

class PacedEventServer {
public:
    using Clock = std::chrono::steady_clock;

    struct Part {
        std::chrono::microseconds after; // since the request arrived
        QByteArray bytes;
    };
    using Stream = std::vector<Part>;

    struct Sent {
        Clock::time_point at;
        std::chrono::nanoseconds watchedThreadCpu;
    };

    // `watchedThreadClock`: a thread's CPU-time clock (pthread_getcpuclockid), read as each part leaves.
    explicit PacedEventServer(clockid_t watchedThreadClock);
    ~PacedEventServer();
    PacedEventServer(const PacedEventServer &) = delete;
    PacedEventServer &operator=(const PacedEventServer &) = delete;

    // "http://127.0.0.1:<port>/v1", the API base for the service.
    QUrl baseURL() const;

    void enqueue(Stream stream);
    // Waits until the stream being answered has been sent whole (or its reader went away), then
    // returns what was sent of it, part by part; false after `timeout` or when no stream started.
    bool waitUntilSent(std::vector<Sent> &sent, std::chrono::milliseconds timeout);

    // How many parts of the stream being answered have left so far; any thread may ask.
    std::size_t partsSent() const { return m_partsSent.load(std::memory_order_acquire); }

    static std::chrono::nanoseconds cpuTime(clockid_t clock);

private:
    void serve();
    // Reads one request (head and Content-Length body); false when the connection ends first.
    bool readRequest(int connection);
    void answer(int connection, const Stream &stream);

    const clockid_t m_watchedClock;
    int m_listener = -1;
    int m_wakeUp[2] = {-1, -1}; // a pipe whose write end ends the thread
    quint16 m_port = 0;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Stream> m_queue;
    std::vector<Sent> m_sent;
    bool m_answered = false;

    std::atomic<std::size_t> m_partsSent{0};
    std::thread m_thread;
};
