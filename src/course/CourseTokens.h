#pragma once

#include <QString>
#include <QStringList>

// The words the course search reads a text as: lower case, accents and tone
// marks folded away, contractions read as their two words.
QStringList courseTokens(const QString& text);
