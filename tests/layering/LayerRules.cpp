#include "LayerRules.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace {

// The folder a quoted include points into: its first path component, or for a bare name the
// including file's own folder when the header is there, else the folder that holds it.
QString includedFolder(const QString &include, const QString &ownFolder, const QDir &root)
{
    const qsizetype slash = include.indexOf(u'/');
    if (slash > 0)
        return include.left(slash);
    if (QFile::exists(root.filePath(ownFolder + u'/' + include)))
        return ownFolder;
    const QStringList folders = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &folder : folders) {
        if (QFile::exists(root.filePath(folder + u'/' + include)))
            return folder;
    }
    return ownFolder; // not ours: a generated file such as a .moc
}

} // namespace

LayerRules LayerRules::quelmark()
{
    const QSet<QString> bottom{QStringLiteral("text"), QStringLiteral("platform")};
    QSet<QString> services = bottom;
    services += {QStringLiteral("speech"), QStringLiteral("assistant"), QStringLiteral("history"),
                 QStringLiteral("offline")};
    QSet<QString> logic = services;
    logic += {QStringLiteral("checking"), QStringLiteral("settings")};
    QSet<QString> core = logic;
    core += QStringLiteral("core");
    QSet<QString> screens = core;
    screens += QStringLiteral("TamoKit");
    QSet<QString> app = screens;
    app += {QStringLiteral("screens"), QStringLiteral("desktop")};
    QSet<QString> cli = core;
    cli += QStringLiteral("lsp");

    LayerRules rules;
    rules.allowedFolders = {
        {QStringLiteral("text"), {}},           {QStringLiteral("platform"), {}},
        {QStringLiteral("speech"), bottom},     {QStringLiteral("assistant"), bottom},
        {QStringLiteral("history"), bottom},    {QStringLiteral("offline"), bottom},
        {QStringLiteral("checking"), services}, {QStringLiteral("settings"), services},
        {QStringLiteral("core"), logic},        {QStringLiteral("screens"), screens},
        {QStringLiteral("app"), app},           {QStringLiteral("cli"), cli},
        {QStringLiteral("desktop"), core},      {QStringLiteral("lsp"), core},
        {QStringLiteral("TamoKit"), {}},
    };
    rules.allowedHeaders = {
        {QStringLiteral("TamoKit"), {QStringLiteral("platform/PreferencesStore.h")}},
    };
    rules.accessorFreeFolders = logic;
    return rules;
}

QStringList LayerRules::violations(const QString &rootPath) const
{
    static const QRegularExpression includeLine(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]+)")re"),
                                                QRegularExpression::MultilineOption);
    static const QRegularExpression accessorDeclaration(
        QStringLiteral(R"re(\bstatic\b[^;{}()]*\b(shared|setShared|defaultCenter)\s*\()re"));
    const QDir root(rootPath);
    QStringList found;
    QDirIterator files(rootPath, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString relative = root.relativeFilePath(files.next());
        const qsizetype slash = relative.indexOf(u'/');
        if (slash < 0) {
            found.append(relative + QStringLiteral(": lies outside every layer folder"));
            continue;
        }
        const QString folder = relative.left(slash);
        if (!allowedFolders.contains(folder)) {
            found.append(relative + QStringLiteral(": folder %1 has no place among the layers").arg(folder));
            continue;
        }
        QFile file(files.filePath());
        if (!file.open(QIODevice::ReadOnly)) {
            found.append(relative + QStringLiteral(": cannot be read"));
            continue;
        }
        const QString text = QString::fromUtf8(file.readAll());
        if (accessorFreeFolders.contains(folder)) {
            for (auto match = accessorDeclaration.globalMatch(text); match.hasNext();)
                found.append(QStringLiteral("%1: declares the process-wide accessor %2()")
                                 .arg(relative, match.next().captured(1)));
        }
        for (auto match = includeLine.globalMatch(text); match.hasNext();) {
            const QString include = match.next().captured(1);
            const QString target = includedFolder(include, folder, root);
            if (target == folder || allowedFolders.value(folder).contains(target)
                || allowedHeaders.value(folder).contains(include))
                continue;
            found.append(QStringLiteral("%1: includes %2").arg(relative, include));
        }
    }
    found.sort();
    return found;
}
