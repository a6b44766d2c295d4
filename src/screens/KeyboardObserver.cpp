/*
 * Forwards a keyboard source's visibility to QML; it stores no copy, so the source must outlive
 * it.
 */
#include "KeyboardObserver.h"

#include "platform/InputMethodKeyboardVisibility.h"

#include <QGuiApplication>
#include <QQmlEngine>

KeyboardObserver::KeyboardObserver(KeyboardVisibility &source, QObject *parent)
    : QObject(parent)
    , m_source(source)
{
    connect(&m_source, &KeyboardVisibility::visibleChanged, this, &KeyboardObserver::visibleChanged);
}

bool KeyboardObserver::isVisible() const
{
    return m_source.isVisible();
}

// QML calls this to make the singleton, since the constructor needs a source.
KeyboardObserver *KeyboardObserver::create(QQmlEngine *engine, QJSEngine *)
{
    auto *source = new InputMethodKeyboardVisibility(QGuiApplication::inputMethod(), engine);
    return new KeyboardObserver(*source, engine);
}
