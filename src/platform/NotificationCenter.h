#pragma once

#include <QObject>
#include <QString>

// In-process named notifications ("TextToSpeechHelperFinished", "OnboardingCompleted").
// post() may be called from any thread; `posted` is delivered on the centre's (main) thread.
class NotificationCenter : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE void post(const QString &name);

signals:
    void posted(const QString &name);
};
