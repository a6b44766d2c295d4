#pragma once

#include <QFont>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The platform text styles, sized in logical pixels for a phone-width window.
namespace TamoTypography {

QString family();
// The family at `pixelSize` and `weight`.
QFont font(int pixelSize, QFont::Weight weight = QFont::Normal);
QFont body();

} // namespace TamoTypography

// The same styles for the screens, as the singleton Typography. Made in C++ rather than in QML:
// a QML singleton is one more file to load at start, and its fonts are made by script.
class TamoTypographyStyles : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Typography)
    QML_SINGLETON
    Q_PROPERTY(QString family READ family CONSTANT FINAL)
    Q_PROPERTY(QFont largeTitle MEMBER m_largeTitle CONSTANT FINAL)
    Q_PROPERTY(QFont title MEMBER m_title CONSTANT FINAL)
    Q_PROPERTY(QFont titleBold MEMBER m_titleBold CONSTANT FINAL)
    Q_PROPERTY(QFont title2 MEMBER m_title2 CONSTANT FINAL)
    Q_PROPERTY(QFont title2Bold MEMBER m_title2Bold CONSTANT FINAL)
    Q_PROPERTY(QFont title3 MEMBER m_title3 CONSTANT FINAL)
    Q_PROPERTY(QFont headline MEMBER m_headline CONSTANT FINAL)
    Q_PROPERTY(QFont body MEMBER m_body CONSTANT FINAL)
    Q_PROPERTY(QFont callout MEMBER m_callout CONSTANT FINAL)
    Q_PROPERTY(QFont subheadline MEMBER m_subheadline CONSTANT FINAL)
    Q_PROPERTY(QFont footnote MEMBER m_footnote CONSTANT FINAL)
    Q_PROPERTY(QFont caption MEMBER m_caption CONSTANT FINAL)
    Q_PROPERTY(QFont caption2 MEMBER m_caption2 CONSTANT FINAL)
    // The standard padding of the platform's layout.
    Q_PROPERTY(qreal standardPadding READ standardPadding CONSTANT FINAL)
public:
    using QObject::QObject;

    static QString family() { return TamoTypography::family(); }
    static qreal standardPadding() { return 16; }

private:
    QFont m_largeTitle = TamoTypography::font(34);
    QFont m_title = TamoTypography::font(28);
    QFont m_titleBold = TamoTypography::font(28, QFont::Bold);
    QFont m_title2 = TamoTypography::font(22);
    QFont m_title2Bold = TamoTypography::font(22, QFont::Bold);
    QFont m_title3 = TamoTypography::font(20);
    QFont m_headline = TamoTypography::font(17, QFont::DemiBold);
    QFont m_body = TamoTypography::body();
    QFont m_callout = TamoTypography::font(16);
    QFont m_subheadline = TamoTypography::font(15);
    QFont m_footnote = TamoTypography::font(13);
    QFont m_caption = TamoTypography::font(12);
    QFont m_caption2 = TamoTypography::font(11);
};
