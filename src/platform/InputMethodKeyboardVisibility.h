#pragma once

#include "platform/KeyboardVisibility.h"

class QInputMethod;

// Follows the visibility of Qt's input method (a virtual keyboard where the platform has one;
// always hidden on a desktop with a hardware keyboard).
class InputMethodKeyboardVisibility : public KeyboardVisibility {
    Q_OBJECT
public:
    explicit InputMethodKeyboardVisibility(QInputMethod *inputMethod, QObject *parent = nullptr);
    bool isVisible() const override;

private:
    QInputMethod *m_inputMethod;
};
