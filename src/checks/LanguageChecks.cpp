#include "checks/LanguageChecks.h"

#include "checks/Checks.h"
#include "checks/CourseWindow.h"
#include "checks/Harness.h"
#include "tutor/Lesson.h"
#include "tutor/Session.h"
#include "voice/CaptureWindow.h"
#include "voice/Listener.h"
#include "voice/SpeechEvents.h"
#include "voice/Voice.h"

#include <QStringList>
#include <QtGlobal>
#include <memory>
#include <optional>

namespace {

QString decomposed(const QString& text) {
    return text.normalized(QString::NormalizationForm_D);
}

bool sameBytes(const QString& a, const QString& b) {
    return a.toUtf8() == b.toUtf8();
}

const Lesson::Line* lastLine(const Session& session) {
    const QList<Lesson::Line>& lines = session.lesson().lines();
    return lines.isEmpty() ? nullptr : &lines.back();
}

// The ten personal or unusual lines that must never be shown or spoken back.
QStringList privacySamples() {
    const QString xinChao = QStringLiteral("xin chào");
    return {
        QStringLiteral("Nguyễn Thị Hà"),
        QStringLiteral("quy tắc ") + QString(QChar(0xFF10)) + QChar(0xFF19) + QChar(0xFF11),
        QStringLiteral("xin chào ") + QString::fromUcs4(U"\U0001F469", 1),
        QStringLiteral("quy tắc") + QChar(0xFF20) + QStringLiteral("hà.nội"),
        QStringLiteral("Minh Nguyễn"),
        QStringLiteral("Minh"),
        QStringLiteral("Min"),
        QStringLiteral("xin.chào"),
        xinChao + QChar(0x200B),
        xinChao + QChar(0x0301),
    };
}

}  // namespace

