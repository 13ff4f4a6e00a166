#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

#include "course/Bilingual.h"

// Everything one of the two languages needs besides the course. Immutable.

class LanguagePack {
public:
    enum class Intent { interrupt, progress, identity, practice, selfReview, rule, judge, greeting, help, joke, again };

    struct Match {
        QString caption;
        std::optional<Intent> intent;
    };

    static const LanguagePack& english();
    static const LanguagePack& vietnamese();
    // English first.
    static const QList<LanguagePack>& all();
    // The pack with this identifier ("en-US", "vi-VN"), compared exactly;
    // null for any other.
    static const LanguagePack* find(const QString& id);
    // English UI text to Vietnamese, the Vietnamese pack's translations.
    static const QHash<QString, QString>& vietnameseText();

    const QString& id() const { return id_; }
    const QString& name() const { return name_; }
    const QStringList& hints() const { return hints_; }
    const QStringList& examples() const { return examples_; }
    const QHash<QString, QString>& translations() const { return translations_; }
    // Which of the two packs this is; a copy answers as its original.
    bool isEnglish() const;
    bool isVietnamese() const;
    // Of a text written in both languages, the one this pack reads: the
    // Vietnamese for the Vietnamese pack, the English for every other.
    QString text(const QString& english, const QString& vietnamese) const;
    QString text(const Bilingual& both) const { return text(both.en, both.vi); }

    // The text in this language, or the English text itself when the pack has
    // no entry. Exact comparison.
    QString operator()(const QString& english) const;

    // Reduces a chat line to its caption and intent. A line that is no known
    // phrase is captioned "Input redacted", never shown as typed.
    Match match(const QString& line, bool partial = false) const;

private:
    using IntentTable = QList<std::pair<Intent, QStringList>>;

    LanguagePack(QString id, QString name, QStringList hints, QStringList examples,
                 QHash<QString, QString> translations, const IntentTable& intents);

    QString id_;
    QString name_;
    QStringList hints_;
    QStringList examples_;
    QHash<QString, QString> translations_;
    QHash<QString, Intent> phrases_;

    // Lets tests read the phrase table.
    friend struct LanguagePackPeer;
};
