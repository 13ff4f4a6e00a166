#pragma once

#include "persona/PelCoachText.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace PartnerFollowUp {

// One learner question read for the follow-up scorers: one plain question
// on a case's subject, normalised, or nothing. Vietnamese words carry no
// diacritics and write "đ" as "d"; English words keep inner apostrophes.
class Question {
public:
    static std::optional<Question> read(const QString& text, bool vi);

    // The words single-spaced, with one blank at each end.
    const QString& phrase() const { return phrase_.padded(); }
    const QStringList& words() const { return words_; }
    // The distinct words less the language's filler words.
    const QSet<QString>& content() const { return content_; }
    bool vi() const { return vi_; }

    // A "|"-separated list, each item matched as whole words.
    bool has(QStringView list) const { return phrase_.has(list); }

    // The text declines or withdraws the question, or reports someone else's.
    bool declinedOrReported() const;
    // The text carries a second request or question.
    bool hasExtraRequest(const QStringList& clauses) const;

    // The question uses only the vocabulary, or, with a strong sign of its
    // subject, at most a couple of unknown words in harmless places.
    bool within(const QSet<QString>& vocabulary, bool strong) const;
    // A receipt said to belong to another place.
    bool differentLocation() const;

    // The scorers, one per case and language.
    std::optional<int> report() const;       // basic-09, English
    std::optional<int> baoLoi() const;       // basic-09, Vietnamese
    std::optional<int> persistence() const;  // developer-08, English
    std::optional<int> luu() const;          // developer-08, Vietnamese
    std::optional<int> receipt() const;      // advanced-08, English
    std::optional<int> bienNhan() const;     // advanced-08, Vietnamese

    static const QString& enFillers();
    static const QString& viFillers();

private:
    Question(const QStringList& words, bool vi);

    PelText::Phrase phrase_;
    QStringList words_;
    QSet<QString> content_;
    bool vi_ = false;
};

// The words of whitespace-separated lists, as one set.
QSet<QString> vocabulary(std::initializer_list<QStringView> lists);

}  // namespace PartnerFollowUp
