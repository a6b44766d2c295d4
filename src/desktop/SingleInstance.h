#pragma once

#include "desktop/ApplicationBusObject.h"

#include <QString>

class DesktopRequests;

// One running Quelmark per session. The first start takes the app's name on the session bus and
// answers org.freedesktop.Application there; a later start hands its request to that one and ends.
// A request to check (from a shortcut or the desktop entry's actions) never waits for a window:
// when no instance runs, it starts one in the background and hands the request to it.
class SingleInstance {
public:
    enum class Request {
        showWindow, // a plain start
        background, // started hidden: by the session (autostart) or by D-Bus activation
        checkSelection,
        checkClipboard,
    };
    enum class Outcome {
        primary, // this process is the app: the name is ours and the requests come to `requests`
        handedOver, // the running instance has the request; this process ends with status 0
        failed, // the request could not be handed over (see error()); this process ends with status 1
        noBus, // no session bus: this process is the app, on its own (see error())
    };

    SingleInstance() = default;
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;
    ~SingleInstance();

    // `program` is started (with `backgroundArguments`) when a check is asked for and nothing runs.
    Outcome start(Request request, const QString &program, const QStringList &backgroundArguments);
    const QString &error() const { return m_error; }
    // Where the primary instance's calls go, once the app's parts are made.
    void serve(DesktopRequests &requests) { m_object.setRequests(&requests); }

private:
    Outcome handOver(Request request);
    bool startInBackground(const QString &program, const QStringList &arguments);

    ApplicationBusObject m_object;
    bool m_registered = false;
    QString m_error;
};
