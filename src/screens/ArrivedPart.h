#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "checking/ArrivingText.h"

// How much of an arriving text a screen shows: its first `length` characters, as a property. A
// screen that takes the text piece by piece binds this (to read it out whole, say) without a call
// into script, which would copy the whole text so far into the script heap on every piece.
class ArrivedPart : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ArrivingText *source READ source WRITE setSource NOTIFY sourceChanged FINAL)
    Q_PROPERTY(int length READ length WRITE setLength NOTIFY textChanged FINAL)
    Q_PROPERTY(QString text READ text NOTIFY textChanged FINAL)
public:
    using QObject::QObject;

    ArrivingText *source() const { return m_source; }
    void setSource(ArrivingText *source);
    int length() const { return m_length; }
    void setLength(int length);
    // Made when read, not as the length changes.
    QString text() const;

signals:
    void sourceChanged();
    void textChanged();

private:
    QPointer<ArrivingText> m_source;
    QMetaObject::Connection m_restarted;
    int m_length = 0;
};
