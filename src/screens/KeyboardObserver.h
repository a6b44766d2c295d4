#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class KeyboardVisibility;
class QQmlEngine;
class QJSEngine;

// What screens bind to for the on-screen keyboard: `visible` turns true when the keyboard will
// show and false when it will hide, in the order the platform announces them.
class KeyboardObserver : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool visible READ isVisible NOTIFY visibleChanged)
public:
    explicit KeyboardObserver(KeyboardVisibility &source, QObject *parent = nullptr);

    bool isVisible() const;

    // QML gets one over the application's input method.
    static KeyboardObserver *create(QQmlEngine *engine, QJSEngine *);

signals:
    void visibleChanged(bool visible);

private:
    KeyboardVisibility &m_source;
};
