#pragma once

#include <QStringList>
#include <algorithm>
#include <vector>

// Substitutions, insertions and deletions that turn one word list into the
// other: the word errors of a recognized sentence against what was said.
inline int editDistance(const QStringList& a, const QStringList& b) {
    std::vector<int> row(static_cast<size_t>(b.size()) + 1);
    for (size_t j = 0; j < row.size(); ++j)
        row[j] = static_cast<int>(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = static_cast<int>(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int up = row[static_cast<size_t>(j)];
            row[static_cast<size_t>(j)] =
                std::min({up + 1, row[static_cast<size_t>(j) - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = up;
        }
    }
    return row.back();
}
