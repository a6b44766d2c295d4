#pragma once

#include <QHash>
#include <QString>
#include <QVariantMap>

#include <optional>

// One key of the kit's keypad. Colours are named colours ("slave", "tint", ...), resolved when
// drawn so that the keypad follows the light and dark palettes.
struct TamoKeyboardModel {
    QString name; // the label, and the value reported when tapped
    std::optional<int> num;
    std::optional<QString> symbolName;
    QString bgColor;
    QString textColor;
    bool isBasicOperator = false;

    friend bool operator==(const TamoKeyboardModel &, const TamoKeyboardModel &) = default;

    // What the keypad's QML reads: name, num (absent when none), symbolName, bgColor, textColor,
    // isBasicOperator.
    QVariantMap toVariantMap() const;
};

size_t qHash(const TamoKeyboardModel &key, size_t seed = 0) noexcept;
