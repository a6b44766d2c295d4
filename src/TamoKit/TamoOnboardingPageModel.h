#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One onboarding page. `imageName` wins over `symbolName`; a `customView` replaces the art and
// texts. Title and description are keys of the localized string table ("Localizable").
class TamoOnboardingPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString symbolName MEMBER m_symbolName NOTIFY changed)
    Q_PROPERTY(QString imageName MEMBER m_imageName NOTIFY changed)
    Q_PROPERTY(QString title MEMBER m_title NOTIFY changed)
    Q_PROPERTY(QString description MEMBER m_description NOTIFY changed)
    Q_PROPERTY(QQmlComponent *customView READ customView WRITE setCustomView NOTIFY changed)
public:
    explicit TamoOnboardingPageModel(QObject *parent = nullptr);
    TamoOnboardingPageModel(const QString &symbolName, const QString &imageName, const QString &title,
                            const QString &description, QQmlComponent *customView = nullptr, QObject *parent = nullptr);

    QString id() const { return m_id; }
    QString symbolName() const { return m_symbolName; }
    QString imageName() const { return m_imageName; }
    QString title() const { return m_title; }
    QString description() const { return m_description; }
    QQmlComponent *customView() const { return m_customView; }
    void setCustomView(QQmlComponent *view)
    {
        if (m_customView == view)
            return;
        m_customView = view;
        emit changed();
    }

signals:
    void changed();

private:
    QString m_id;
    QString m_symbolName;
    QString m_imageName;
    QString m_title;
    QString m_description;
    QPointer<QQmlComponent> m_customView; // not owned: the page only shows it
};
