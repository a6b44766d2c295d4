/*
 * Builds the keypad's keys as function-local statics, each constructed at its accessor's first
 * call and then handed out by const reference. C++ callers take a key from its accessor, while QML
 * goes through key(), which matches a name against the same statics and returns a map. grid()
 * calls key() for each name of a layout. Because the statics live until the program ends,
 * references and pointers to them may be kept.
 */
#include "KeyboardKeys.h"

#include <array>

namespace {

// The values go in by position, so their order here must follow TamoKeyboardModel's. A plain key
// has no symbol, and "slave" is the same for both helpers.
TamoKeyboardModel plainKey(const QString &name, std::optional<int> num, const QString &textColor)
{
    return {name, num, std::nullopt, QStringLiteral("slave"), textColor, false};
}

TamoKeyboardModel symbolKey(const QString &name, const QString &symbol, const QString &textColor, bool isBasicOperator)
{
    return {name, std::nullopt, symbol, QStringLiteral("slave"), textColor, isBasicOperator};
}

} // namespace

const TamoKeyboardModel &KeyboardKeys::dot()
{
    static const auto key = plainKey(QStringLiteral("·"), std::nullopt, QStringLiteral("text"));
    return key;
}

const TamoKeyboardModel &KeyboardKeys::tripleZero()
{
    // The number is 0, the same as on digit(0), so code that must tell the two keys apart has to
    // look at the name.
    static const auto key = plainKey(QStringLiteral("000"), 0, QStringLiteral("text"));
    return key;
}

// The ten keys are built together at the first call. A value out of range is clamped, which keeps
// the index inside the array: 12 gives the key 9 and -3 gives the key 0.
const TamoKeyboardModel &KeyboardKeys::digit(int value)
{
    static const auto keys = [] {
        std::array<TamoKeyboardModel, 10> all;
        for (int i = 0; i < 10; ++i)
            all[size_t(i)] = plainKey(QString::number(i), i, QStringLiteral("text"));
        return all;
    }();
    return keys[size_t(qBound(0, value, 9))];
}

const TamoKeyboardModel &KeyboardKeys::sat()
{
    static const auto key = plainKey(QStringLiteral("Sat"), std::nullopt, QStringLiteral("tint"));
    return key;
}

const TamoKeyboardModel &KeyboardKeys::allClear()
{
    static const auto key = plainKey(QStringLiteral("AC"), std::nullopt, QStringLiteral("tint"));
    return key;
}

const TamoKeyboardModel &KeyboardKeys::deleteKey()
{
    static const auto key
        = symbolKey(QStringLiteral("delete"), QStringLiteral("delete.left"), QStringLiteral("tint"), false);
    return key;
}

const TamoKeyboardModel &KeyboardKeys::down()
{
    static const auto key = symbolKey(QStringLiteral("down"), QStringLiteral("keyboard.chevron.compact.down"),
                                      QStringLiteral("tint"), false);
    return key;
}

const TamoKeyboardModel &KeyboardKeys::equal()
{
    static const auto key = symbolKey(QStringLiteral("="), QStringLiteral("equal"), QStringLiteral("sub"), true);
    return key;
}

const TamoKeyboardModel &KeyboardKeys::divide()
{
    static const auto key = symbolKey(QStringLiteral("÷"), QStringLiteral("divide"), QStringLiteral("sub"), true);
    return key;
}

const TamoKeyboardModel &KeyboardKeys::multiply()
{
    static const auto key = symbolKey(QStringLiteral("×"), QStringLiteral("multiply"), QStringLiteral("sub"), true);
    return key;
}

const TamoKeyboardModel &KeyboardKeys::minus()
{
    static const auto key = symbolKey(QStringLiteral("-"), QStringLiteral("minus"), QStringLiteral("sub"), true);
    return key;
}

const TamoKeyboardModel &KeyboardKeys::plus()
{
    static const auto key = symbolKey(QStringLiteral("+"), QStringLiteral("plus"), QStringLiteral("sub"), true);
    return key;
}

QVariantMap KeyboardKeys::key(const QString &name) const
{
    bool isNumber = false;
    const int number = name.toInt(&isNumber);
    // The length test matters because "000" also parses as the number 0; it has to go on to the
    // list below and match tripleZero(). Without the test "12" would be clamped to the key 9,
    // whereas now it matches nothing and gives an empty map.
    if (isNumber && name.size() == 1)
        return digit(number).toVariantMap();
    // A new named key must be added to this list as well, or QML cannot find it.
    for (const TamoKeyboardModel *candidate : {&dot(), &tripleZero(), &sat(), &allClear(), &deleteKey(), &down(),
                                               &equal(), &divide(), &multiply(), &minus(), &plus()}) {
        if (candidate->name == name)
            return candidate->toVariantMap();
    }
    return {};
}

QVariantList KeyboardKeys::grid(const QVariantList &rowsOfNames) const
{
    QVariantList rows;
    for (const QVariant &rowNames : rowsOfNames) {
        QVariantList row;
        for (const QVariant &name : rowNames.toList()) {
            const QVariantMap found = key(name.toString());
            if (!found.isEmpty())
                row.append(found);
        }
        // The QVariant wrapper keeps the row nested; appending the bare list would add its keys
        // one by one and flatten the grid. A row whose names are all unknown stays as an empty
        // row, so row positions match the input.
        rows.append(QVariant(row));
    }
    return rows;
}
