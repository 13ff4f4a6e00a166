/*
 * Turns a learner's free text into one of the actions offered in the current scene, or into
 * nothing when it is not recognised. match() is the way in: it checks scene and language,
 * normalises the text and looks for a self-correction such as "no wait". It then passes one
 * phrase, or the two around the correction, to choice(), which compares them whole with the labels
 * and the phrase table. Nothing is kept between calls except constant tables.
 */
#include "shift/ShiftAnswer.h"

#include "course/LanguagePack.h"

using Action = DinnerShift::Action;
using Scene = DinnerShift::Scene;

namespace {

// Runs of whitespace count as one break, so joining the result with single spaces gives the form
// that the phrase table uses.
QStringList words(const QString& text) {
    QStringList out;
    QString word;
    for (QChar c : text) {
        if (c.isSpace()) {
            if (!word.isEmpty())
                out << word;
            word.clear();
        } else {
            word += c;
        }
    }
    // The last word has no space after it to push it out, so it is added here.
    if (!word.isEmpty())
        out << word;
    return out;
}

// The word itself, or the word followed by exactly one of the given marks.
bool isCueWord(const QString& word, const QString& cue, const QString& marks) {
    if (word == cue)
        return true;
    // For the cue "no" with the mark ",", this accepts "no," but not "now" or "no,,".
    return word.size() == cue.size() + 1 && word.startsWith(cue) && marks.contains(word.back());
}

QString dropOne(QString text, const QString& marks) {
    if (!text.isEmpty() && marks.contains(text.back()))
        text.chop(1);
    return text;
}

}  // namespace

// Phrases are compared whole with normalised input, so new ones must be in lower case, with
// straight apostrophes, single spaces and composed accents. An action without an entry here is
// skipped by choice(), its label included.
const QHash<Action, ShiftAnswer::Phrases>& ShiftAnswer::variants() {
    static const QHash<Action, Phrases> table{
        {Action::check,
         {{QStringLiteral("check the receipt"), QStringLiteral("check receipt log"), QStringLiteral("check receipt"),
           QStringLiteral("i'll check the receipt log"), QStringLiteral("i'll check the receipt")},
          {QStringLiteral("kiểm tra hóa đơn"), QStringLiteral("kiểm tra sổ hóa đơn"),
           QStringLiteral("tôi sẽ kiểm tra hóa đơn"), QStringLiteral("tôi muốn kiểm tra hóa đơn"),
           QStringLiteral("kiểm tra lại hóa đơn")}}},
        {Action::ask,
         {{QStringLiteral("ask the shift lead"), QStringLiteral("ask the lead"),
           QStringLiteral("i'll ask the shift lead")},
          {QStringLiteral("hỏi trưởng ca"), QStringLiteral("tôi sẽ hỏi trưởng ca"),
           QStringLiteral("nhờ trưởng ca xem xét"), QStringLiteral("tôi muốn hỏi ý kiến của quản lý"),
           QStringLiteral("hỏi ý kiến quản lý"), QStringLiteral("tôi sẽ hỏi quản lý"),
           QStringLiteral("tôi sẽ nhờ quản lý kiểm tra")}}},
        {Action::retry,
         {{QStringLiteral("retry the payment"), QStringLiteral("i'll retry the payment"),
           QStringLiteral("try the payment again")},
          {QStringLiteral("thanh toán lại"), QStringLiteral("tôi sẽ thử thanh toán lại"),
           QStringLiteral("thử thanh toán thêm một lần nữa"), QStringLiteral("thử thanh toán thêm 1 lần nữa"),
           QStringLiteral("tôi muốn thử thanh toán lại"), QStringLiteral("tôi sẽ thanh toán lại"),
           QStringLiteral("cho khách thanh toán lại")}}},
        {Action::close,
         {{QStringLiteral("hand over the order"), QStringLiteral("i'll hand over the order"),
           QStringLiteral("give the guest their order")},
          {QStringLiteral("giao món"), QStringLiteral("tôi sẽ giao món"), QStringLiteral("tôi sẽ giao món cho khách"),
           QStringLiteral("giao món ăn cho khách"), QStringLiteral("đưa món ăn cho khách"),
           QStringLiteral("tôi sẽ đưa món ăn cho khách"), QStringLiteral("tôi sẽ đưa thức ăn cho khách")}}},
    };
    return table;
}

