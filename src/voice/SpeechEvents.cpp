/*
 * Turns the progress of one utterance at a time into caption, cue and state reports. prepare()
 * makes an utterance current, start() opens it for word(), and finish() or reset() closes it. The
 * current utterance, its started flag and the last word location together decide which reports
 * pass.
 */
#include "voice/SpeechEvents.h"

#include <QStringList>
#include <QTextBoundaryFinder>

namespace {

QStringList splitAtWhitespace(const QString& text) {
    QStringList pieces;
    qsizetype start = -1;
    // Runs one step past the last character and treats that as a space, which flushes a final
    // word. Runs of whitespace give no empty pieces.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool space = i == text.size() || text.at(i).isSpace();
        if (space) {
            if (start >= 0)
                pieces.push_back(text.mid(start, i - start));
            start = -1;
        } else if (start < 0) {
            start = i;
        }
    }
    return pieces;
}

// Boundaries of the user-perceived characters of a text.
QList<qsizetype> graphemeBounds(const QString& text) {
    // Empty text leaves the single bound 0, so bounds.size() - 1 is the number of characters in
    // every case.
    QList<qsizetype> bounds{0};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    while (finder.toNextBoundary() > 0)
        bounds.push_back(finder.position());
    if (bounds.back() != text.size())
        bounds.push_back(text.size());
    return bounds;
}

bool isPunctuation(const QString& text, qsizetype from) {
    char32_t point = text.at(from).unicode();
    if (text.at(from).isHighSurrogate() && from + 1 < text.size() && text.at(from + 1).isLowSurrogate())
        point = QChar::surrogateToUcs4(text.at(from), text.at(from + 1));
    return QChar::isPunct(point);
}

// Strips punctuation characters from both ends.
QString trimPunctuation(const QString& word) {
    const QList<qsizetype> bounds = graphemeBounds(word);
    qsizetype first = 0;
    qsizetype last = bounds.size() - 1;
    // Stops at `last`, so a word of nothing but punctuation becomes empty; "(don't)," becomes
    // "don't".
    while (first < last && isPunctuation(word, bounds[first]))
        ++first;
    while (last > first && isPunctuation(word, bounds[last - 1]))
        --last;
    return word.mid(bounds[first], bounds[last] - bounds[first]);
}

bool splitsSurrogatePair(const QString& text, qint64 offset) {
    return offset > 0 && offset < text.size() && text.at(offset).isLowSurrogate() &&
           text.at(offset - 1).isHighSurrogate();
}

// A callback set to nothing does nothing.
template <typename Callback, typename Value>
void raise(const Callback& callback, const Value& value) {
    if (callback)
        callback(value);
}

}  // namespace

void SpeechEvents::prepare(const SpeechUtterancePtr& utterance) {
    // Closes the previous utterance first, so its final reports arrive before preparing turns
    // true.
    reset();
    current_ = utterance;
    raise(preparing, true);
}

void SpeechEvents::start(const SpeechUtterancePtr& utterance) {
    if (!isCurrent(utterance) || started_)
        return;
    started_ = true;
    raise(preparing, false);
    raise(activity, true);
}

void SpeechEvents::word(const SpeechUtterancePtr& utterance, TextRange range) {
    // The initial -1 lets location 0 through and drops negative ones; a repeated location is
    // dropped too.
    if (!isCurrent(utterance) || !started_ || lastLocation_ >= range.location || range.length <= 0)
        return;
    const QString& text = utterance->text();
    const qint64 units = text.size();
    // The remaining length is only computed once the location is inside.
    if (range.location >= units || units - range.location < range.length)
        return;
    const qint64 end = range.location + range.length;
    if (splitsSurrogatePair(text, range.location) || splitsSurrogatePair(text, end))
        return;
    lastLocation_ = range.location;

    const QStringList pieces = splitAtWhitespace(text.mid(range.location, range.length));
    raise(cue, pieces.isEmpty() ? QString() : trimPunctuation(pieces.front()));

    const QString spoken = text.left(end);
    const QList<qsizetype> bounds = graphemeBounds(spoken);
    // With 100 characters spoken, bounds has 101 entries, keep is 60 and the tail starts at
    // bounds[40]. That may fall inside a word; the broken piece stays only if the tail has seven
    // words or fewer.
    const qsizetype keep = std::min<qsizetype>(captionCharacters, bounds.size() - 1);
    const QStringList words = splitAtWhitespace(spoken.mid(bounds[bounds.size() - 1 - keep]));
    raise(caption, words.mid(std::max<qsizetype>(0, words.size() - captionWords)).join(QLatin1Char(' ')));
}

void SpeechEvents::finish(const SpeechUtterancePtr& utterance) {
    if (isCurrent(utterance))
        reset();
}

void SpeechEvents::reset() {
    if (!current_)
        return;
    // The state is cleared before the callbacks run, so a nested reset() from one of them does
    // nothing.
    current_.reset();
    const bool wasStarted = started_;
    started_ = false;
    lastLocation_ = -1;
    // start() has already sent preparing(false) for a started utterance.
    if (!wasStarted)
        raise(preparing, false);
    raise(cue, QString());
    raise(caption, QString());
    raise(activity, false);
}

std::optional<QString> SpeechEvents::activeVoiceID() const {
    if (!started_ || !current_ || !current_->voice)
        return std::nullopt;
    return current_->voice->identifier;
}
