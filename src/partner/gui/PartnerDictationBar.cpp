/*
 * Builds the dictation row once and then redraws it from the session. The constructor lays three
 * panels side by side, for an open microphone, for preparing or finishing and for rest, and puts
 * the buttons to their right. refresh() reads the session's phase, shows the panel that fits and
 * fills in its texts, so the bar keeps no phase of its own. While the microphone is on, a timer
 * keeps the seconds left current between refreshes. Button presses go to the session, whose new
 * state the next refresh() shows.
 */
#include "partner/gui/PartnerDictationBar.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "kit/gui/Controls.h"
#include "kit/gui/FitText.h"
#include "kit/gui/Theme.h"
#include "partner/PartnerCafe.h"
#include "partner/PartnerSession.h"
#include "partner/gui/PartnerButtons.h"
#include "partner/gui/PartnerCafeView.h"
#include "partner/gui/PartnerContext.h"
#include "partner/gui/PartnerWidgets.h"
#include "platform/gui/Fonts.h"
#include "platform/gui/InputRecorder.h"

namespace {

// Gives `widget` a vertical layout without margins, its rows 3 apart and centred as a group. The
// layout belongs to the widget, so callers only add rows.
QVBoxLayout* column(QWidget* widget) {
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    layout->setAlignment(Qt::AlignVCenter);
    return layout;
}

}  // namespace

