#pragma once

#include "checking/AssistantFailure.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The failure a screen shows until the user dismisses it or tries again: the message and whether
// it points to where the service is configured. A cancellation is never shown.
class FailureNotice : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("View models publish their failures.")
    Q_PROPERTY(bool isShown READ isShown NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(bool concernsSettings READ concernsSettings NOTIFY changed)
    Q_PROPERTY(QString settingsHint READ settingsHint CONSTANT)
public:
    using QObject::QObject;

    bool isShown() const { return !m_failure.message.isEmpty(); }
    QString message() const { return m_failure.message; }
    bool concernsSettings() const { return m_failure.concernsSettings; }
    // Where the key is set: the settings screen, or the configuration the README describes.
    static QString settingsHint();

    void show(const AssistantFailure &failure);
    Q_INVOKABLE void dismiss();

signals:
    void changed();

private:
    AssistantFailure m_failure;
};
