/*
 * Runs one request at a time: starting cancels the old one, and tokens learn how theirs ended
 * through the State they share.
 */
#include "platform/RunningRequest.h"

RunningRequest::RunningRequest(QObject *parent)
    : QObject(parent)
{
}

RunningRequest::~RunningRequest()
{
    if (m_current)
        m_current->ownerGone = true;
}

RunningRequest::Token RunningRequest::start(Abort abort)
{
    cancel();
    m_current = std::make_shared<State>();
    m_abort = std::move(abort);
    emit isRunningChanged();
    return Token(m_current);
}

bool RunningRequest::end(bool abort)
{
    if (!m_current)
        return false;
    // Ended before anything else runs, so an answer delivered meanwhile (even by the abort) is dropped.
    std::exchange(m_current, nullptr)->ended = true;
    // Moved out before it is called, so an abort that itself calls start() does not lose the new
    // request's abort.
    const Abort stop = std::exchange(m_abort, nullptr);
    if (abort && stop)
        stop();
    emit isRunningChanged();
    return true;
}

bool RunningRequest::cancel()
{
    if (!end(true))
        return false;
    emit finished(false);
    return true;
}
