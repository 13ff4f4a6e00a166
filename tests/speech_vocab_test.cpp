// The dictation language model the build writes (tutor.arpa) knows what a
// learner says in partner practice: each text's opening words are one of its
// n-grams, so the recognizer can put them together as words. The dictation
// dictionary (dictation.dict) can say every word of that model.
#include "partner/PartnerPractice.h"
#include "persona/PartnerFollowUp.h"
#include "persona/PelCafe.h"
#include "persona/PelFollowUp.h"
#include "platform/PocketSphinx.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace {

// A model's n-grams, as lower-case words joined by single spaces, with
// their log10 probabilities and back-off weights.
struct Arpa {
    QList<QSet<QString>> orders;  // the n-grams of each order
    QHash<QString, double> logP;
    QHash<QString, double> backoff;

    // log10 P(word | history) as a decoder reads it: the longest n-gram the
    // model holds, with the back-off weights of the histories it skipped.
    double score(QStringList history, const QString& word) const {
        double weights = 0;
        for (;;) {
            const QString gram = (history + QStringList{word}).join(QLatin1Char(' '));
            if (logP.contains(gram) || history.isEmpty())
                return weights + logP.value(gram, -99.0);
            weights += backoff.value(history.join(QLatin1Char(' ')), 0.0);
            history.removeFirst();
        }
    }
};

Arpa arpa(const QString& path) {
    Arpa model;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return model;
    model.orders.resize(4);
    int order = 0;
    static const QRegularExpression section(QStringLiteral("^\\\\([1-3])-grams:$"));
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (const QRegularExpressionMatch m = section.match(line); m.hasMatch()) {
            order = m.captured(1).toInt();
            continue;
        }
        if (order == 0 || line.isEmpty() || line.startsWith(QLatin1Char('\\')))
            continue;
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.size() < order + 1)
            continue;
        const QString gram = fields.mid(1, order).join(QLatin1Char(' '));
        model.orders[order].insert(gram);
        model.logP.insert(gram, fields[0].toDouble());
        if (fields.size() > order + 1)
            model.backoff.insert(gram, fields[order + 1].toDouble());
    }
    return model;
}

QList<QSet<QString>> ngrams(const QString& path) {
    return arpa(path).orders;
}

// The first three words of a text's first sentence, in lower case; none
// when a number or another sign comes among them.
QString opening(const QString& text) {
    QString plain = text;
    plain.replace(QChar(0x2019), QLatin1Char('\''));
    const QString sentence = plain.section(QRegularExpression(QStringLiteral("[.?!:;,]")), 0, 0);
    const QStringList words = sentence.split(QLatin1Char(' '), Qt::SkipEmptyParts).mid(0, 3);
    static const QRegularExpression word(QStringLiteral("^[A-Za-z]+(?:'[A-Za-z]+)*$"));
    for (const QString& w : words) {
        if (!word.match(w).hasMatch())
            return {};
    }
    return words.join(QLatin1Char(' ')).toLower();
}

// The lines of a dictionary file, and the words they give pronunciations of.
struct Dictionary {
    QStringList lines;
    QSet<QString> words;
};

Dictionary dictionary(const QString& path) {
    Dictionary read;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return read;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty())
            continue;
        read.lines << line;
        read.words.insert(line.section(QLatin1Char(' '), 0, 0).section(QLatin1Char('('), 0, 0));
    }
    return read;
}

}  // namespace

TEST(SpeechVocab, DictationDictionarySaysEveryWordOfTheTutorsModel) {
    const QString speech = QStringLiteral(PELLAX_MACOS_DIR "/../Resources/speech/");
    const QList<QSet<QString>> model = ngrams(speech + QStringLiteral("tutor.arpa"));
    ASSERT_EQ(model.size(), 4) << "no language model in the bundle";
    const Dictionary dictation = dictionary(speech + QStringLiteral("dictation.dict"));
    const Dictionary own = dictionary(speech + QStringLiteral("tutor.dict"));
    const Dictionary general = dictionary(PocketSphinx::modelFolder() + QStringLiteral("/cmudict-en-us.dict"));
    ASSERT_FALSE(dictation.lines.isEmpty()) << "no dictation dictionary in the bundle";
    ASSERT_FALSE(general.lines.isEmpty()) << "pocketsphinx-en-us is not installed";

    for (const QString& word : model[1]) {
        if (word == QStringLiteral("<s>") || word == QStringLiteral("</s>"))
            continue;
        EXPECT_TRUE(dictation.words.contains(word) || own.words.contains(word)) << word.toStdString();
    }
    // The general dictionary's entries as they are, and not all of them.
    const QSet<QString> generalLines(general.lines.begin(), general.lines.end());
    for (const QString& line : dictation.lines)
        EXPECT_TRUE(generalLines.contains(line)) << line.toStdString();
    EXPECT_LT(dictation.lines.size(), general.lines.size());
}

