#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "drills/DrillScreenHost.h"
#include "kit/gui/Refresh.h"
#include "kit/gui/TurnFocus.h"

class Announcer;
class DraftEditor;
class DrillGames;
class FitLabel;
class LanguagePack;
class LanguagePicker;

// What the two drill screens share: the card games they draw, held weakly,
// and the session around them through its DrillScreenHost, the words of its
// language, and the zero-delay refresh that follows every change of a part the
// screen shows, so a burst of changes is drawn once and a refresh redraws
// only what shows the parts that changed; where the keyboard goes as the
// screen changes under it, and the notification that tells a screen reader a
// new coaching line or result without moving the focus.
class DrillScreen : public QWidget {
    Q_OBJECT

public:
    // Brings the widgets up to date now: those that show a part that changed
    // since the last refresh, every widget at the first.
    virtual void refresh() = 0;

    DrillGames* games() const { return games_.data(); }

    // The session's language; English without a session.
    const LanguagePack& language() const;
    // language().text(), the text in the session's language.
    QString t(const QString& english, const QString& vietnamese) const;
    QString pack(const QString& english) const;

    // Puts the keyboard on the first control that continues the drill, as
    // when the screen opens from the workshop.
    void takeFocus();
    Announcer* announcer() const { return announcer_; }

protected:
    DrillScreen(DrillGames& games, std::unique_ptr<DrillScreenHost> host, QWidget* parent);

    // What a screen draws: the games' own game, the session's voice (and
    // language) and dictation, and the games' parts.
    struct Source {
        static constexpr unsigned game = 1u << 0;
        static constexpr unsigned voice = 1u << 1;
        static constexpr unsigned dictation = 1u << 2;
        static constexpr unsigned teachBack = 1u << 3;
        static constexpr unsigned transfer = 1u << 4;
        static constexpr unsigned pelPane = 1u << 5;
        static constexpr unsigned question = 1u << 6;
        static constexpr unsigned everything = (1u << 7) - 1;
    };

    // Starts following the sources in `shown`; called once the screen is
    // built.
    void follow(unsigned shown);
    // The sources changed; one refresh follows in this turn of the loop.
    void markChanged(unsigned sources);
    // At the start of a refresh: what changed since the last one; everything
    // at the first and after a switch of the language.
    unsigned takeChanges();
    // A change of `editor`'s characters or composition counts as one of
    // `source`: what the screen shows of the field follows it.
    void watchEditor(DraftEditor* editor, unsigned source);
    // The dictation as the screen draws it: one runs; the microphone is on.
    bool dictating() const;
    bool micOn() const;

    // The controls that continue the drill, the first that is there first.
    virtual QList<QWidget*> onward() const = 0;

    // At the start of a refresh: the control the learner is on, when it is
    // one of this screen's; until settleFocus() a control that hides or
    // disables keeps it, so the toolkit never hands it to a control in
    // passing before the refresh places it.
    QPointer<QWidget> holdFocus();
    // At the end of a refresh: the focus goes on through a dictation
    // (`done`, `dictate`, `cancel`, then `editor`), else along onward();
    // a control that went away with it hands it on as the toolkit would.
    void settleFocus(const QPointer<QWidget>& before, QWidget* done, QWidget* dictate, QWidget* cancel,
                     QWidget* editor);
    bool focusNextPrevChild(bool next) override;

    // Says the joined news once when it changed; what the screen first
    // shows is not news.
    void tell(const QStringList& news);

    // The seconds a dictation has left, written into `label` now and every
    // quarter second while the microphone is on (followMic()).
    void countDownIn(FitLabel* label);
    void followMic();
    void tick();

    // The language picker of the screen's top row; a pick goes to the session.
    LanguagePicker* languagePicker(const QString& name);
    // The cancel key in a drill editor: ends the dictation when one runs,
    // else, by `end`, the editor's step.
    void cancelWith(DraftEditor* editor, void (*end)(DrillGames&));

    QPointer<DrillGames> games_;
    const std::unique_ptr<DrillScreenHost> host_;
    Refresh refresh_;

private:
    Announcer* announcer_;
    QTimer countdown_;
    FitLabel* countdownLabel_ = nullptr;
    bool holding_ = false;
    TurnFocus turn_;
    QString told_;
    bool toldOnce_ = false;
    unsigned changes_ = Source::everything;
    QString drawnLanguage_;
};
