/*
 * Looks for one misheard word in a dictated text and builds a reversible proposal to replace it.
 * make() cuts the text into words with Reading, collects the words that could be a mishearing, and
 * goes on only with a single candidate whose surrounding phrase one of the three ...Fires rules
 * accepts. It then stores the word's range, both spellings and a digest of the text before and
 * after the fix. valid() and replacement() work from that stored state, with undo choosing the
 * direction. Words and phrases are compared in lower case and composed form, so a new table entry
 * must be written that way.
 */
#include "partner/CafeWord.h"

#include "platform/Text.h"

#include <QCryptographicHash>
#include <QStringList>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

// An accented letter can be one code point or a base letter plus marks, and QString equality
// compares the units as they stand. Both sides of a comparison must therefore pass through here.
QString composed(const QString& text) {
    return text.normalized(QString::NormalizationForm_C);
}

QString lowerComposed(QStringView text) {
    return composed(text.toString().toLower());
}

QStringList composedAll(QStringList list) {
    for (QString& entry : list)
        entry = composed(entry);
    return list;
}

// Gives 0 for an empty view. A surrogate without its partner comes back as its own value instead
// of being joined with whatever follows.
char32_t firstCodePoint(QStringView s) {
    if (s.isEmpty())
        return 0;
    if (s[0].isHighSurrogate() && s.size() > 1 && s[1].isLowSurrogate())
        return QChar::surrogateToUcs4(s[0], s[1]);
    return s[0].unicode();
}

// User-perceived characters as [start, end) in UTF-16 units.
struct Span {
    qsizetype start = 0;
    qsizetype end = 0;
};

// The spans adjoin, each starting where the last one ended, so no unit of the text is skipped. A
// decomposed "á" (a plus a combining accent) gives one span of two units.
std::vector<Span> characters(const QString& text) {
    std::vector<Span> out;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    // The finder answers -1 once there is no further boundary, which ends the loop; empty text
    // yields no spans.
    for (qsizetype end = finder.toNextBoundary(); end > 0; start = end, end = finder.toNextBoundary())
        out.push_back({start, end});
    return out;
}

bool isWhitespace(QStringView character) {
    return QChar::isSpace(firstCodePoint(character));
}

// Works on the first user-perceived character, so a leading letter keeps its combining marks:
// "mái" gives "Mái", and "MÁI" gives "Mái" too.
QString capitalized(const QString& word) {
    const auto chars = characters(word);
    if (chars.empty())
        return word;
    return word.left(chars[0].end).toUpper() + word.mid(chars[0].end).toLower();
}

// The word to replace, its replacement and the text shown for the proposal. Both words must have
// the same length in UTF-16 units, composed and decomposed, because one range serves applying and
// undoing: "trại" and "chạy" each take 4 units composed and 5 decomposed.
struct Pair {
    QString from;
    QString to;
    QString label;
};

const Pair& machine() {
    static const Pair pair{composed("mái"), composed("máy"), composed("MÁI → MÁY")};
    return pair;
}

// Only "sau" is replaced; the "bản" in the label is context that make() and copyFires() check.
const Pair& copy() {
    static const Pair pair{"sau", "sao", composed("BẢN SAU → BẢN SAO")};
    return pair;
}

const Pair& trial() {
    static const Pair pair{composed("trại"), composed("chạy"), composed("TRẠI THỬ → CHẠY THỬ")};
    return pair;
}

// Count only when the word starts a sentence.
const QStringList& device() {
    // Matching begins at the candidate itself, so each phrase has to start with "mái"; one that
    // starts with another word could not match.
    static const QStringList phrases = composedAll({
        "mái đã cài",
        "mái chưa cài",
        "mái đang cài",
        "mái tính",
        "mái của quán đang chạy bản",
        "mái ở quán đang chạy bản",
        "mái của quán mất mạng",
        "mái ở quán mất mạng",
        "mái đang chạy bản",
        "mái chạy bản",
        "mái đã mất mạng",
        "mái đang mất mạng",
        "mái mất mạng",
    });
    return phrases;
}