// `context` is kept by reference and must outlive the bar. Wording and colours come from
// refresh(), so one has to run before the bar is of use.
PartnerDictationBar::PartnerDictationBar(const PartnerContext& context, QWidget* parent)
    : QWidget(parent), context_(context) {
    setObjectName(QStringLiteral("partner.dictation"));
    setFixedHeight(64);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(12);

    // Microphone on.
    listening_ = new QWidget(this);
    auto* mic = new QHBoxLayout(listening_);
    mic->setContentsMargins(0, 0, 0, 0);
    mic->setSpacing(12);
    done_ = PartnerButtons::turn(QString(), QStringLiteral("partner.doneSpeaking"), listening_);
    // The session is looked up at each press, here and in the other buttons, because it can be
    // gone while the bar still stands.
    done_->action = [this] {
        if (PartnerSession* model = context_.model())
            model->doneSpeaking();
    };
    mic->addWidget(done_, 0, Qt::AlignVCenter);
    liveText_ = new LiveTextBox(listening_);
    liveText_->setObjectName(QStringLiteral("partner.liveText"));
    // On a click Qt has already flipped the box; a Space key-down has not.
    connect(liveText_, &KeyDownButton::activated, this, [this] {
        PartnerSession* model = context_.model();
        if (model == nullptr)
            return;
        // The state the learner wants is worked out from the kind of event. With live text off, a
        // click arrives with the box already checked, so `wanted` is true as it stands; Space
        // arrives with the box still unchecked, so `wanted` is its opposite, again true.
        const std::optional<InputEvent> event = RecordingApplication::current();
        const bool key = event && event->kind == InputEvent::Kind::keyDown;
        const bool wanted = key ? !liveText_->isChecked() : liveText_->isChecked();
        // The session can only toggle, so it is called just when the wanted state differs from its
        // own, and only for an event that it accepts as deliberate.
        if (wanted != model->turns().liveTextEnabled() && PartnerSession::deliberate(event))
            model->turns().toggleLiveText();
        // The session has the last word: if the toggle was not made, this puts a box flipped by
        // the click back to the real state.
        liveText_->setChecked(model->turns().liveTextEnabled());
    });
    mic->addWidget(liveText_, 0, Qt::AlignVCenter);
    auto* statusColumn = new QWidget(listening_);
    auto* statusRows = column(statusColumn);
    auto* first = new QHBoxLayout;
    first->setSpacing(6);
    wave_ = new SymbolIcon(QStringLiteral("waveform"), statusColumn);
    wave_->setSymbolSize(15);
    first->addWidget(wave_, 0, Qt::AlignVCenter);
    status_ = FitLabel::make(statusColumn, Theme::font(Theme::Text::callout),
                             {.maxLines = 1, .name = QStringLiteral("partner.listening")});
    // Status, tag and seconds keep their natural width; the stretch after the tag takes up what is
    // left of the line.
    status_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    first->addWidget(status_, 0, Qt::AlignVCenter);
    tag_ = FitLabel::make(statusColumn, Theme::font(Theme::Text::callout, QFont::DemiBold),
                          {.maxLines = 1, .name = QStringLiteral("partner.liveTag")});
    tag_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    first->addWidget(tag_, 0, Qt::AlignVCenter);
    first->addStretch(1);
    statusRows->addLayout(first);
    second_ = FitLabel::make(statusColumn, Theme::font(Theme::Text::callout),
                             {.maxLines = 2, .name = QStringLiteral("partner.listenNote")});
    second_->setMinScale(0.85);
    statusRows->addWidget(second_);
    provisional_ = FitLabel::make(statusColumn, Fonts::sans(15, QFont::Medium),
                                  {.maxLines = 1, .name = QStringLiteral("partner.provisional")});
    // New words arrive at the end, so a line that is too long loses its beginning and the latest
    // words stay in view.
    provisional_->setCut(TextFit::Cut::head);
    statusRows->addWidget(provisional_);
    mic->addWidget(statusColumn, 1, Qt::AlignVCenter);
    left_ = FitLabel::make(listening_, Fonts::mono(13), {.maxLines = 1, .name = QStringLiteral("partner.secondsLeft")});
    left_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    mic->addWidget(left_, 0, Qt::AlignVCenter);
    row->addWidget(listening_, 1);

    // Preparing or finishing.
    working_ = new QWidget(this);
    auto* workRows = column(working_);
    progress_ = FitLabel::make(working_, Theme::font(Theme::Text::base),
                               {.maxLines = 1, .name = QStringLiteral("partner.dictationProgress")});
    workRows->addWidget(progress_);
    coachLine_ = FitLabel::make(working_, Theme::font(Theme::Text::callout),
                                {.maxLines = 2, .name = QStringLiteral("partner.coachLine")});
    coachLine_->setMinScale(0.85);
    workRows->addWidget(coachLine_);
    row->addWidget(working_, 1);

    // At rest.
    rest_ = new QWidget(this);
    auto* restRows = column(rest_);
    notice_ = FitLabel::make(rest_, Theme::font(Theme::Text::base, QFont::DemiBold),
                             {.maxLines = 1, .name = QStringLiteral("partner.draftNotice")});
    restRows->addWidget(notice_);
    rule_ = FitLabel::make(rest_, Theme::font(Theme::Text::callout),
                           {.maxLines = 3, .name = QStringLiteral("partner.dictationRule")});
    restRows->addWidget(rule_);
    row->addWidget(rest_, 1);

    // The right button.
    cancel_ = PartnerButtons::push(QStringLiteral("partner.cancelDictation"), false, this);
    cancel_->action = [this] {
        if (PartnerSession* model = context_.model())
            model->cancelDictation();
    };
    // Escape while dictating reaches the screen's own key handling.
    row->addWidget(cancel_, 0, Qt::AlignVCenter);
    dictateReply_ = new CafeButton(QStringLiteral("dictate"), CafeButton::Look::entry, this);
    // A bar drawn before the reply's version changed does nothing.
    dictateReply_->action = [this] {
        PartnerSession* model = context_.model();
        if (model != nullptr && model->roleplay().replyVersion() == replyVersion_)
            model->roleplay().dictateCafeReply();
    };
    row->addWidget(dictateReply_, 0, Qt::AlignVCenter);
    dictate_ = PartnerButtons::turn(QString(), QStringLiteral("partner.dictate"), this);
    dictate_->action = [this] {
        if (PartnerSession* model = context_.model())
            model->dictate();
    };
    row->addWidget(dictate_, 0, Qt::AlignVCenter);

    // Four ticks a second keep the displayed whole second at most about a quarter of a second
    // behind the session's.
    seconds_.setInterval(250);
    connect(&seconds_, &QTimer::timeout, this, &PartnerDictationBar::refreshSeconds);
}

