/*
 * Turns hexadecimal colour text into a QColor in two passes: one strips everything but letters and
 * digits, the other reads digits into one integer that is cut into channels by the stripped
 * length.
 */
#include "TamoColor.h"

#include <cstdint>

namespace TamoColor {

QColor fromHex(const QString &hex)
{
    QString kept;
    kept.reserve(hex.size());
    for (const QChar c : hex) {
        if (c.isLetterOrNumber())
            kept.append(c);
    }

    std::uint64_t value = 0;
    for (const QChar c : kept) {
        // Reading stops at the first non-hexadecimal letter, but the length still counts it: "12G"
        // has length 3 and value 0x12, giving red 0, green 17, blue 34.
        int digit;
        if (c >= u'0' && c <= u'9')
            digit = c.unicode() - u'0';
        else if (c >= u'a' && c <= u'f')
            digit = c.unicode() - u'a' + 10;
        else if (c >= u'A' && c <= u'F')
            digit = c.unicode() - u'A' + 10;
        else
            break;
        value = (value << 4) | std::uint64_t(digit);
    }

    int a = 255, r = 0, g = 0, b = 0;
    switch (kept.size()) {
    case 3:
        // 0xF * 17 is 255, so a digit is doubled: 0xA becomes 0xAA.
        r = int((value >> 8) & 0xF) * 17;
        g = int((value >> 4) & 0xF) * 17;
        b = int(value & 0xF) * 17;
        break;
    case 6:
        r = int((value >> 16) & 0xFF);
        g = int((value >> 8) & 0xFF);
        b = int(value & 0xFF);
        break;
    case 8:
        a = int((value >> 24) & 0xFF);
        r = int((value >> 16) & 0xFF);
        g = int((value >> 8) & 0xFF);
        b = int(value & 0xFF);
        break;
    default:
        a = 1;
        r = 1;
        g = 1;
        b = 0;
        break;
    }
    return QColor::fromRgb(r, g, b, a);
}

} // namespace TamoColor
