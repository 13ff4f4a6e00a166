#pragma once

#include <QString>

// Unicode measures the rest of the program shares.
namespace Text {

// User-perceived characters (extended grapheme clusters).
qsizetype graphemeCount(const QString& text);

// The last user-perceived character; empty for an empty text.
QString lastGrapheme(const QString& text);

// Prefix and equality tests that treat canonically equivalent texts alike.
bool startsWithCanonical(const QString& text, const QString& prefix);
bool equalCanonical(const QString& a, const QString& b);

// Spaces (Unicode space separators) and tabs only, or empty.
bool isBlank(const QString& text);

// White space of any kind (QChar::isSpace: line breaks too), or empty.
bool isWhiteSpace(const QString& text);

// Trims Unicode space separators and tabs from both ends.
QString trimSpaces(const QString& text);

}  // namespace Text