bool ShiftAnswer::available(Scene scene) {
    switch (scene) {
        case Scene::first:
        case Scene::checked:
        case Scene::signed_:
        case Scene::second:
        case Scene::receipt: return true;
        default: return false;
    }
}

// Expects a phrase already normalised by match(). Only actions offered in the scene are tried, so
// a known phrase for another action gives nothing.
std::optional<Action> ShiftAnswer::choice(QString phrase, bool vi, Scene scene) {
    // The older tone placement of a final "hóa đơn".
    static const QString older = QStringLiteral(" hoá đơn");
    if (vi && phrase.endsWith(older))
        phrase = phrase.chopped(older.size()) + QStringLiteral(" hóa đơn");
    for (Action action : DinnerShift::options(scene)) {
        const auto entry = variants().constFind(action);
        if (entry == variants().constEnd())
            continue;
        const Bilingual& label = DinnerShift::label(action);
        // The label is display text with capitals, so it is lowered here to compare with the
        // phrase.
        if ((vi ? label.vi : label.en).toLower() == phrase)
            return action;
        if ((vi ? entry->vi : entry->en).contains(phrase))
            return action;
    }
    return std::nullopt;
}

std::optional<Action> ShiftAnswer::match(const QString& text, const LanguagePack& language, Scene scene) {
    if (!available(scene))
        return std::nullopt;
    bool vi = false;
    if (language.isVietnamese())
        vi = true;
    else if (!language.isEnglish())
        return std::nullopt;

    const QString normal =
        text.normalized(QString::NormalizationForm_C).toLower().replace(QChar(0x2019), QLatin1Char('\'')).trimmed();
    const QStringList all = words(normal);

    const QString cueFirst = vi ? QStringLiteral("à") : QStringLiteral("no");
    const QString cueSecond = vi ? QStringLiteral("nhầm") : QStringLiteral("wait");
    qsizetype cue = -1;
    // The first cue word settles the position; later ones are not tried.
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (isCueWord(all[i], cueFirst, QStringLiteral(","))) {
            cue = i;
            break;
        }
    }

    if (cue < 0) {
        static const QString trailing = QStringLiteral(".!…。,，");
        // A plain answer may end in any run of these marks: "Ask the lead..." becomes "ask the
        // lead".
        QString stripped = normal;
        while (!stripped.isEmpty() && trailing.contains(stripped.back()))
            stripped.chop(1);
        return choice(words(stripped).join(QLatin1Char(' ')), vi, scene);
    }

    // A self-correction: something, the cue, then the answer meant.
    if (cue < 1 || cue + 2 >= all.size())
        return std::nullopt;
    if (!isCueWord(all[cue + 1], cueSecond, QStringLiteral(",.")))
        return std::nullopt;
    // "Retry the payment, no wait, ask the lead." has its cue at word 3, which leaves "retry the
    // payment" before and "ask the lead" after, each less one mark.
    const QString before = dropOne(all.mid(0, cue).join(QLatin1Char(' ')), QStringLiteral(",."));
    const QString after = dropOne(all.mid(cue + 2).join(QLatin1Char(' ')), QStringLiteral("."));
    const std::optional<Action> first = choice(before, vi, scene);
    const std::optional<Action> second = choice(after, vi, scene);
    // Both halves must be recognised and must differ, otherwise it is no correction.
    if (!first || !second || *first == *second)
        return std::nullopt;
    // A correction may end in check, ask or close; a change of mind to retry gives nothing, though
    // retry can be matched as a plain answer.
    if (*second != Action::check && *second != Action::ask && *second != Action::close)
        return std::nullopt;
    return second;
}
