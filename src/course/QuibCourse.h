#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The bilingual course of eight lessons, read once from the program's image.
// All or nothing: any fault in any lesson leaves the course absent.
class QuibCourse {
public:
    struct FAQ {
        QString question;
        QString answer;
    };

    // One language half of a lesson. Prefixes ("Try it. ", ...) stay part of
    // the texts.
    struct Localized {
        QString title;
        QString overview;
        QString task;
        QString proof;
        QString source;
        QList<FAQ> faqs;

        // Fails unless the title is non-empty, there are exactly ten
        // paragraphs and the prefix and question tests hold.
        static std::optional<Localized> make(const QString& title, const QStringList& paragraphs, bool vi);
    };

    struct Lesson {
        Localized en;
        Localized vi;

        const Localized& copy(bool vietnamese) const { return vietnamese ? vi : en; }
    };

    // A matched or suggested question, in the language asked for.
    struct Hit {
        int lesson = 0;
        int index = 0;
        QString question;
        QString answer;
        QString source;
    };

    static constexpr qsizetype maxSectionBytes = 524288;
    static constexpr qsizetype maxLessonBytes = 49152;
    static constexpr qsizetype lessonCount = 8;

    QList<Lesson> lessons;

    // The course in the program's own image, computed once per process.
    static const std::optional<QuibCourse>& embedded();

    // The section bytes: a JSON array of the lesson markdown texts.
    static std::optional<QuibCourse> fromData(const QByteArray& data);

    // Exactly eight lesson markdown texts.
    static std::optional<QuibCourse> fromMarkdown(const QStringList& markdown);

    // Longer questions are refused by both matchers.
    static constexpr qsizetype maxQuestionBytes = 512;

    // The lesson FAQ that clearly answers the question, compared with both
    // languages' wording; question, answer and source are in the language
    // asked for. Contractions and invisible format characters are read
    // through. When that finds no clear match, a contraction typed without
    // its apostrophe, a possessive, a plural and another form or the British
    // spelling of the course's own words are read as those words, and then
    // the learner's everyday words (data/course/words.tsv, words of no
    // weight, a negated yes/no question, a slip of typing), unless a near
    // question is there to suggest in either face. A typed text none of that
    // finds is last compared with how learners typed each question before
    // (`Phrasings`); a heard one is not, as a recognizer's words are no
    // learner's typing. The same text finds the same question in either face.
    enum class Said { typed, heard };
    std::optional<Hit> search(const QString& question, bool vi, Said said = Said::typed) const;

    // One near question, offered when search finds nothing: exactly one FAQ
    // question of the language asked for must be a single word away, else
    // one of the other language, else one whose every keyword the question
    // has, with a single word more.
    std::optional<Hit> suggestion(const QString& question, bool vi) const;
};
