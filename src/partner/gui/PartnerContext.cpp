/*
 * Works out the colours, language and hints that the parts of the partner screen share, afresh at
 * each call. The session is held weakly, so the language falls back to English and the question
 * lookup to "none" once it is gone. Colours need no session, since they come from the screen's
 * palette alone.
 */
#include "partner/gui/PartnerContext.h"

#include <QPalette>
#include <QWidget>
#include <utility>

#include "course/LanguagePack.h"
#include "kit/gui/Theme.h"
#include "persona/PartnerFollowUp.h"

PartnerScheme PartnerScheme::of(const QPalette& palette) {
    PartnerScheme s;
    // Lightness runs from 0 to 255, so a window colour at 127 counts as dark and one at 128 as
    // light.
    s.dark = palette.color(QPalette::Window).lightness() < 128;
    s.background = s.dark ? palette.color(QPalette::Window) : QColor(0xEFF4F7);
    s.card = palette.color(QPalette::Base);
    s.ink = palette.color(QPalette::Text);
    s.secondary = palette.color(QPalette::PlaceholderText);
    s.secondaryText = Theme::secondaryText(s.dark);
    // Derived from `secondary`, which therefore has to be set first.
    s.line = Theme::alpha(s.secondary, 0.3);
    s.track = s.dark ? s.card.lighter(150) : QColor(0xE3EAF1);
    return s;
}

PartnerContext::PartnerContext(PartnerSession* model, const QWidget& screen, Hooks hooks)
    : model_(model), screen_(screen), hooks_(std::move(hooks)) {}

const LanguagePack& PartnerContext::l() const {
    return model_ ? model_->language() : LanguagePack::english();
}

PartnerScheme PartnerContext::scheme() const {
    return PartnerScheme::of(screen_.palette());
}

bool PartnerContext::offersQuestions() const {
    if (!model_)
        return false;
    // Reply 0 stands for the whole set: if the case has that one in this language, the screen
    // counts it as offering questions.
    return PartnerFollowUp::reply(0, model_->practice().current().id, l().isVietnamese()).has_value();
}

QString PartnerContext::askGuide() const {
    if (offersQuestions())
        return l().text(QStringLiteral("Ask a follow-up or say “Why?” · On-device mic until Done speaking or 20 s. "
                                       "Draft unchanged."),
                        QStringLiteral("Hỏi thêm hoặc nói “Vì sao?” · Mic trên máy đến khi bấm Nói xong hoặc hết 20 "
                                       "giây. Không ghi vào nháp."));
    return l().text(QStringLiteral("Ask Pel · On-device mic until Done speaking or 20 s. Try “Why?” or “Show me an "
                                   "example”. Draft unchanged."),
                    QStringLiteral("Hỏi Pel · Mic trên máy đến khi bấm Nói xong hoặc hết 20 giây. Thử “Vì sao?” hoặc "
                                   "“Cho mình ví dụ”. Không ghi vào nháp."));
}

void PartnerContext::refreshNow() const {
    // Either hook may be left empty; calling an empty std::function would throw.
    if (hooks_.refreshNow)
        hooks_.refreshNow();
}

void PartnerContext::escape() const {
    if (hooks_.escape)
        hooks_.escape();
}
