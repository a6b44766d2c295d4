#pragma once

#include "MainViewModelForeign.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// The texts of the main view model's selected entry, for the stand-in result view that shows
// them until the result screen takes its place.
class SelectedResultPreview : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MainViewModel *viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY resultChanged)
    Q_PROPERTY(QString orjinal READ orjinal NOTIFY resultChanged)
    Q_PROPERTY(QString corrected READ corrected NOTIFY resultChanged)
public:
    using QObject::QObject;

    MainViewModel *viewModel() const { return m_viewModel; }
    void setViewModel(MainViewModel *viewModel);

    bool hasResult() const;
    QString orjinal() const;
    QString corrected() const;

signals:
    void viewModelChanged();
    void resultChanged();

private:
    QPointer<MainViewModel> m_viewModel;
    QMetaObject::Connection m_connection;
};
