#pragma once

#include <QByteArray>
#include <QString>
#include <QUuid>
#include <optional>

// One proposed fix of a misheard Vietnamese word in a dictated café answer
// ("mái" for "máy", "bản sau" for "bản sao", "trại thử" for "chạy thử"),
// with undo. The digests make sure a fix is only ever written into the very
// text it was proposed for.
class CafeWord {
public:
    // UTF-16 code units, as the text editors count.
    struct Range {
        qsizetype location = 0;
        qsizetype length = 0;
    };

    // Nothing unless the answer's context points to exactly one of the
    // mishearings and away from the real word.
    static std::optional<CafeWord> make(const QString& heardText);

    // Renewed by every replacement(): a press carrying an older id is stale.
    QUuid id;
    // True while the fix is applied.
    bool undo = false;

    const QString& label() const { return label_; }
    Range range() const { return range_; }

    // The text is exactly the one the next replacement() is meant for: the
    // heard text before the fix, the corrected text after it.
    bool valid(const QString& text) const;

    // Flips between applying and undoing; returns the word to write over
    // range().
    QString replacement();

private:
    CafeWord() = default;

    QString label_;
    Range range_;
    QString heard_;
    QString fixed_;
    QByteArray original_;
    QByteArray corrected_;
};
