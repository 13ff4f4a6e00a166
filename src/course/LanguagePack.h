#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

// One tutor reply of the lesson chat. The shown text is fixed once made; the
// citation and the way it is spoken may be changed by its holder.
class Reply {
    QString text_;

public:
    explicit Reply(QString text, std::optional<QString> source = std::nullopt, bool readAloud = true,
                   std::optional<QString> narration = std::nullopt);

    const QString& text() const { return text_; }

    std::optional<QString> source;
    bool readAloud = true;
    std::optional<QString> narration;

    // What the voice says and the caption shows: the narration when set (even
    // empty), else the text with its source appended.
    QString spoken() const;

    friend bool operator==(const Reply&, const Reply&) = default;
};

class LanguagePack;

// Rotation through the prepared replies of the seven reply intents.
class Presets {
public:
    enum class Intent { rule, selfReview, practice, judge, greeting, help, joke };
    using Bank = QMap<Intent, QList<Reply>>;

    // The English topic caption of an intent, also a key of the UI table.
    static QString toString(Intent intent);
    static std::optional<Intent> fromString(const QString& raw);

    // The two reply banks, built once.
    static const Bank& bank();
    static const Bank& vietnamese();

    // The intent's next reply from the pack's bank; advances that intent's
    // position, which is shared by both languages.
    Reply next(Intent intent);
    Reply next(Intent intent, const LanguagePack& language);

private:
    QMap<Intent, int> indices_;
};

// Everything one of the two languages needs besides the course. Immutable.
// A text written in both languages; the pack that reads it picks one.
struct Bilingual {
    QString en;
    QString vi;
    bool operator==(const Bilingual&) const = default;
};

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
    const Presets::Bank& bank() const { return bank_; }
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

    LanguagePack(QString id, QString name, QStringList hints, QStringList examples, Presets::Bank bank,
                 QHash<QString, QString> translations, const IntentTable& intents);

    QString id_;
    QString name_;
    QStringList hints_;
    QStringList examples_;
    Presets::Bank bank_;
    QHash<QString, QString> translations_;
    QHash<QString, Intent> phrases_;

    // Lets tests read the phrase table.
    friend struct LanguagePackPeer;
};
