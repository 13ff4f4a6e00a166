/*
 * Keeps a drill screen in step with the games it shows. Signals from the games, voice and
 * dictation set bits in changes_ and schedule a refresh, which can collect them through
 * takeChanges(). holdFocus() and settleFocus() are a pair to put around the redrawing, so that
 * hiding or disabling a control does not throw the keyboard focus about. The games can go before
 * the screen does, so methods that use them test games_ first.
 */
#include "drills/gui/DrillScreen.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <utility>

#include "course/LanguagePack.h"
#include "drills/DrillGames.h"
#include "drills/gui/DrillStyles.h"
#include "kit/gui/Announcer.h"
#include "kit/gui/DraftEditor.h"
#include "kit/gui/FitText.h"
#include "platform/InputEvent.h"
#include "platform/gui/InputRecorder.h"

DrillScreen::DrillScreen(DrillGames& games, std::unique_ptr<DrillScreenHost> host, QWidget* parent)
    : QWidget(parent), games_(&games), host_(std::move(host)), refresh_(this, [this] { refresh(); }) {
    // Outside every layout: it takes no room.
    announcer_ = new Announcer(this);
}

// shown is a mask of Source bits: a part whose bit is missing is not connected and causes no
// refresh here.
void DrillScreen::follow(unsigned shown) {
    if (games_ == nullptr)
        return;
    const auto on = [this, shown](const auto* part, auto signal, unsigned source) {
        if ((shown & source) != 0)
            connect(part, signal, this, [this, source] { markChanged(source); });
    };
    on(games_.data(), &DrillGames::cardsChanged, Source::game);
    on(&games_->teachBack(), &Published::changed, Source::teachBack);
    on(&games_->transferPractice(), &Published::changed, Source::transfer);
    on(&games_->pelPane(), &Published::changed, Source::pelPane);
    on(&games_->myQuestion(), &Published::changed, Source::question);
    if ((shown & Source::voice) != 0)
        host_->followVoice(this, [this] { markChanged(Source::voice); });
    if ((shown & Source::dictation) != 0)
        host_->followDictation(this, [this] { markChanged(Source::dictation); });
}

void DrillScreen::markChanged(unsigned sources) {
    // Bits add up until they are taken, so a second change before the refresh does not hide the
    // first.
    changes_ |= sources;
    refresh_.schedule();
}

unsigned DrillScreen::takeChanges() {
    // Every text is in the language.
    if (const QString id = language().id(); id != drawnLanguage_) {
        drawnLanguage_ = id;
        changes_ = Source::everything;
    }
    // Taking clears the mask: a second call in the same refresh returns 0 unless something new was
    // marked or the language changed.
    return std::exchange(changes_, 0u);
}

