#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// Whether a screen a view model offers (a sheet, a cover, a toast) is up, and what it was brought up
// with. The view model presents it; the screen shows while isPresented and dismisses it when the user
// takes it down, so the flag has one home and neither side writes a copy back. A screen makes one of
// its own for a sheet that is only its business.
class Presentation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isPresented READ isPresented WRITE setPresented NOTIFY isPresentedChanged)
    Q_PROPERTY(QVariant payload READ payload NOTIFY payloadChanged)
public:
    explicit Presentation(QObject *parent = nullptr)
        : QObject(parent)
    {
    }

    bool isPresented() const { return m_presented; }
    // What the screen shows (an entry's id, say); kept after dismissal, so a screen sliding away
    // still shows it.
    const QVariant &payload() const { return m_payload; }

    // Brings the screen up, or keeps it up showing `payload` instead.
    Q_INVOKABLE void present(const QVariant &payload = {});
    Q_INVOKABLE void dismiss() { setPresented(false); }
    void setPresented(bool presented);

signals:
    void isPresentedChanged();
    void payloadChanged();

private:
    bool m_presented = false;
    QVariant m_payload;
};
