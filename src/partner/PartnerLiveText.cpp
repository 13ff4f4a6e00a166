// Live text: a short provisional transcript shown while the learner speaks.
// It is never written into the field; only the turn's final text is.
#include "partner/PartnerDictation.h"

#include "course/LanguagePack.h"

#include <QTextBoundaryFinder>

namespace {

constexpr qsizetype tailBytes = 320;
constexpr int tailCharacters = 80;

// The UTF-8 length of the code point that ends at `end` (exclusive) and the
// number of UTF-16 units it takes.
std::pair<int, int> lastCodePoint(const QString& text, qsizetype end) {
    const char16_t unit = text.at(end - 1).unicode();
    if (QChar::isLowSurrogate(unit) && end >= 2 && QChar::isHighSurrogate(text.at(end - 2).unicode()))
        return {4, 2};
    if (unit < 0x80)
        return {1, 1};
    if (unit < 0x800)
        return {2, 1};
    // Lone surrogates are written as U+FFFD, three bytes like every other
    // unit of the basic plane.
    return {3, 1};
}

bool blank(char32_t c) {
    switch (QChar::category(c)) {
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
        case QChar::Other_Control:
        case QChar::Other_Format: return true;
        default: return QChar::isSpace(c);
    }
}

}  // namespace

QString PartnerDictation::previewTail(const QString& text) {
    // Only the end of the transcript is encoded, however long it grows.
    qsizetype start = text.size();
    qsizetype bytes = 0;
    while (start > 0 && bytes < tailBytes) {
        const auto [length, units] = lastCodePoint(text, start);
        bytes += length;
        start -= units;
    }
    // Qt's encoder writes a lone surrogate as '?'; it reads U+FFFD here.
    QString slice = text.mid(start);
    for (qsizetype i = 0; i < slice.size(); ++i) {
        const QChar unit = slice.at(i);
        if (unit.isHighSurrogate() && i + 1 < slice.size() && slice.at(i + 1).isLowSurrogate())
            ++i;
        else if (unit.isSurrogate())
            slice[i] = QChar::ReplacementCharacter;
    }
    QByteArray tail = slice.toUtf8();
    if (tail.size() > tailBytes)
        tail = tail.right(tailBytes);
    qsizetype skip = 0;
    while (skip < tail.size() && (static_cast<unsigned char>(tail.at(skip)) & 0xC0) == 0x80)
        ++skip;
    const QString decoded = QString::fromUtf8(tail.constData() + skip, tail.size() - skip);

    // Line and paragraph separators, controls and format characters count
    // as spaces; every run of them becomes one space, none at either end.
    QString line;
    line.reserve(decoded.size());
    bool gap = false;
    for (const char32_t c : decoded.toUcs4()) {
        if (blank(c)) {
            gap = !line.isEmpty();
            continue;
        }
        if (gap)
            line.append(QLatin1Char(' '));
        gap = false;
        line.append(QString::fromUcs4(&c, 1));
    }

    // Clusters are counted from the start, and counted again after a cut:
    // in unusual sequences a cut can change where the first cluster ends,
    // and walking back from the end finds other boundaries again.
    QString shown = line;
    for (;;) {
        QList<qsizetype> starts;
        QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, shown);
        for (qsizetype at = 0; at != -1 && at < shown.size(); at = clusters.toNextBoundary()) {
            // The finder can report a boundary inside a surrogate pair next
            // to some marks; a cut there would leave half a character.
            if (at == 0 || !shown.at(at).isLowSurrogate() || !shown.at(at - 1).isHighSurrogate())
                starts.append(at);
        }
        if (starts.size() <= tailCharacters)
            return shown;
        shown = shown.mid(starts[starts.size() - tailCharacters]);
    }
}

bool PartnerDictation::supportsLiveText() const {
    if (askingCoach_)
        return false;
    const LanguagePack& language = context_.language();
    if (language.isVietnamese())
        return turn_.vietnamese() && turn_.vietnamese()->capture().canPreview();
    if (language.isEnglish())
        return listener_.canPreview();
    return false;
}

TextTarget* PartnerDictation::previewField() const {
    if (!turn_.micActive() || !supportsLiveText())
        return nullptr;
    if (!turn_.inTime())
        return nullptr;
    TextTarget* field = fields_.liveField();
    if (field == nullptr || !field->editable() || field->hasMarkedText() || field->storage() == nullptr ||
        field->editPending())
        return nullptr;
    return field;
}

bool PartnerDictation::liveTextEnabled() const {
    return preview_ && (context_.language().isVietnamese() || listener_.waitPreview()) && previewField() != nullptr;
}

bool PartnerDictation::liveTextComplete() const {
    return context_.language().isVietnamese() && turn_.vietnamese() && turn_.vietnamese()->capture().previewSpent();
}

QString PartnerDictation::liveText() const {
    return liveTextEnabled() ? preview_->text : QString();
}

void PartnerDictation::toggleLiveText() {
    if (preview_) {
        clearLiveText();
        return;
    }
    if (liveTextComplete())
        return;
    TextTarget* field = previewField();
    if (field == nullptr || field->storage() == nullptr)
        return;

    const QUuid id = QUuid::createUuid();
    const QPointer<PartnerDictation> self(this);
    const QUuid turn = turn_.token();
    const TextTargetRef target(field);
    const QPointer<QObject> storage(field->storage());
    const QUuid generation = listener_.generation;
    auto callback = [self, turn, id, target, storage, generation](const QString& text) {
        if (!self || self->turn_.token() != turn || !self->preview_ || self->preview_->id != id)
            return;
        PartnerDictation& session = *self;
        TextTarget* shown = target.get();
        if (shown != nullptr && !storage.isNull() && session.previewField() == shown &&
            shown->storage() == storage.data() && session.listener_.generation == generation)
            session.publish(session.preview_, std::optional<Preview>(Preview{id, previewTail(text)}));
        else
            session.clearLiveText();
    };
    if (VietnameseTurn* capture = turn_.vietnamese(); capture != nullptr && context_.language().isVietnamese())
        capture->setPreview(std::move(callback));
    else
        listener_.setWaitPreview(std::move(callback));
    publish(preview_, std::optional<Preview>(Preview{id, QString()}));
}

void PartnerDictation::clearLiveText() {
    if (VietnameseTurn* capture = turn_.vietnamese())
        capture->setPreview({});
    listener_.setWaitPreview({});
    if (preview_)
        publish(preview_, std::optional<Preview>());
}
