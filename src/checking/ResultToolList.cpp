/*
 * Presents the static tool catalogue to QML as a flat, read-only list; the model keeps no data of
 * its own, so rows never change while the program runs.
 */
#include "checking/ResultToolList.h"

#include "checking/ResultToolCatalogue.h"

ResultToolList::ResultToolList(QObject *parent)
    : QAbstractListModel(parent)
{
}

int ResultToolList::rowCount(const QModelIndex &parent) const
{
    // A list has no children, so a valid parent yields 0 rows.
    return parent.isValid() ? 0 : int(ResultToolCatalogue::tools().size());
}

QVariant ResultToolList::data(const QModelIndex &index, int role) const
{
    const QList<ResultTool> &tools = ResultToolCatalogue::tools();
    // Foreign or outdated indexes get an empty value instead of reaching at(), which asserts on a
    // bad position.
    if (!index.isValid() || index.parent().isValid() || index.row() >= tools.size())
        return {};
    const ResultTool &tool = tools.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case TitleKeyRole:
        return tool.title;
    case ToolIdRole:
        return tool.id;
    case SymbolNameRole:
        return tool.symbol;
    case NeedsModelRole:
        return tool.needsModel();
    case OptionKeyRole:
        return tool.optionKey();
    case OptionTitleKeyRole:
        return tool.optionTitle;
    case OptionsRole:
        return tool.options;
    default:
        return {};
    }
}

QHash<int, QByteArray> ResultToolList::roleNames() const
{
    // QML delegates bind to these names; a role missing here cannot be reached by name.
    return {
        {ToolIdRole, "toolId"},         {TitleKeyRole, "titleKey"},   {SymbolNameRole, "symbolName"},
        {NeedsModelRole, "needsModel"}, {OptionKeyRole, "optionKey"}, {OptionTitleKeyRole, "optionTitleKey"},
        {OptionsRole, "options"},
    };
}