namespace {

// Reports every input-method event of the editor it is a child of, which may
// compose without changing the characters.
class CompositionWatch final : public QObject {
public:
    CompositionWatch(DraftEditor* editor, std::function<void()> composed)
        : QObject(editor), composed_(std::move(composed)) {
        editor->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // This runs before the editor handles the event, so the new composition is not in place
        // yet; the callback should only mark a change, not read the text.
        if (event->type() == QEvent::InputMethod)
            composed_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> composed_;
};

}  // namespace

void DrillScreen::watchEditor(DraftEditor* editor, unsigned source) {
    connect(editor, &DraftEditor::charactersChanged, this, [this, source] { markChanged(source); });
    // The watch belongs to the editor and may outlive the screen, hence the guarded pointer. The
    // connection above ends with the screen by itself.
    const QPointer<DrillScreen> self(this);
    new CompositionWatch(editor, [self, source] {
        if (self)
            self->markChanged(source);
    });
}

bool DrillScreen::dictating() const {
    return games_ != nullptr && host_->dictation() != DrillDictationView::Phase::idle;
}

bool DrillScreen::micOn() const {
    return games_ != nullptr && SpokenTurn::micOn(host_->dictation());
}

const LanguagePack& DrillScreen::language() const {
    return games_ != nullptr ? host_->language() : LanguagePack::english();
}

QString DrillScreen::t(const QString& english, const QString& vietnamese) const {
    return language().text(english, vietnamese);
}

QString DrillScreen::pack(const QString& english) const {
    return language()(english);
}

void DrillScreen::takeFocus() {
    for (QWidget* control : onward()) {
        // isVisibleTo() judges the control relative to this screen, so a control can be chosen
        // even before the screen itself is shown.
        if (control != nullptr && control->isVisibleTo(this) && control->isEnabled()) {
            control->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

QPointer<QWidget> DrillScreen::holdFocus() {
    QWidget* focused = QApplication::focusWidget();
    // Focus outside the screen is not held, and settleFocus() then does nothing, so a refresh
    // never pulls focus away from elsewhere.
    if (focused == nullptr || !isAncestorOf(focused))
        return nullptr;
    holding_ = true;
    return focused;
}

void DrillScreen::settleFocus(const QPointer<QWidget>& before, QWidget* done, QWidget* dictate, QWidget* cancel,
                              QWidget* editor) {
    if (!holding_)
        return;
    // Released before anything is placed, so that focus can move normally again.
    holding_ = false;
    // The spoken turn has the first say; the general rule below applies only when it placed
    // nothing.
    if (games_ != nullptr && turn_.place(this, dictating(), before, {dictate}, done, cancel, {dictate, editor}))
        return;
    Drill::keepFocus(before, this, onward());
    QWidget* at = QApplication::focusWidget();
    // Last resort when focus still sits on a hidden or disabled control: Qt's own search moves it
    // on.
    if (at != nullptr && isAncestorOf(at) && (!at->isVisibleTo(this) || !at->isEnabled()))
        QWidget::focusNextPrevChild(true);
}

bool DrillScreen::focusNextPrevChild(bool next) {
    // Placed once the refresh is done.
    if (holding_)
        return true;
    return QWidget::focusNextPrevChild(next);
}

void DrillScreen::tell(const QStringList& news) {
    QStringList parts;
    for (const QString& part : news)
        if (!part.isEmpty())
            parts << part;
    const QString text = parts.join(QLatin1Char(' '));
    // The first text is only remembered, so opening the screen announces nothing. Afterwards only
    // a difference is spoken: "A", "" and "B" join to "A B", and the same list again stays silent.
    if (!toldOnce_) {
        toldOnce_ = true;
        told_ = text;
        return;
    }
    if (text == told_)
        return;
    told_ = text;
    announcer_->announce(text);
}

void DrillScreen::countDownIn(FitLabel* label) {
    countdownLabel_ = label;
    countdown_.setInterval(250);
    connect(&countdown_, &QTimer::timeout, this, &DrillScreen::tick);
}

void DrillScreen::followMic() {
    if (micOn()) {
        // Starting a running QTimer restarts its interval, so refreshes closer together than 250
        // ms would keep putting off the tick.
        if (!countdown_.isActive())
            countdown_.start();
    } else {
        countdown_.stop();
    }
}

void DrillScreen::tick() {
    if (games_ == nullptr || countdownLabel_ == nullptr)
        return;
    countdownLabel_->setText(QString::number(host_->remainingSeconds().value_or(0)) + QLatin1Char(' ') +
                             pack(QStringLiteral("s left")));
    Drill::snug(countdownLabel_);
}

LanguagePicker* DrillScreen::languagePicker(const QString& name) {
    auto* picker = new LanguagePicker(name, this);
    // activated comes from the user's choice, not from setting the index in code, so redrawing the
    // picker does not select a language.
    connect(picker->box(), &QComboBox::activated, this, [this, picker](int index) {
        if (games_ != nullptr)
            host_->selectLanguage(picker->box()->itemData(index).toString());
    });
    return picker;
}

void DrillScreen::cancelWith(DraftEditor* editor, void (*end)(DrillGames&)) {
    const QPointer<DrillScreen> self(this);
    editor->setCancel([self, end] {
        if (self.isNull() || self->games_.isNull() || !deliberate(RecordingApplication::current()))
            return;
        // Cancel works in two stages: during dictation it ends only the dictation, and a further
        // cancel runs end on the games.
        if (self->dictating())
            self->host_->cancelDictation();
        else
            end(*self->games_);
    });
}
