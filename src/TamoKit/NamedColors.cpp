/*
 * Reads a light and a dark colour table from JSON at construction and answers lookups by name from
 * the table that the dark flag selects. Switching the flag leaves both tables alone and emits
 * paletteChanged, on which QML bindings read their colours again. An asset that is missing or
 * malformed leaves the tables empty, and every lookup then gives transparent.
 */
#include "NamedColors.h"

#include "TamoColor.h"

#include <QFile>
#include <QGuiApplication>
#include <QPalette>

#include <nlohmann/json.hpp>

#include <cstdio>

namespace {

bool desktopPrefersDark()
{
    const QByteArray forced = qgetenv("QUELMARK_APPEARANCE");
    if (forced == "dark")
        return true;
    if (forced == "light")
        return false;
    // The palette belongs to QGuiApplication, so a process without one, such as a console test,
    // counts as light.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    // Lightness runs from 0 to 255: a window colour of #202020 has 32 and counts as dark, #f0f0f0
    // has 240 and counts as light.
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

QByteArray readAsset(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "Named colours: cannot open %s\n", qPrintable(path));
        return {};
    }
    return file.readAll();
}

} // namespace

NamedColors::NamedColors(QObject *parent)
    : NamedColors(readAsset(defaultAssetPath()), desktopPrefersDark(), parent)
{
}

NamedColors::NamedColors(const QByteArray &assetJson, bool dark, QObject *parent)
    : QObject(parent)
    , m_dark(dark)
{
    load(assetJson);
}

void NamedColors::load(const QByteArray &assetJson)
{
    // readAsset() has already reported a file it could not open, so empty input adds no second
    // message.
    if (assetJson.isEmpty())
        return;
    // With exceptions turned off, broken text gives a discarded value, which the object test below
    // rejects along with arrays and plain values.
    const auto json = nlohmann::json::parse(assetJson.constBegin(), assetJson.constEnd(), nullptr, false);
    if (!json.is_object()) {
        std::fprintf(stderr, "Named colours: the colour asset is not a JSON object\n");
        return;
    }
    for (const auto &[name, variants] : json.items()) {
        if (!variants.is_object())
            continue;
        const QString key = QString::fromStdString(name);
        if (auto light = variants.find("light"); light != variants.end() && light->is_string())
            m_lightColors.insert(key, TamoColor::fromHex(QString::fromStdString(light->get<std::string>())));
        if (auto dark = variants.find("dark"); dark != variants.end() && dark->is_string())
            m_darkColors.insert(key, TamoColor::fromHex(QString::fromStdString(dark->get<std::string>())));
    }
}

void NamedColors::setDark(bool dark)
{
    // Setting the same value again must stay silent, since the signal makes every bound colour
    // re-evaluate.
    if (m_dark == dark)
        return;
    m_dark = dark;
    emit paletteChanged();
}

QColor NamedColors::color(const QString &name) const
{
    const auto &palette = m_dark ? m_darkColors : m_lightColors;
    if (auto it = palette.constFind(name); it != palette.constEnd())
        return *it;
    // A name with only one variant uses it in both appearances.
    const auto &other = m_dark ? m_lightColors : m_darkColors;
    return other.value(name, QColor(Qt::transparent));
}
