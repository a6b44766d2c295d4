#include "platform/InputMethodKeyboardVisibility.h"

#include <QInputMethod>

InputMethodKeyboardVisibility::InputMethodKeyboardVisibility(QInputMethod *inputMethod, QObject *parent)
    : KeyboardVisibility(parent)
    , m_inputMethod(inputMethod)
{
    if (m_inputMethod) {
        connect(m_inputMethod, &QInputMethod::visibleChanged, this,
                [this] { emit visibleChanged(m_inputMethod->isVisible()); });
    }
}

bool InputMethodKeyboardVisibility::isVisible() const
{
    return m_inputMethod && m_inputMethod->isVisible();
}