namespace Checks {

void snapshot(Session& session, const QString& name) {
    // The view is made only when it will be rendered; snapshotView owns it then.
    if (!qEnvironmentVariableIsSet("TUTOR_QA_OUTPUT"))
        return;
    snapshotView(courseWindow(session), name);
}

void languages() {
    const LanguagePack& vietnamese = LanguagePack::vietnamese();
    const QString q = QStringLiteral("Quy tắc đánh giá là gì?");
    const QString firstWords = QStringLiteral("Quy tắc");
    const QString redacted = QStringLiteral("Đã ẩn nội dung");

    // 1. A scripted session that does not read aloud, in English.
    Session session(true);
    session.setAloud(false);
    Listener& listener = session.listener();
    SpeechEvents& events = session.voice().events();
    CHECK_THAT(session.language().isEnglish());

    // 2. Both packs' example lines are understood; both banks are complete.
    for (const LanguagePack& pack : LanguagePack::all()) {
        for (const QString& line : pack.examples())
            CHECK_VALUE(pack.match(line, false).intent);
        CHECK_THAT(Presets::bank(pack).size() == 7);
        for (const QList<Reply>& replies : Presets::bank(pack))
            CHECK_THAT(replies.size() == 3);
    }

    // 3. Every permission problem falls back to typing, in Vietnamese.
    const QString allowed = QStringLiteral("allowed");
    const QString typing = QStringLiteral("nhập chữ");
    for (const char* word : {"restricted", "denied", "unconfigured"}) {
        const QString w = QString::fromLatin1(word);
        CHECK_THAT(Listener::status(vietnamese, w, allowed, std::nullopt).contains(typing));
        CHECK_THAT(Listener::status(vietnamese, allowed, w, std::nullopt).contains(typing));
    }
    CHECK_THAT(Listener::status(vietnamese, allowed, allowed, QStringLiteral("unsupported")).contains(typing));

    // 4. An English turn, half under way, to be left behind.
    std::optional<QString> englishVoice;
    if (!session.voices().isEmpty())
        englishVoice = session.voices().front().identifier;
    session.start();
    session.ask(Lesson::sample());
    session.setMic(true);
    const QUuid stale = listener.generation;
    listener.arm(std::make_shared<CaptureWindow>());
    listener.provisional(QStringLiteral("Can I"));
    session.setDraft(QStringLiteral("draft"));
    const auto u1 = std::make_shared<SpeechUtterance>(Lesson::welcome());
    events.prepare(u1);
    CHECK_THAT(session.preparingVoice() && !session.speaking());

    // 5. The switch; the English utterance starting late is dropped.
    session.selectLanguage(QStringLiteral("vi-VN"));
    events.start(u1);
    CHECK_THAT(!session.preparingVoice() && !session.speaking());

    // 6. So is recognition of the English turn.
    listener.transcript(QStringLiteral("xin chào"), false, stale);
    listener.transcript(QStringLiteral("xin chào"), true, stale);
    CHECK_THAT(!session.speaking() && !session.mic() && listener.released() && session.draft().isEmpty());
    CHECK_THAT(session.inputCaption().isEmpty() && session.caption().isEmpty() && session.lesson().lines().isEmpty());

    // 7. Only Vietnamese voices; an English one is refused.
    for (const SpeechVoice& voice : session.voices())
        CHECK_THAT(voice.language == LanguagePack::vietnamese().id());
    if (englishVoice) {
        session.selectVoice(*englishVoice);
        CHECK_THAT(session.voiceID().isEmpty());
    }

    // 8. Decomposed Vietnamese, dictated or typed, is shown precomposed.
    listener.provisional(decomposed(firstWords));
    CHECK_THAT(sameBytes(session.inputCaption(), firstWords));
    listener.final(decomposed(q));
    CHECK_THAT(sameBytes(session.inputCaption(), q));
    session.ask(decomposed(q));
    const Reply r = CHECK_VALUE(lastLine(session))->reply;
    CHECK_THAT(session.inputLabel() == QStringLiteral("Đã nhập") && sameBytes(session.inputCaption(), q));
    CHECK_THAT(r.text().contains(Lesson::passage()) && r.source == Lesson::citation() &&
               r.spoken().contains(QStringLiteral("Không được tự duyệt")) && session.caption() == r.spoken());

    // 9. Asking again repeats the rule.
    snapshot(session, QStringLiteral("vi-rule"));
    session.ask(QStringLiteral("Nhắc lại"));
    CHECK_THAT(lastLine(session) != nullptr && lastLine(session)->reply.text() == r.text());

    // 10. The builder reviewing their own change is a retry.
    session.setChoice(Reviewer::minh);
    session.check();
    CHECK_THAT(!session.lesson().practice().accepted() &&
               session.lesson().practice().result().contains(QStringLiteral("Thử lại")));

    // 11. Another seat is accepted.
    snapshot(session, QStringLiteral("vi-retry"));
    session.setChoice(Reviewer::ana);
    session.check();
    CHECK_THAT(session.lesson().practice().accepted() && session.inputCaption() == QStringLiteral("Ana · Kiểm thử"));
    CHECK_THAT(session.caption() == session.lesson().practice().result());

    // 12. Progress earns no score.
    session.ask(QStringLiteral("Tôi đã hoàn thành gì?"));
    CHECK_THAT(session.caption().contains(QStringLiteral("không tính điểm")));

    // 13. The Vietnamese replies speak of roles, never of "someone else",
    // and never read out the rule or its source.
    for (const Presets::Intent intent :
         {Presets::Intent::rule, Presets::Intent::practice, Presets::Intent::selfReview, Presets::Intent::judge}) {
        const auto entry = Presets::bank(vietnamese).constFind(intent);
        const QList<Reply>& replies =
            *CHECK_VALUE(entry == Presets::bank(vietnamese).constEnd() ? nullptr : &entry.value());
        for (const Reply& reply : replies) {
            CHECK_THAT(
                reply.text().contains(QStringLiteral("vai trò")) &&
                !reply.text().contains(QStringLiteral("người khác")) && !reply.spoken().contains(Lesson::passage()) &&
                !reply.spoken().contains(QStringLiteral("CORVEL")) && !reply.spoken().contains(QStringLiteral("§")));
        }
    }

    // 14. The accepted practice names two independent roles; asking to try
    // again is not read aloud.
    CHECK_THAT(session.lesson().practice().result().contains(QStringLiteral("hai vai trò độc lập")));
    snapshot(session, QStringLiteral("vi-success"));
    session.ask(QStringLiteral("Dừng lại. Để tôi thử."));
    CHECK_THAT(lastLine(session) != nullptr && !lastLine(session)->reply.readAloud);

    // 15. Personal details never reach a caption or the chat record.
    for (const QString& sample : privacySamples()) {
        listener.provisional(sample);
        CHECK_THAT(session.inputCaption() == redacted);
        session.ask(sample);
        CHECK_THAT(session.inputCaption() == redacted && lastLine(session) != nullptr &&
                   lastLine(session)->question == redacted);
        CHECK_THAT(!session.caption().contains(sample));
    }

    // 16. Speech of the current language is reported; no word yet.
    const auto u2 = std::make_shared<SpeechUtterance>(QStringLiteral("Xin chào"));
    events.prepare(u2);
    events.start(u2);
    CHECK_THAT(session.speaking() && !session.preparingVoice() && session.speechCue().isEmpty());

    // 17. A paused lesson records nothing.
    session.pause();
    const qsizetype lines = session.lesson().lines().size();
    session.ask(q);
    CHECK_THAT(session.lesson().lines().size() == lines);

    // 18. Switching back while paused keeps the pause and the practice.
    session.selectLanguage(QStringLiteral("en-US"));
    CHECK_THAT(session.lesson().phase() == Lesson::Phase::paused && session.caption().isEmpty() &&
               session.lesson().practice().accepted());

    // 19. Resuming speaks nothing that was cut off.
    session.resume();
    CHECK_THAT(!session.speaking() && !session.voice().playing() && session.choice() == Reviewer::ana);

    // 20. In English again.
    session.ask(QStringLiteral("repeat"));
    CHECK_THAT(session.caption() == Lesson::welcome());

    // 21. Stop clears the practice and the caption.
    session.stop();
    CHECK_THAT(!session.lesson().practice().checked().has_value() && session.inputCaption().isEmpty());

    report(QStringLiteral("PASS EN/VI switch, stale speech and recognition, NFC, privacy, retry, progress, pause and "
                          "permission fallbacks · local VI voices=%1")
               .arg(Voice::choices(vietnamese).size()));
}

}  // namespace Checks
