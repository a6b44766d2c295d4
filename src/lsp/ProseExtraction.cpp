#include "lsp/ProseExtraction.h"

#include "lsp/CommentProse.h"
#include "lsp/MarkdownProse.h"
#include "lsp/PlainProse.h"

#include <QUrl>

#include <algorithm>

namespace ProseExtraction {

namespace {

struct NamedKind {
    const char16_t *name;
    DocumentKind kind;
};

// Language identifiers as editors send them: the protocol's own, Neovim's file types, Helix's and
// Emacs' language names (Eglot sends the major mode without "-mode"), each lower case.
constexpr NamedKind languageIds[] = {
    {u"plaintext", DocumentKind::PlainText},
    {u"text", DocumentKind::PlainText},
    {u"plain", DocumentKind::PlainText},
    {u"txt", DocumentKind::PlainText},
    {u"markdown", DocumentKind::Markdown},
    {u"md", DocumentKind::Markdown},
    {u"gfm", DocumentKind::Markdown},
    {u"gitcommit", DocumentKind::GitCommit},
    {u"git-commit", DocumentKind::GitCommit},
    {u"c", DocumentKind::CStyleComments},
    {u"cpp", DocumentKind::CStyleComments},
    {u"c++", DocumentKind::CStyleComments},
    {u"javascript", DocumentKind::CStyleComments},
    {u"javascriptreact", DocumentKind::CStyleComments},
    {u"js", DocumentKind::CStyleComments},
    {u"js2", DocumentKind::CStyleComments},
    {u"jsx", DocumentKind::CStyleComments},
    {u"typescript", DocumentKind::CStyleComments},
    {u"typescriptreact", DocumentKind::CStyleComments},
    {u"ts", DocumentKind::CStyleComments},
    {u"tsx", DocumentKind::CStyleComments},
    {u"rust", DocumentKind::CStyleComments},
    {u"rustic", DocumentKind::CStyleComments},
    {u"go", DocumentKind::CStyleComments},
    {u"python", DocumentKind::HashComments},
    {u"shellscript", DocumentKind::HashComments},
    {u"sh", DocumentKind::HashComments},
    {u"bash", DocumentKind::HashComments},
    {u"zsh", DocumentKind::HashComments},
    {u"ksh", DocumentKind::HashComments},
    {u"shell", DocumentKind::HashComments},
};

// File name endings, lower case.
constexpr NamedKind fileEndings[] = {
    {u".md", DocumentKind::Markdown},        {u".markdown", DocumentKind::Markdown},
    {u".mdown", DocumentKind::Markdown},     {u".mkd", DocumentKind::Markdown},
    {u".mkdn", DocumentKind::Markdown},      {u".txt", DocumentKind::PlainText},
    {u".text", DocumentKind::PlainText},     {u".c", DocumentKind::CStyleComments},
    {u".h", DocumentKind::CStyleComments},   {u".cc", DocumentKind::CStyleComments},
    {u".cpp", DocumentKind::CStyleComments}, {u".cxx", DocumentKind::CStyleComments},
    {u".hh", DocumentKind::CStyleComments},  {u".hpp", DocumentKind::CStyleComments},
    {u".hxx", DocumentKind::CStyleComments}, {u".js", DocumentKind::CStyleComments},
    {u".mjs", DocumentKind::CStyleComments}, {u".cjs", DocumentKind::CStyleComments},
    {u".jsx", DocumentKind::CStyleComments}, {u".ts", DocumentKind::CStyleComments},
    {u".mts", DocumentKind::CStyleComments}, {u".cts", DocumentKind::CStyleComments},
    {u".tsx", DocumentKind::CStyleComments}, {u".rs", DocumentKind::CStyleComments},
    {u".go", DocumentKind::CStyleComments},  {u".py", DocumentKind::HashComments},
    {u".pyi", DocumentKind::HashComments},   {u".sh", DocumentKind::HashComments},
    {u".bash", DocumentKind::HashComments},  {u".zsh", DocumentKind::HashComments},
};

// The files Git asks a message in.
constexpr const char16_t *gitMessageFiles[] = {u"COMMIT_EDITMSG", u"MERGE_MSG", u"TAG_EDITMSG", u"SQUASH_MSG"};

DocumentKind kindOfFile(const QString &uri)
{
    const QUrl url(uri);
    if (!url.isValid() || !url.isLocalFile())
        return DocumentKind::Unsupported;
    const QString name = url.fileName();
    for (const char16_t *gitFile : gitMessageFiles) {
        if (name == QStringView(gitFile))
            return DocumentKind::GitCommit;
    }
    const QString lower = name.toLower();
    for (const NamedKind &ending : fileEndings) {
        const QStringView suffix(ending.name);
        if (lower.size() > suffix.size() && lower.endsWith(suffix))
            return ending.kind;
    }
    return DocumentKind::Unsupported;
}

} // namespace

DocumentKind documentKind(const QString &languageId, const QString &uri)
{
    const QString id = languageId.trimmed().toLower();
    for (const NamedKind &named : languageIds) {
        if (id != QStringView(named.name))
            continue;
        // An editor without a mode for commit messages calls them text; the file Git opens says more.
        if (named.kind == DocumentKind::PlainText && kindOfFile(uri) == DocumentKind::GitCommit)
            return DocumentKind::GitCommit;
        return named.kind;
    }
    return kindOfFile(uri);
}

qsizetype Paragraph::toDocument(qsizetype textIndex) const
{
    if (textIndex >= text.size())
        return documentEnd;
    const auto piece = std::upper_bound(pieces.cbegin(), pieces.cend(), textIndex,
                                        [](qsizetype index, const Piece &p) { return index < p.textIndex; });
    if (piece != pieces.cbegin()) {
        const Piece &containing = *std::prev(piece);
        if (textIndex < containing.textIndex + containing.length)
            return containing.documentOffset + (textIndex - containing.textIndex);
    }
    const auto standIn = std::upper_bound(standIns.cbegin(), standIns.cend(), textIndex,
                                          [](qsizetype index, const StandIn &s) { return index < s.textIndex; });
    if (standIn != standIns.cbegin())
        return std::prev(standIn)->documentOffset;
    return documentStart;
}

qsizetype Paragraph::toDocumentEnd(qsizetype textIndex) const
{
    if (textIndex <= 0)
        return documentStart;
    const qsizetype last = std::min(textIndex, text.size()) - 1;
    const auto piece = std::upper_bound(pieces.cbegin(), pieces.cend(), last,
                                        [](qsizetype index, const Piece &p) { return index < p.textIndex; });
    if (piece != pieces.cbegin()) {
        const Piece &containing = *std::prev(piece);
        if (last < containing.textIndex + containing.length)
            return containing.documentOffset + (last - containing.textIndex) + 1;
    }
    const auto standIn = std::upper_bound(standIns.cbegin(), standIns.cend(), last,
                                          [](qsizetype index, const StandIn &s) { return index < s.textIndex; });
    if (standIn != standIns.cbegin())
        return std::prev(standIn)->documentOffset + std::prev(standIn)->documentLength;
    return documentEnd;
}

QList<Paragraph> paragraphs(QStringView document, DocumentKind kind)
{
    switch (kind) {
    case DocumentKind::Unsupported:
        return {};
    case DocumentKind::PlainText:
        return PlainProse::plainText(document);
    case DocumentKind::GitCommit:
        return PlainProse::commitMessage(document);
    case DocumentKind::Markdown:
        return MarkdownProse::paragraphs(document);
    case DocumentKind::CStyleComments:
        return CommentProse::cStyle(document);
    case DocumentKind::HashComments:
        return CommentProse::hash(document);
    }
    return {};
}

} // namespace ProseExtraction
