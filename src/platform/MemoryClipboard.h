#pragma once

#include "platform/Clipboard.h"

#include <QString>

// A clipboard of this process alone, for hosts that must never touch the desktop's (the
// screenshot renderer, tests).
class MemoryClipboard final : public Clipboard {
public:
    QString text() const override { return m_text; }
    void setText(const QString &text) override { m_text = text; }

private:
    QString m_text;
};
