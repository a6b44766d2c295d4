#pragma once

#include "platform/Clipboard.h"

// The desktop's clipboard (QGuiApplication::clipboard()); needs the GUI application object.
class SystemClipboard final : public Clipboard {
public:
    QString text() const override;
    void setText(const QString &text) override;
};