TEST(SpeechVocab, PartnerPracticeTextsAreInTheDictationModel) {
    const QList<QSet<QString>> model = ngrams(QStringLiteral(PELLAX_MACOS_DIR "/../Resources/speech/tutor.arpa"));
    ASSERT_EQ(model.size(), 4) << "no language model in the bundle";

    const std::optional<PartnerPractice>& book = PartnerPractice::embedded();
    ASSERT_TRUE(book.has_value());
    struct Source {
        const char* name;
        QStringList texts;
    };
    Source cases{"case prompts", {}};
    PartnerPractice cursor = *book;
    for (const PartnerPractice::Level level : PartnerPractice::allLevels) {
        cursor.select(level);
        const PartnerPractice::Case& first = cursor.questions().first();
        cases.texts << first.en.q << first.en.answer << first.en.next;
    }
    Source debrief{"debrief questions", {}};
    for (int scene = 0; scene < 3; ++scene)
        debrief.texts << PelFollowUp::pair(false, scene, 0, false)->question
                      << PelFollowUp::pair(false, scene, 2, true)->question;
    Source followUps{"prepared follow-ups", {}};
    for (const char* id : {"basic-09", "developer-08", "advanced-08"})
        followUps.texts << PartnerFollowUp::reply(0, QString::fromLatin1(id), false)->question;
    Source cafe{"café replies", {}};
    for (const PartnerPractice::Level level : PartnerPractice::allLevels)
        cafe.texts << PelCafe(level, false).options();
    const Source requests{"coach requests", {"Give me an example", "Say it simply", "What could go wrong"}};

    for (const Source& source : {cases, debrief, followUps, cafe, requests}) {
        SCOPED_TRACE(source.name);
        int checked = 0;
        for (const QString& text : source.texts) {
            const QString words = opening(text);
            if (words.isEmpty())
                continue;
            ++checked;
            const int order = int(words.count(QLatin1Char(' '))) + 1;
            EXPECT_TRUE(model[order].contains(words))
                << '"' << words.toStdString() << "\" of \"" << text.toStdString() << '"';
        }
        EXPECT_GT(checked, 0) << "no text of this kind could be checked";
    }
}

// A case answer that opens with "No." goes on: the model learns the words
// after the full stop from the same text, so a dictated "No. The partner's
// push…" is not heard as "Now the partner's push…", and "no" alone does not
// look like a whole answer.
TEST(SpeechVocab, AnAnswersNoRunsOnPastItsFullStop) {
    const Arpa scores = arpa(QStringLiteral(PELLAX_MACOS_DIR "/../Resources/speech/tutor.arpa"));
    const QList<QSet<QString>>& model = scores.orders;
    ASSERT_EQ(model.size(), 4) << "no language model in the bundle";

    const std::optional<PartnerPractice>& book = PartnerPractice::embedded();
    ASSERT_TRUE(book.has_value());
    static const QRegularExpression no(QStringLiteral("^No\\. ([A-Za-z]+(?:'[A-Za-z]+)*) ([A-Za-z]+(?:'[A-Za-z]+)*)"));
    static const QRegularExpression last(QStringLiteral("([A-Za-z]+)\\W*$"));
    int checked = 0;
    for (const PartnerPractice::Workshop& workshop : book->workshops()) {
        for (const PartnerPractice::Case& c : workshop.questions) {
            QString answer = c.en.answer;
            answer.replace(QChar(0x2019), QLatin1Char('\''));
            const QRegularExpressionMatch opening = no.match(answer);
            if (!opening.hasMatch())
                continue;
            ++checked;
            SCOPED_TRACE(answer.toStdString());
            const QString next = opening.captured(1).toLower();
            const QString after = opening.captured(2).toLower();
            EXPECT_TRUE(model[3].contains(QStringLiteral("no %1 %2").arg(next, after)));
            const QStringList start = {QStringLiteral("<s>"), QStringLiteral("no")};
            EXPECT_GT(scores.score(start, next), scores.score(start, QStringLiteral("</s>")));
            // The answer ends where its text ends, not at its first full stop.
            const QString end = last.match(answer).captured(1).toLower();
            EXPECT_TRUE(model[2].contains(end + QStringLiteral(" </s>"))) << end.toStdString();
        }
    }
    EXPECT_GT(checked, 0) << "no case answer opens with \"No.\"";
}
