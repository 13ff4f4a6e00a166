/*
 * Drives a real PartnerSession into a chosen state through its own calls, with text typed into the
 * view's editors or speech faked at the listener. Screen holds the session, the window and the
 * view, and the scripts act on it. Longer scripts run the shorter ones first: handoverTransfer()
 * goes through handoverExplain(), which goes through handoverRecap(). A script that changes the
 * session and then needs an editor calls settle() in between, so that the view has caught up.
 * table() pairs each script with a name and a palette.
 */
#pragma once

// The partner screen's states that the self-check run does not draw, as one
// table: each row scripts a session (and the screen over it) into its state.
// partner-shots draws every row in both languages; the layout test checks
// every row.

#include <QApplication>
#include <QInputMethodEvent>
#include <QPalette>
#include <QString>
#include <QTest>
#include <QVBoxLayout>
#include <QtEndian>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "checks/Checks.h"
#include "checks/PartnerDraftChecks.h"
#include "course/LanguagePack.h"
#include "drills/DrillGames.h"
#include "kit/gui/DraftEditor.h"
#include "kit/gui/Theme.h"
#include "partner/PartnerCafe.h"
#include "partner/PartnerPractice.h"
#include "partner/PartnerSession.h"
#include "partner/StudioEnvelope.h"
#include "partner/gui/PartnerView.h"
#include "voice/CaptureWindow.h"

namespace PartnerShots {

// A screen over a scripted session in a frameless window of its own size,
// laid out and painted but never on screen.
struct Screen {
    // The order of these members matters: they are destroyed from the last to the first, so the
    // window and the view inside it go before the session the view points to. The layout gives the
    // view to the window, hence the plain pointer.
    std::unique_ptr<PartnerSession> session;
    std::unique_ptr<QWidget> window;
    PartnerView* view = nullptr;

    explicit Screen(const LanguagePack& pack, bool dark = false) {
        session = std::make_unique<PartnerSession>(*PartnerPractice::embedded(), pack, QString(), true, PracticeProbe(),
                                                   nullptr);
        window = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
        // This has to be set before show(), which then makes the widgets visible to Qt, and so
        // laid out, without a window appearing.
        window->setAttribute(Qt::WA_DontShowOnScreen);
        if (dark)
            window->setPalette(Theme::darkPalette());
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        view = new PartnerView(session.get(), [] {});
        layout->addWidget(view);
        window->setFixedSize(PartnerView::screenWidth, PartnerView::screenHeight);
        window->show();
        settle();
    }

    // The refresh, the layout and whatever they queued.
    void settle() {
        // Events already queued are handled first, so that the refresh sees what they changed.
        QApplication::processEvents();
        view->refreshNow();
        // The layout, then what it posts: the scroll bars decide to show or
        // hide a turn after their range changes.
        for (int i = 0; i < 3; ++i) {
            // Redoes the layout at once; the events handled next may ask for another, which the
            // following round picks up.
            window->layout()->activate();
            QApplication::processEvents();
        }
    }

