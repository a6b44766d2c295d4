/*
 * Builds a page either empty, for QML to fill in through its properties, or complete from C++; the
 * first constructor delegates to the second, so both forms get a new random id, even when their
 * texts are equal.
 */
#include "TamoOnboardingPageModel.h"

#include <QUuid>

TamoOnboardingPageModel::TamoOnboardingPageModel(QObject *parent)
    : TamoOnboardingPageModel({}, {}, {}, {}, nullptr, parent)
{
}

TamoOnboardingPageModel::TamoOnboardingPageModel(const QString &symbolName, const QString &imageName,
                                                 const QString &title, const QString &description,
                                                 QQmlComponent *customView, QObject *parent)
    : QObject(parent)
    , m_id(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper())
    , m_symbolName(symbolName)
    , m_imageName(imageName)
    , m_title(title)
    , m_description(description)
    , m_customView(customView)
{
}
