#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <utility>

// The one request an object has in flight (a check, a tool, a connection test), and the answers
// tied to it. An answer for a request that was cancelled, superseded by a newer one, or whose
// owner is gone is dropped here, so owners need no "self"/"cancelled" flags of their own.
//
// A member of its owner, declared after anything that may still call back while the owner is
// destroyed; its destruction is what marks "the owner is gone". Used on the owner's thread only.
class RunningRequest : public QObject {
    Q_OBJECT

    struct State {
        bool ended = false; // finished, cancelled or superseded
        bool ownerGone = false; // the owner went away while the request still ran
    };

public:
    // One started request, as its answers see it; cheap to copy into callbacks.
    class Token {
    public:
        Token() = default; // no request: never current

        // Still the running request of a living owner: its answer is wanted there.
        bool isCurrent() const { return m_state && !m_state->ended && !m_state->ownerGone; }
        // The owner went away while the request ran, and nobody cancelled it: an answer may still
        // be kept elsewhere (in a store that outlives the owner).
        bool outlivedOwner() const { return m_state && m_state->ownerGone; }

        // `callback`, called through only while this request is current.
        template <typename Callback> auto wrap(Callback callback) const
        {
            return [token = *this, callback = std::move(callback)](auto &&...arguments) mutable {
                if (token.isCurrent())
                    callback(std::forward<decltype(arguments)>(arguments)...);
            };
        }

    private:
        friend class RunningRequest;
        explicit Token(std::shared_ptr<const State> state)
            : m_state(std::move(state))
        {
        }
        std::shared_ptr<const State> m_state;
    };

    // How a cancelled request is stopped where it runs (abort the reply, cancel the service's task).
    using Abort = std::function<void()>;

    explicit RunningRequest(QObject *parent = nullptr);
    // A request still running outlives its owner: its token reports outlivedOwner().
    ~RunningRequest() override;

    bool isRunning() const { return m_current != nullptr; }

    // Starts a request. One still running is cancelled first, so every request ends exactly once.
    Token start(Abort abort = {});

    // Ends the running request: isRunning turns false, then `wrapUp` shows its outcome, and
    // finished() announces what wrapUp returned (whether the request produced what it was for).
    // Nothing happens when no request runs.
    template <typename WrapUp> void finish(WrapUp &&wrapUp)
    {
        if (!end())
            return;
        const bool outcome = std::forward<WrapUp>(wrapUp)();
        emit finished(outcome);
    }
    void finish(bool outcome)
    {
        finish([outcome] { return outcome; });
    }

    // Drops the running request's answers, stops it through its abort, and ends it with
    // finished(false). False when no request runs.
    bool cancel();

signals:
    void isRunningChanged();
    // Once per request, after isRunning turned false.
    void finished(bool outcome);

private:
    // Marks the running request ended (stopping it through its abort when asked) and announces
    // isRunning; false when none runs.
    bool end(bool abort = false);

    std::shared_ptr<State> m_current;
    Abort m_abort;
};