// Count wherever the word stands.
const QStringList& deviceEvidence() {
    // Builds each subject with each ending: 4 verbs times 3 kinds of update plus 3 fixed endings
    // make 15, and 5 subjects bring that to 75 phrases.
    static const QStringList phrases = [] {
        const QStringList subjects = {"mái của khách", "mái của khách hàng", "mái ở quán", "mái của quán",
                                      "mái thứ hai"};
        QStringList endings;
        for (const char* received : {"đã nhận", "chưa nhận", "đã nhận được", "chưa nhận được"})
            for (const char* update : {"bản cập nhật", "bản sửa", "bản vá"})
                endings.append(QString::fromUtf8(received) + u' ' + QString::fromUtf8(update));
        endings << "vẫn báo lỗi"
                << "vẫn hiện số bánh"
                << "vẫn hiển thị số bánh";
        QStringList all;
        for (const QString& subject : subjects)
            for (const QString& ending : endings)
                all.append(subject + u' ' + ending);
        return composedAll(all);
    }();
    return phrases;
}

// In order: the first that matches is taken.
const QStringList& copyEvidence() {
    // Each phrase has "sau" as its third word, since copyFires() starts matching two words before
    // the candidate.
    static const QStringList phrases = composedAll({
        "một bản sau để đối chiếu với báo cáo gốc",
        "một bản sau để đối chiếu với tài liệu gốc",
        "một bản sau trên ổ cứng",
        "một bản sau lưu trên ổ cứng",
        "một bản sau để lưu trên ổ cứng",
    });
    return phrases;
}

const QStringList& quotes() {
    // Opening and closing marks are both listed, so a single unpaired one is enough. The plain
    // apostrophe counts as well.
    static const QStringList list = {
        QStringLiteral("\u0022"), QStringLiteral("\u0027"), QStringLiteral("\u2018"), QStringLiteral("\u2019"),
        QStringLiteral("\u201C"), QStringLiteral("\u201D"), QStringLiteral("\u201E"), QStringLiteral("\u00AB"),
        QStringLiteral("\u00BB"), QStringLiteral("\u2039"), QStringLiteral("\u203A"), QStringLiteral("\u300C"),
        QStringLiteral("\u300D"), QStringLiteral("\u300E"), QStringLiteral("\u300F"), QStringLiteral("\uFF02"),
        QStringLiteral("\uFF07"), QStringLiteral("\u0060"),
    };
    return list;
}

// "mái" is also the ordinary word for a roof, and these words point to that meaning. They are
// compared with single words, so an entry containing a space would not match.
const QStringList& roofWords() {
    static const QStringList list = composedAll({"lều", "ngói", "hiên", "lợp", "dột", "tôn"});
    return list;
}

// Searched with mentions(), so entries may have several words. They hold back only the "mái" rule.
const QStringList& buildingPhrases() {
    static const QStringList list =
        composedAll({"chống thấm", "sửa mái", "làm mái", "thay mái", "thi công", "thợ", "xây dựng"});
    return list;
}

const QStringList& sentenceEnds() {
    static const QStringList list = {".", "!", "?", QStringLiteral("\u2026")};
    return list;
}

// "trại" must be the third word of each phrase, because trialFires() starts matching two words
// before the candidate.
const QStringList& trialPhrases() {
    static const QStringList list = composedAll({"kết thúc trại thử", "bắt đầu trại thử"});
    return list;
}

// Words that, right after "thử", form a different compound, as in "thử nghiệm" or "thử thách".
const QStringList& trialExceptions() {
    static const QStringList list = composedAll({"nghiệm", "thách"});
    return list;
}

// Talk of versions suggests that "bản sau" really means the later version, so any of these stops
// the copy rule.
const QStringList& versionWords() {
    static const QStringList list =
        composedAll({"trước", "hơn", "phiên", "so với", "so sánh", "phát hành", "lần sửa", "cập nhật"});
    return list;
}

