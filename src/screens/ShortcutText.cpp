/*
 * Parses portable key text into a QKeySequence and prints it in native form, leaving out what does
 * not parse.
 */
#include "ShortcutText.h"

#include <QKeySequence>

QString ShortcutText::native(const QString &portable)
{
    const QKeySequence sequence(portable, QKeySequence::PortableText);
    // Text Qt cannot parse may still give a non-empty sequence holding Key_unknown, so both cases
    // are tested.
    if (sequence.isEmpty() || sequence[0].key() == Qt::Key_unknown)
        return {};
    return sequence.toString(QKeySequence::NativeText);
}

QString ShortcutText::nativeList(const QStringList &portable)
{
    QStringList shown;
    shown.reserve(portable.size());
    for (const QString &sequence : portable) {
        if (const QString text = native(sequence); !text.isEmpty())
            shown.append(text);
    }
    return shown.join(QStringLiteral(", "));
}