// Brings the whole bar in line with the session and may be called at any time and as often as
// needed. Without a session the bar stays as it was last drawn.
void PartnerDictationBar::refresh() {
    PartnerSession* model = context_.model();
    if (model == nullptr)
        return;
    const LanguagePack& l = context_.l();
    const PartnerScheme colours = context_.scheme();
    using Phase = PartnerSession::DictationPhase;
    const Phase phase = model->dictation();
    const bool micOn = model->micActive();
    const bool dictating = model->dictating();

    // Set again at every refresh, because the screen's palette can change between light and dark
    // while the bar exists.
    for (FitLabel* text : {status_, tag_, second_, provisional_, left_, progress_, coachLine_, notice_, rule_})
        text->setColor(colours.ink);
    wave_->setColor(colours.ink);
    liveText_->setInk(colours.ink);

    listening_->setVisible(micOn);
    working_->setVisible(dictating && !micOn);
    rest_->setVisible(!dictating);

    if (micOn) {
        done_->setTitle(l(QStringLiteral("Done speaking")));
        const bool supports = model->turns().supportsLiveText();
        const bool live = model->turns().liveTextEnabled();
        const bool complete = model->turns().liveTextComplete();
        liveText_->setVisible(supports);
        liveText_->setTitle(l.text(QStringLiteral("Live text"), QStringLiteral("Chữ tạm")));
        liveText_->setAccessibleDescription(
            l.text(QStringLiteral("Show provisional text here until Done or Cancel."),
                   QStringLiteral("Cập nhật từng đợt, tối đa sáu lần. Bấm Nói xong để xem đầy đủ.")));
        liveText_->setChecked(live);
        // Once the updates are used up, live text can still be switched off but not on again:
        // complete and live leaves the box enabled, complete and not live disables it.
        liveText_->setEnabled(!(complete && !live));
        // The title's width depends on the language, so the layout is told to ask for the size
        // again.
        liveText_->updateGeometry();

        status_->setText(l(phase == Phase::detected ? QStringLiteral("Voice detected") : QStringLiteral("Listening")));
        tag_->setVisible(live);
        if (live)
            tag_->setText(l.text(QStringLiteral("· Provisional"), complete ? QStringLiteral("· Hết lượt cập nhật")
                                                                           : QStringLiteral("· Chữ tạm theo đợt")));

        QString note;
        bool showProvisional = false;
        // The order matters. A question to the coach comes first, so its guide replaces the
        // provisional line even with live text on. The notes further down exist in Vietnamese
        // only; in other languages `note` stays empty and its row is hidden.
        if (model->turns().askingCoach())
            note = context_.askGuide();
        else if (live)
            showProvisional = true;
        else if (l.isVietnamese() && supports && !complete)
            note = QStringLiteral("Tối đa 6 đợt. Bấm “Nói xong” để xem đầy đủ.");
        else if (l.isVietnamese() && supports)
            note = QStringLiteral("Đã hết 6 đợt. Bấm “Nói xong” để xem đầy đủ.");
        else if (l.isVietnamese())
            note = QStringLiteral("Chữ sẽ hiện sau khi bạn bấm “Nói xong”.");
        second_->setVisible(!note.isEmpty());
        second_->setText(note);
        provisional_->setVisible(showProvisional);
        if (showProvisional) {
            const QString text = model->turns().liveText();
            // Until the first words arrive, a placeholder fills the line.
            provisional_->setText(!text.isEmpty() ? text
                                                  : l.text(QStringLiteral("Waiting for words…"),
                                                           QStringLiteral("Bấm “Nói xong” để xem đầy đủ.")));
        }
        // A running timer is left alone, since start() would begin its 250 ms anew and refreshes
        // that come faster than that would keep it from ever firing.
        if (!seconds_.isActive())
            seconds_.start();
        // Fills in the count at once instead of leaving the old one until the first tick.
        refreshSeconds();
    } else {
        seconds_.stop();
    }

    if (dictating && !micOn) {
        progress_->setText(l(phase == Phase::processing ? QStringLiteral("Finishing on device…")
                                                        : QStringLiteral("Preparing on-device dictation…")));
        QString coach;
        // This panel has a coach line only when the dictation is a question to the coach. With
        // prepared questions it shows the same guide as the listening panel; otherwise it says
        // that only the answer style changes.
        if (model->turns().askingCoach())
            coach = context_.offersQuestions()
                        ? context_.askGuide()
                        : (l.text(QStringLiteral("Ask Pel · Changes answer style only. Nothing goes in your draft."),
                                  QStringLiteral("Hỏi Pel · Chỉ đổi cách trả lời. Không ghi vào nháp.")));
        coachLine_->setVisible(!coach.isEmpty());
        coachLine_->setText(coach);
    }

    if (!dictating) {
        // The notice sits above the rule and gives up its row when the session has nothing to
        // report.
        notice_->setVisible(!model->draftNotice().isEmpty());
        notice_->setText(model->draftNotice());
        QString rule;
        if (model->roleplay().cafeReplyActive()) {
            rule = l.text(QStringLiteral("On device · Mic stays on through pauses until Done speaking or 20 s. Appends "
                                         "only to your reply."),
                          QStringLiteral("Trên máy · Mic vẫn bật khi tạm ngừng đến khi bấm Nói xong hoặc hết 20 giây. "
                                         "Chỉ thêm vào câu trả lời."));
        } else {
            // At the answer stage the rule opens with the name of the action, as in "Dictate draft
            // · On device · …"; at other stages it starts with "On device".
            if (model->practice().stage() == PartnerPractice::Stage::answer)
                rule = l(QStringLiteral("Dictate draft")) + QStringLiteral(" · ");
            rule += l(QStringLiteral(
                "On device · Mic stays on through pauses until Done speaking or 20 s. Appends to draft."));
        }
        rule_->setText(rule);
        rule_->setMaxLines(notice_->isVisible() ? 2 : 3);
    }

    cancel_->setVisible(dictating);
    cancel_->setTitle(l(QStringLiteral("Cancel")));
    cancel_->setColors(colours.ink, colours.track);
    // At rest exactly one of the two dictate buttons shows, depending on whether a café reply is
    // active; during a dictation neither does, and Cancel takes their place.
    dictateReply_->setVisible(!dictating && model->roleplay().cafeReplyActive());
    dictateReply_->setTitle(l.text(QStringLiteral("Dictate reply"), QStringLiteral("Dùng mic")));
    // Remembers which version of the reply this drawing belongs to. If the session moves on to
    // another before the next refresh, the versions differ and a press on Dictate reply is
    // dropped.
    replyVersion_ = model->roleplay().replyVersion();
    dictate_->setVisible(!dictating && !model->roleplay().cafeReplyActive());
    dictate_->setTitle(l(QStringLiteral("Dictate draft")));
}

// Runs on each tick and from refresh(). It stops the timer itself when the microphone is off or
// the session gone, so the ticking ends even if no refresh follows.
void PartnerDictationBar::refreshSeconds() {
    PartnerSession* model = context_.model();
    if (model == nullptr || !model->micActive()) {
        seconds_.stop();
        return;
    }
    // No value means the session has no count to give, and the label is emptied so that an old
    // number doesn't linger.
    const std::optional<int> left = model->remainingSeconds();
    left_->setText(left ? QString::number(*left) + QLatin1Char(' ') + context_.l()(QStringLiteral("s left"))
                        : QString());
}

// The card colour is read at paint time, so a repaint is enough to follow a changed palette.
void PartnerDictationBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(roundedPath(QRectF(rect()), 12), context_.scheme().card);
}

// This and the accessors below lend out buttons that the bar still owns. A button may be hidden at
// the time, as refresh() shows them by phase.
QWidget* PartnerDictationBar::done() const {
    return done_;
}

QWidget* PartnerDictationBar::cancel() const {
    return cancel_;
}

QWidget* PartnerDictationBar::dictate() const {
    return dictate_;
}

QWidget* PartnerDictationBar::dictateReply() const {
    return dictateReply_;
}