const QStringList& copyVerbs() {
    static const QStringList list = composedAll({"cần", "lưu", "tạo", "giữ", "giữ lại", "muốn có", "sao lưu", "chép"});
    return list;
}

// Wording inside a matched copyEvidence() phrase that settles the meaning alone. Only "một bản sau
// trên ổ cứng" has neither marker and needs further support.
const QStringList& copyMarkers() {
    static const QStringList list = composedAll({"để đối chiếu", "lưu trên"});
    return list;
}

// The heard answer cut into words, each with its place in the text.
class Reading {
public:
    struct Word {
        qsizetype first = 0;  // index of its first character
        qsizetype last = 0;   // index of its last character
        QString lower;        // lower case, composed
    };

    // Keeps a reference to the text, which must outlive the Reading.
    explicit Reading(const QString& text) : text_(text), chars_(characters(text)) {
        qsizetype start = -1;
        // Runs one step past the last character so that a word ending the text is closed too. "Mái
        // tính." gives words over characters 0 to 2 and 4 to 7.
        for (qsizetype c = 0; c <= qsizetype(chars_.size()); ++c) {
            const bool separator = c == qsizetype(chars_.size()) || separates(c);
            if (!separator && start < 0)
                start = c;
            else if (separator && start >= 0) {
                words_.push_back({start, c - 1, lowerComposed(span(start, c - 1))});
                start = -1;
            }
        }
        for (const Word& word : words_)
            lower_.append(word.lower);
    }

    bool hasQuote() const {
        return std::any_of(chars_.begin(), chars_.end(), [&](const Span& s) { return quotes().contains(at(s)); });
    }

    qsizetype count() const { return qsizetype(words_.size()); }
    const QStringList& lower() const { return lower_; }
    const QString& lower(qsizetype i) const { return words_[i].lower; }

    // The word as written, in UTF-16 units.
    Span place(qsizetype i) const { return {chars_[words_[i].first].start, chars_[words_[i].last].end}; }

    bool mentions(const QStringList& phrases) const {
        // The added spaces make phrases match whole words only. Punctuation is already gone here,
        // so unlike matches() this finds a phrase across a comma.
        const QString joined = u' ' + lower_.join(u' ') + u' ';
        return std::any_of(phrases.begin(), phrases.end(),
                           [&](const QString& p) { return joined.contains(u' ' + p + u' '); });
    }

    // The words from `start` on read exactly as the phrase, up to spacing;
    // anything else between them (a comma) defeats the match.
    bool matches(qsizetype start, const QString& phrase) const {
        // A phrase with n words has n - 1 single spaces: "mái đã cài" has 2, so 3 words are read.
        const qsizetype n = phrase.count(u' ') + 1;
        // Callers pass positions such as i - 2, which are negative near the start of the text.
        if (start < 0 || start + n - 1 >= count())
            return false;
        QStringList pieces;
        QString piece;
        // Goes through characters rather than words so that punctuation in between stays in the
        // pieces: "mái, tính" fails against "mái tính", while extra spaces vanish. Punctuation
        // after the last word lies outside the loop, so "mái tính." matches.
        for (qsizetype c = words_[start].first; c <= words_[start + n - 1].last; ++c) {
            const QStringView character = at(chars_[c]);
            if (isWhitespace(character)) {
                if (!piece.isEmpty())
                    pieces.append(std::exchange(piece, QString()));
            } else {
                piece += character;
            }
        }
        if (!piece.isEmpty())
            pieces.append(piece);
        return lowerComposed(pieces.join(u' ')) == phrase;
    }

    // Nothing but white space before the word, or the end of a sentence.
    bool startsSentence(qsizetype i) const {
        // The nearest character that is not white space decides: "Xong. Mái" starts a sentence,
        // "Xong, mái" does not. A line break is white space and ends no sentence by itself.
        for (qsizetype c = words_[i].first - 1; c >= 0; --c) {
            const QStringView character = at(chars_[c]);
            if (!isWhitespace(character))
                return sentenceEnds().contains(character.toString());
        }
        return true;
    }

private:
    QStringView at(const Span& s) const { return QStringView(text_).mid(s.start, s.end - s.start); }
    QStringView span(qsizetype first, qsizetype last) const {
        return QStringView(text_).mid(chars_[first].start, chars_[last].end - chars_[first].start);
    }

