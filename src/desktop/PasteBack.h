#pragma once

#include <QString>

// Where a checked selection goes back to: the window that had the keyboard when the check was
// asked for.
class PasteBack {
public:
    virtual ~PasteBack() = default;
    // Remembers the window that has the keyboard now.
    virtual void rememberTarget() = 0;
    // Whether replace() pastes into that window; otherwise it only copies the text.
    virtual bool pastesIntoWindow() const = 0;
    // Puts the text where the selection was (or, where that is impossible, on the clipboard).
    virtual void replace(const QString &text) = 0;
    // Puts the text on the clipboard, plain.
    virtual void copy(const QString &text) = 0;
};
