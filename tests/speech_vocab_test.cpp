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
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace {

// The n-grams of each order, as lower-case words joined by single spaces.
QList<QSet<QString>> ngrams(const QString& path) {
    QList<QSet<QString>> orders(4);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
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
        if (fields.size() >= order + 1)
            orders[order].insert(fields.mid(1, order).join(QLatin1Char(' ')));
    }
    return orders;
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
