#pragma once

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

// The tools of the result screen as a list model, one row per tile in panel order; the panel's
// tiles and option lists are built from it.
class ResultToolList : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role {
        ToolIdRole = Qt::UserRole + 1,
        TitleKeyRole,
        SymbolNameRole,
        NeedsModelRole,
        OptionKeyRole, // "language", "style", "tone" or empty
        OptionTitleKeyRole, // empty for a tool without options
        OptionsRole, // a string list, empty for a tool without options
    };

    explicit ResultToolList(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};
