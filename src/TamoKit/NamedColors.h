#pragma once

#include <QColor>
#include <QHash>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The named colours the kit and its host share, read once from the host's colour asset
// (:/assets/NamedColors.json: each name with a "light" and a "dark" hex value).
// `dark` starts from the desktop palette (QUELMARK_APPEARANCE=light|dark overrides it).
class NamedColors : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool dark READ isDark WRITE setDark NOTIFY paletteChanged)
    Q_PROPERTY(QColor main READ main NOTIFY paletteChanged)
    Q_PROPERTY(QColor slave READ slave NOTIFY paletteChanged)
    Q_PROPERTY(QColor text READ text NOTIFY paletteChanged)
    Q_PROPERTY(QColor textLight READ textLight NOTIFY paletteChanged)
    Q_PROPERTY(QColor textInverse READ textInverse NOTIFY paletteChanged)
    Q_PROPERTY(QColor tint READ tint NOTIFY paletteChanged)
    Q_PROPERTY(QColor tint3 READ tint3 NOTIFY paletteChanged)
    Q_PROPERTY(QColor sub READ sub NOTIFY paletteChanged)
    Q_PROPERTY(QColor wrongRed READ wrongRed NOTIFY paletteChanged)
    Q_PROPERTY(QColor myGreen READ myGreen NOTIFY paletteChanged)
    Q_PROPERTY(QColor error READ error NOTIFY paletteChanged)
    Q_PROPERTY(QColor line READ line NOTIFY paletteChanged)
    Q_PROPERTY(QColor shadowColor READ shadowColor NOTIFY paletteChanged)
    Q_PROPERTY(QColor checkGreen READ checkGreen NOTIFY paletteChanged)
    Q_PROPERTY(QColor placeholder READ placeholder NOTIFY paletteChanged)
public:
    explicit NamedColors(QObject *parent = nullptr);
    // For tests and other hosts: the asset as JSON text.
    NamedColors(const QByteArray &assetJson, bool dark, QObject *parent = nullptr);

    static QString defaultAssetPath() { return QStringLiteral(":/assets/NamedColors.json"); }

    bool isDark() const { return m_dark; }
    void setDark(bool dark);

    // The colour of `name` in the current palette; transparent when the asset lacks it.
    Q_INVOKABLE QColor color(const QString &name) const;

    QColor main() const { return color(QStringLiteral("main")); }
    QColor slave() const { return color(QStringLiteral("slave")); }
    QColor text() const { return color(QStringLiteral("text")); }
    QColor textLight() const { return color(QStringLiteral("textLight")); }
    QColor textInverse() const { return color(QStringLiteral("textInverse")); }
    QColor tint() const { return color(QStringLiteral("tint")); }
    QColor tint3() const { return color(QStringLiteral("tint3")); }
    QColor sub() const { return color(QStringLiteral("sub")); }
    QColor wrongRed() const { return color(QStringLiteral("wrongRed")); }
    QColor myGreen() const { return color(QStringLiteral("myGreen")); }
    QColor error() const { return color(QStringLiteral("error")); }
    QColor line() const { return color(QStringLiteral("line")); }
    QColor shadowColor() const { return color(QStringLiteral("shadowColor")); }
    QColor checkGreen() const { return color(QStringLiteral("checkGreen")); }
    QColor placeholder() const { return color(QStringLiteral("placeholder")); }

signals:
    void paletteChanged();

private:
    void load(const QByteArray &assetJson);

    QHash<QString, QColor> m_lightColors;
    QHash<QString, QColor> m_darkColors;
    bool m_dark = false;
};