    // White space, or punctuation other than the underscore.
    bool separates(qsizetype c) const {
        // Symbols that are not punctuation stay inside a word, and the underscore keeps "a_b" as
        // one word.
        const QStringView character = at(chars_[c]);
        const char32_t first = firstCodePoint(character);
        return QChar::isSpace(first) || (QChar::isPunct(first) && first != u'_');
    }

    const QString& text_;
    std::vector<Span> chars_;
    std::vector<Word> words_;
    QStringList lower_;
};

bool hasLetter(const QString& word) {
    // Tests whole code points, since half of a surrogate pair is not a letter.
    const QList<uint> points = word.toUcs4();
    return std::any_of(points.begin(), points.end(), [](uint c) { return QChar::isLetter(char32_t(c)); });
}

// "r52", "v2": a release tag, so "bản sau" means a later version.
bool isReleaseTag(const QString& word) {
    const auto chars = characters(word);
    // The length test comes first so that word[0] exists. Only lower-case tags are recognised,
    // which fits the lowered words passed in.
    if (chars.size() < 2 || chars[0].end != 1 || (word[0] != u'r' && word[0] != u'v'))
        return false;
    return QChar::isNumber(firstCodePoint(QStringView(word).mid(chars[1].start, chars[1].end - chars[1].start)));
}

// Building talk anywhere in the text vetoes the fix. Otherwise a deviceEvidence() phrase suffices
// at any position, while the shorter device() phrases need the start of a sentence.
bool machineFires(const Reading& r, qsizetype i) {
    if (r.mentions(buildingPhrases()))
        return false;
    const auto matchesAny = [&](const QStringList& phrases) {
        return std::any_of(phrases.begin(), phrases.end(), [&](const QString& p) { return r.matches(i, p); });
    };
    return (r.startsSentence(i) && matchesAny(device())) || matchesAny(deviceEvidence());
}

bool trialFires(const Reading& r, qsizetype i) {
    if (!std::any_of(trialPhrases().begin(), trialPhrases().end(),
                     [&](const QString& p) { return r.matches(i - 2, p); }))
        return false;
    // The matched phrase ends at i + 1 with "thử", so i + 2 is the word after it. In "bắt đầu trại
    // thử nghiệm" i is 2 and word 4 is "nghiệm", so nothing fires.
    return !(i + 2 < r.count() && trialExceptions().contains(r.lower(i + 2)));
}

bool copyFires(const Reading& r, qsizetype i) {
    // A second "bản" would leave open which one is meant.
    if (r.lower().count(composed("bản")) != 1)
        return false;
    if (r.mentions(versionWords()))
        return false;
    if (std::any_of(r.lower().begin(), r.lower().end(), isReleaseTag))
        return false;
    const auto& evidence = copyEvidence();
    const auto p =
        std::find_if(evidence.begin(), evidence.end(), [&](const QString& e) { return r.matches(i - 2, e); });
    if (p == evidence.end())
        return false;
    // Index of "một", the first word of the matched phrase; it cannot be negative, as matches()
    // rejects that.
    const qsizetype before = i - 2;
    // True when the phrase is the whole answer apart from leading words without letters, such as a
    // list number. "2) một bản sau trên ổ cứng" has before = 1 and 1 + 5 + 1 = 7 words, which
    // equals the count.
    const bool whole = std::none_of(r.lower().begin(), r.lower().begin() + before, hasLetter) &&
                       r.count() == before + p->count(u' ') + 1;
    if (whole)
        return true;
    if (std::any_of(copyMarkers().begin(), copyMarkers().end(), [&](const QString& m) { return p->contains(m); }))
        return true;
    // Otherwise a verb must stand directly before "một". For "giữ lại" k is 2, so matching starts
    // at before - 2 and ends on "một".
    return std::any_of(copyVerbs().begin(), copyVerbs().end(), [&](const QString& verb) {
        const qsizetype k = verb.count(u' ') + 1;
        return r.matches(before - k, verb + composed(" một"));
    });
}

