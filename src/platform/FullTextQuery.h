#pragma once

#include <QString>
#include <QStringList>

// Turns words a user typed into an SQLite full-text (FTS5) query that finds the elements holding
// every word. Each word becomes a quoted string (quotes inside it doubled), so no character a user
// types (quotes, stars, colons, minus signs, parentheses, NEAR, AND, OR, NOT) is ever read as
// query syntax; the last word also matches the start of a longer word, so that a word being typed
// already finds. Empty for no words.
namespace FullTextQuery {
QString matchExpression(const QStringList &words);
} // namespace FullTextQuery
