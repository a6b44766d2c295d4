#pragma once

#include <QString>
#include <QStringList>

// Turns words a user typed into an SQLite full-text (FTS5) query that finds the elements holding
// every word. A typed word is split where the index splits text (at anything but letters, digits
// and marks, so "don't" is "don" and "t"), and each piece becomes a quoted string (quotes inside
// doubled), so no character a user types (quotes, stars, colons, minus signs, parentheses, NEAR,
// AND, OR, NOT) is ever read as query syntax, and every string is one word of the index, which
// keeps no word positions to match a phrase with. The last piece also matches the start of a
// longer word, so that a word being typed already finds. Empty when nothing typed is a word.
namespace FullTextQuery {
QString matchExpression(const QStringList &words);
} // namespace FullTextQuery