    template <typename T = QWidget>
    T* find(const QString& name) const {
        // Searches the whole tree under the view and gives null when no child has both this name
        // and this type.
        return view->findChild<T*>(name);
    }
};

// The script gets a Screen that is already built, so whoever runs a row must pass dark to the
// Screen's constructor first.
struct Shot {
    const char* name;
    bool dark;
    std::function<void(Screen&)> script;
};

inline void workshop7FollowUp(Screen& s) {
    s.session->selectWorkshop(7);
    s.session->reveal();
    s.session->reveal();
    s.settle();
    s.session->chooseFollowUp(1);
}

inline void listeningLive(Screen& s) {
    s.session->selectWorkshop(7);
    s.session->reveal();
    s.settle();
    PartnerDraftChecks::arm(*s.session);
    // The call is a toggle, so it is made only when live text is off; otherwise it would switch it
    // off.
    if (s.session->turns().supportsLiveText() && !s.session->turns().liveTextEnabled())
        s.session->turns().toggleLiveText();
    QTest::qWait(2);
    const bool vi = s.session->language().isVietnamese();
    // speak() passes true here after doneSpeaking(), to finish its turn. This script passes false
    // and never calls doneSpeaking(), so the turn stays open with the words so far.
    s.session->turns().listener().transcript(
        vi ? QStringLiteral(
                 "tôi sẽ kiểm tra lại bản lưu trong kho mã trước khi báo cho khách hàng rằng mọi thứ đã xong")
           : QStringLiteral("I will check the saved copy in the repository again before I tell the client that "
                            "everything is done"),
        false, s.session->turns().listener().generation);
}

// The learner typing into an editor, as an input method commits it.
inline void type(QWidget* editor, const QString& text) {
    // The event goes straight to the widget, whether or not it has the focus, and is handled
    // before the call returns, so a script can submit the text on its next line.
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(editor, &event);
}

// A dictated turn into the open reply, heard as `heard`.
inline void speak(PartnerSession& session, const QString& heard) {
    // The caller must already have begun a dictation, as cafeRehearsing() does with
    // dictateCafeReply(). The steps then follow a real turn: a capture window, the start of input,
    // one loud buffer, the end of speech and last the transcript.
    Listener& listener = session.turns().listener();
    listener.arm(std::make_shared<CaptureWindow>(std::chrono::seconds(20), std::chrono::milliseconds(1150), true));
    listener.inputEvent(AnswerInputEvent::started);
    listener.pcmReceiver(nullptr)(Checks::tone(0.2f));
    session.doneSpeaking();
    // The transcript is sent only once the session is processing. If that takes longer than 2 s
    // the function gives up without an error, and the screen stays in the state it had reached.
    if (!QTest::qWaitFor([&] { return session.dictation() == PartnerSession::DictationPhase::processing; }, 2000))
        return;
    listener.transcript(heard, true, listener.generation);
    // The layout test then sees whatever the bar shows.
    (void)QTest::qWaitFor([&] { return !session.dictating(); }, 2000);
}

inline void cafeChoosing(Screen& s) {
    s.session->selectWorkshop(12);
    s.session->roleplay().beginCafe();
}

inline void cafeRehearsing(Screen& s) {
    cafeChoosing(s);
    s.session->roleplay().beginCafeReply();
    s.settle();
    s.session->roleplay().dictateCafeReply();
    speak(*s.session, s.session->language().isVietnamese() ? QStringLiteral("Mái tính bị treo")
                                                           : QStringLiteral("The Mac shows r52"));
}

inline void cafeReviewing(Screen& s) {
    cafeChoosing(s);
    s.session->roleplay().beginCafeReply();
    s.settle();
    if (auto* reply = s.find<DraftEditor>(QStringLiteral("partner.cafe.reply")))
        type(reply, s.session->language().isVietnamese() ? QStringLiteral("Máy tính bị treo ở bước thanh toán")
                                                         : QStringLiteral("The card reader froze at checkout"));
    // The review comes after the typing, since it is the typed reply that is to be reviewed.
    s.session->roleplay().reviewCafeReply();
}

inline void cafeFinished(Screen& s) {
    cafeChoosing(s);
    s.session->roleplay().chooseCafe(0, 0);
    s.session->roleplay().chooseCafe(0, 1);
}

// A mono 24 kHz clip of `seconds` whose loudness rises and falls each second.
inline QByteArray studioClip(double seconds) {
    // Rounded, so that a product just under a whole number does not lose a sample: 7.5 s gives
    // 180,000. StudioEnvelope takes from one sample up to 30 s, so seconds must stay within that.
    const int samples = int(std::lround(seconds * 24000));
    QByteArray bytes("RIFF");
    const auto put = [&bytes](quint32 word) {
        const quint32 little = qToLittleEndian(word);
        bytes.append(reinterpret_cast<const char*>(&little), 4);
    };
    // 36 is what follows this field besides the samples: 4 bytes of WAVE, 24 of fmt and 8 of the
    // data header. For 7.5 s the size is 360,036.
    put(quint32(36 + 2 * samples));
    bytes.append("WAVEfmt ");
    for (quint32 word : {16u, 0x10001u, 24000u, 48000u, 0x100002u})
        put(word);
    bytes.append("data");
    put(quint32(2 * samples));
    for (int i = 0; i < samples; ++i) {
        const double phase = std::fmod(i / 24000.0, 1.0);
        // The sign flips at every sample, so the loudness depends only on the second factor, which
        // climbs from 0 to 1 in the first half of each second and falls back in the other. At 0.25
        // s and at 0.75 s the samples are 8,000 in size, at 0.5 s 16,000.
        const qint16 value = qint16((i % 2 ? 1 : -1) * 16000 * (phase < 0.5 ? phase * 2 : 2 - phase * 2));
        // The value is split as unsigned, so a negative one gives its plain two bytes: -8000 is
        // 0xE0C0 and becomes C0 E0.
        bytes.append(char(quint16(value) & 0xff));
        bytes.append(char(quint16(value) >> 8));
    }
    return bytes;
}

inline void studioPlaying(Screen& s) {
    s.session->selectWorkshop(7);
    s.session->studioQuestion();
    // If the clip were refused, there would be no envelope and the session would stay at the
    // studio question.
    if (const auto envelope = StudioEnvelope::make(studioClip(7.5)))
        s.session->playback().studioReadyForQA(std::nullopt, *envelope, 3.1);
}

// ---- The drill screens in place of the workshop ----

inline void handoverRecap(Screen& s) {
    s.session->cards().openHandover();
    for (int pick : {0, 1, 1, 0}) {
        s.session->cards().pickHandover(pick);
        s.session->cards().nextHandover();
    }
}

// The teach-back at `steps` coached explanations (0, 1 or 2).
inline void handoverExplain(Screen& s, int steps, const QString& typed = {}) {
    handoverRecap(s);
    s.session->cards().teachBack().beginExplain();
    for (int step = 0; step < steps; ++step) {
        // Each coached explanation changes the session, so the view is brought up to date before
        // the editor is looked up again.
        s.settle();
        type(s.find(QStringLiteral("handover.explanation")), QStringLiteral("the newest note sets the title"));
        s.session->cards().teachBack().coachExplain();
    }
    s.settle();
    // This text is typed but not coached, so it stays in the editor. With nothing to type the
    // editor is not looked up at all.
    if (!typed.isEmpty())
        type(s.find(QStringLiteral("handover.explanation")), typed);
}

inline void handoverTransfer(Screen& s, bool finished) {
    handoverExplain(s, 2);
    s.session->cards().transferPractice().beginTransfer();
    s.session->cards().transferPractice().pickTransfer(0);
    // Unfinished, the script stops with the first title picked and not yet left. Finished, it
    // leaves that one, picks 1 for the second and moves on from there too.
    if (finished) {
        s.session->cards().transferPractice().nextTransfer();
        s.session->cards().transferPractice().pickTransfer(1);
        s.session->cards().transferPractice().nextTransfer();
    }
}

inline void lateDebrief(Screen& s, int scene) {
    s.session->cards().openLateReplies();
    // The moves are made on a local copy of the game, and the session learns of them only when
    // setLateReplies() hands it back.
    std::optional<LateReplies> game = s.session->cards().lateReplies();
    game->select(scene);
    for (int step = 0; step < 2; ++step) {
        // Scene 2 takes choice 2 at both steps; another scene takes 0 and then 1.
        game->pick(scene == 2 ? 2 : step);
        game->next();
    }
    s.session->cards().setLateReplies(game);
}

inline void lateQuestion(Screen& s, bool listening) {
    lateDebrief(s, 0);
    s.session->cards().myQuestion().beginQuestion();
    s.settle();
    // The same start of a turn as in speak(), but it returns before the end of speech, so that the
    // dictation is still open. The other branch types the question and looks it up.
    if (listening) {
        s.session->cards().myQuestion().dictateQuestion();
        Listener& listener = s.session->turns().listener();
        listener.arm(std::make_shared<CaptureWindow>(std::chrono::seconds(20), std::chrono::milliseconds(1150), true));
        listener.inputEvent(AnswerInputEvent::started);
        listener.pcmReceiver(nullptr)(Checks::tone(0.2f));
        return;
    }
    type(s.find(QStringLiteral("late.questionInput")), s.session->language().isVietnamese()
                                                           ? QStringLiteral("Nên kiểm tra lượt ở đâu?")
                                                           : QStringLiteral("Where should I check the turn?"));
    s.session->cards().myQuestion().findQuestion();
}

inline const std::vector<Shot>& table() {
    // Built at the first call and kept until the program ends, so the reference stays valid. The
    // scripts do not undo what they open, so each row needs a new Screen.
    static const std::vector<Shot> shots{
        {"idle", false, [](Screen&) {}},
        {"workshop07-followup", false, workshop7FollowUp},
        {"dictation-live", false, listeningLive},
        {"cafe-choosing", false, cafeChoosing},
        {"cafe-rehearsing", false, cafeRehearsing},
        {"cafe-reviewing", false, cafeReviewing},
        {"cafe-finished", false, cafeFinished},
        {"studio-playing", false, studioPlaying},
        {"idle-dark", true, [](Screen&) {}},
        {"handover-card", false, [](Screen& s) { s.session->cards().openHandover(); }},
        {"handover-picked", false,
         [](Screen& s) {
             s.session->cards().openHandover();
             s.session->cards().pickHandover(1);
         }},
        {"handover-recap", false, handoverRecap},
        {"handover-explain-typed", false,
         [](Screen& s) {
             // With 0 steps nothing is coached, and the typed sentence is all the editor holds.
             handoverExplain(s, 0,
                             s.session->language().isVietnamese()
                                 ? QStringLiteral("Tiêu đề chỉ đổi khi phản hồi của lượt mới nhất đến.")
                                 : QStringLiteral("The title changes only when the newest request replies."));
         }},
        {"handover-compare", false, [](Screen& s) { handoverExplain(s, 2); }},
        {"handover-transfer", false, [](Screen& s) { handoverTransfer(s, false); }},
        {"handover-transfer-results", false, [](Screen& s) { handoverTransfer(s, true); }},
        {"late-card-a", false, [](Screen& s) { s.session->cards().openLateReplies(); }},
        {"late-card-b-right", false,
         [](Screen& s) {
             s.session->cards().openLateReplies();
             std::optional<LateReplies> game = s.session->cards().lateReplies();
             // The second pick is not followed by next(), so the game stays on its second card
             // with the choice made. lateDebrief() makes that last move.
             game->pick(0);
             game->next();
             game->pick(1);
             s.session->cards().setLateReplies(game);
         }},
        {"late-debrief", false, [](Screen& s) { lateDebrief(s, 0); }},
        {"late-answer-example", false,
         [](Screen& s) {
             lateDebrief(s, 0);
             s.session->cards().pelPane().askPel(0);
             s.session->cards().pelPane().restate(PelRestatement::example);
         }},
        {"late-question-suggestion", false, [](Screen& s) { lateQuestion(s, false); }},
        {"late-question-listening", false, [](Screen& s) { lateQuestion(s, true); }},
        {"handover-card-dark", true,
         [](Screen& s) {
             s.session->cards().openHandover();
             s.session->cards().pickHandover(0);
         }},
        {"late-debrief-dark", true, [](Screen& s) { lateDebrief(s, 2); }},
    };
    return shots;
}

}  // namespace PartnerShots