QByteArray sha256(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

}  // namespace

std::optional<CafeWord> CafeWord::make(const QString& heardText) {
    CafeWord word;
    word.id = QUuid::createUuid();
    word.undo = false;

    const Reading r(heardText);
    if (r.hasQuote())
        return std::nullopt;
    if (std::any_of(r.lower().begin(), r.lower().end(), [](const QString& w) { return roofWords().contains(w); }))
        return std::nullopt;

    // Trigger words are counted before their context is judged, so "mái" occurring twice gives no
    // proposal even if only one fits a rule.
    std::vector<qsizetype> candidates;
    for (qsizetype i = 0; i < r.count(); ++i) {
        const QString& w = r.lower(i);
        // "sau" alone is a common word for "after", so it counts only straight after "bản".
        if (w == machine().from || w == trial().from ||
            (w == copy().from && i > 0 && r.lower(i - 1) == composed("bản")))
            candidates.push_back(i);
    }
    if (candidates.size() != 1)
        return std::nullopt;
    const qsizetype i = candidates.front();

    const Pair* pair = nullptr;
    if (r.lower(i) == machine().from) {
        if (!machineFires(r, i))
            return std::nullopt;
        pair = &machine();
    } else if (r.lower(i) == trial().from) {
        if (!trialFires(r, i))
            return std::nullopt;
        pair = &trial();
    } else {
        if (!copyFires(r, i))
            return std::nullopt;
        pair = &copy();
    }
    word.label_ = pair->label;

    // Keep the case style and normalization form of the word as heard, so the
    // fix fits the same range; any other form gets no proposal.
    const Span place = r.place(i);
    const QString written = heardText.mid(place.start, place.end - place.start);
    // Handles all capitals, a leading capital and lower case. Any other mix, such as "mÁi", falls
    // through to lower case and is rejected by the byte comparison below.
    const auto styled = [&](const QString& w) {
        if (Text::equalCanonical(written, pair->from.toUpper()))
            return w.toUpper();
        if (Text::equalCanonical(written, capitalized(pair->from)))
            return capitalized(w);
        return w;
    };
    word.heard_ = styled(pair->from);
    word.fixed_ = styled(pair->to);
    // The composed spelling is tried first, then the decomposed one. heard_ must equal the written
    // bytes, because undo writes it back and the text then has to match original_ again.
    if (written.toUtf8() != word.heard_.toUtf8()) {
        word.heard_ = word.heard_.normalized(QString::NormalizationForm_D);
        word.fixed_ = word.fixed_.normalized(QString::NormalizationForm_D);
    }
    if (written.toUtf8() != word.heard_.toUtf8())
        return std::nullopt;

    word.range_ = {place.start, place.end - place.start};
    word.original_ = sha256(heardText.toUtf8());
    // Hashing the three parts in turn gives the same digest as hashing the corrected text in one
    // piece.
    QCryptographicHash corrected(QCryptographicHash::Sha256);
    corrected.addData(heardText.left(place.start).toUtf8());
    corrected.addData(word.fixed_.toUtf8());
    corrected.addData(heardText.mid(place.end).toUtf8());
    word.corrected_ = corrected.result();
    return word;
}

// Compares exact bytes, so even an added space makes the proposal invalid.
bool CafeWord::valid(const QString& text) const {
    return sha256(text.toUtf8()) == (undo ? corrected_ : original_);
}

// Flips undo before choosing, so the first call returns the fix and the second the heard word.
// Check valid() before calling: afterwards it expects the text with the returned word written in.
QString CafeWord::replacement() {
    id = QUuid::createUuid();
    undo = !undo;
    return undo ? fixed_ : heard_;
}
