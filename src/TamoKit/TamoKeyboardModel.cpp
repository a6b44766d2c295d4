/*
 * Turns a key into the map that QML reads and hashes it over the same fields that equality
 * compares.
 */
#include "TamoKeyboardModel.h"

QVariantMap TamoKeyboardModel::toVariantMap() const
{
    QVariantMap map{
        {QStringLiteral("name"), name},
        {QStringLiteral("bgColor"), bgColor},
        {QStringLiteral("textColor"), textColor},
        {QStringLiteral("isBasicOperator"), isBasicOperator},
        {QStringLiteral("symbolName"), symbolName.value_or(QString())},
    };
    if (num)
        map.insert(QStringLiteral("num"), *num);
    return map;
}

size_t qHash(const TamoKeyboardModel &key, size_t seed) noexcept
{
    // The has_value flags tell an absent num from a stored -1, and an absent symbol from an empty
    // one.
    return qHashMulti(seed, key.name, key.num.value_or(-1), key.num.has_value(), key.symbolName.value_or(QString()),
                      key.symbolName.has_value(), key.bgColor, key.textColor, key.isBasicOperator);
}
