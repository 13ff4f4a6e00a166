#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <optional>
#include <unordered_map>
#include <vector>

// How learners typed each course question, and texts that ask none: the
// words and word pairs of each counted at build time from the typed sets
// (tools/train_phrasings.cpp) and read from the program's image. It names
// the question a text most likely asks only when the counts leave no doubt
// and the text's words were typed for that question before; the search asks
// it last, after its own readings found nothing.
class Phrasings {
public:
    // A course question as lesson and index; lesson -1 for texts that ask none.
    struct Asked {
        int lesson = -1;
        int index = 0;
        // The question's English wording when counted, so that counts made
        // for another course answer nothing.
        QString question;
        friend bool operator==(const Asked& a, const Asked& b) { return a.lesson == b.lesson && a.index == b.index; }
    };

    static constexpr qsizetype maxDataBytes = 8 * 1024 * 1024;
    static constexpr int maxClasses = 256;

    // Counts one typed text; the trainer's side.
    void add(const QString& text, Asked asked);
    // The counts as lines of text, which fromData reads back.
    QByteArray toData() const;

    // Nothing for bytes in any other shape.
    static std::optional<Phrasings> fromData(QByteArrayView data);
    // The counts in the program's image, read once; nothing where they are
    // not linked in.
    static const std::optional<Phrasings>& embedded();
    // The bytes embedded() reads; empty where they are not linked in.
    static QByteArrayView embeddedData();

    // The course question the text asks, when that question takes at least
    // `minShare` of the likelihood and every word of the text was typed for
    // it before, a word with marks not only with other marks (in a text of
    // `storyWords` or more, all but a quarter of them).
    std::optional<Asked> likeliest(const QString& text) const;

    // Whether learners typed the folded word mostly for `asked`: in at least
    // a few of its texts, and in few texts of any other question or of none.
    bool typedMostlyFor(const QString& word, const Asked& asked) const;

    // The words of a text that carry marks, lower case and composed, read
    // through invisible format characters as the folded words are.
    static QStringList markedWords(const QString& text);

    static constexpr double minShare = 0.99999;
    static constexpr qsizetype storyWords = 12;

private:
    struct Count {
        quint16 cls;
        quint32 n;
    };
    struct Class {
        Asked asked;
        quint64 texts = 0;
        quint64 features = 0;
    };

    static QStringList features(const QStringList& words);
    // The class of `asked`, added if new; -1 when new and there is no room.
    qsizetype classOf(Asked asked);
    void count(const QString& feature, qsizetype cls);
    quint32 countIn(const QString& feature, qsizetype cls) const;

    std::vector<Class> classes_;
    std::unordered_map<quint64, std::vector<Count>> counts_;
    // Distinct scored features (words and word pairs), for smoothing.
    quint64 scored_ = 0;
    // The trainer keeps the feature texts for toData.
    std::unordered_map<quint64, QString> names_;
};
