#pragma once

#include <QObject>

// Tells whether the on-screen keyboard is shown: true when it will show, false when it will
// hide, in the order the platform announces them.
class KeyboardVisibility : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool visible READ isVisible NOTIFY visibleChanged)
public:
    using QObject::QObject;
    ~KeyboardVisibility() override = default;

    virtual bool isVisible() const = 0;

signals:
    void visibleChanged(bool visible);
};
