#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <functional>

#include "partner/PartnerSession.h"

class LanguagePack;
class QPalette;
class QWidget;

// The colours of the partner screen, from the palette it inherits: dark when
// the palette's window colour is dark.
struct PartnerScheme {
    bool dark = false;
    QColor background;     // behind the cards
    QColor card;           // the cards (the palette's base colour)
    QColor ink;            // text on the cards
    QColor secondary;      // the palette's placeholder-text colour, for outlines
    QColor secondaryText;  // notes, part titles, the guide line: readable on the cards
    QColor line;           // dividers and outlines
    QColor track;          // the segmented controls' track

    static PartnerScheme of(const QPalette& palette);
};

// What the parts of the partner screen take from it: the session, the
// language and colours of the screen, and the two things they ask of it, a
// refresh at once and one Escape.
class PartnerContext {
public:
    struct Hooks {
        std::function<void()> refreshNow;
        // One Escape: a running dictation, else an open café reply, else the screen.
        std::function<void()> escape;
    };

    // `screen`, whose palette gives the colours, outlives the context.
    PartnerContext(PartnerSession* model, const QWidget& screen, Hooks hooks);
    PartnerContext(const PartnerContext&) = delete;
    PartnerContext& operator=(const PartnerContext&) = delete;

    PartnerSession* model() const { return model_; }
    const LanguagePack& l() const;
    PartnerScheme scheme() const;
    // The current case has prepared follow-up questions in the screen's language.
    bool offersQuestions() const;
    // The hint shown while the learner speaks a question to Pel.
    QString askGuide() const;

    void refreshNow() const;
    void escape() const;

private:
    QPointer<PartnerSession> model_;
    const QWidget& screen_;
    Hooks hooks_;
};
