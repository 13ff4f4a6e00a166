// A spoken answer dictated into the partner's private draft through the real
// sound server: another process plays espeak-ng speaking a sentence of the
// case book into a null sink whose monitor is this process's microphone,
// and the partner session's own listener and recognizer write it down.
#include "partner/PartnerSession.h"
#include "support/PrivateSink.h"
#include "support/WaitFor.h"

#include "kit/gui/DraftEditor.h"
#include "platform/AppState.h"
#include "platform/Microphone.h"
#include "platform/Recognizers.h"
#include "tutor/Session.h"

#include <gtest/gtest.h>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdio>

using namespace std::chrono_literals;
using Phase = PartnerSession::DictationPhase;

namespace {

// The first sentence of the book's English model answers short enough to
// say well inside the answer window.
QString spokenSentence(const PartnerPractice& book) {
    static const QRegularExpression end(QStringLiteral("(?<=[.?!])\\s+"));
    PartnerPractice cursor = book;
    for (const PartnerPractice::Level level : PartnerPractice::allLevels) {
        cursor.select(level);
        for (const PartnerPractice::Case& c : cursor.questions()) {
            for (const QString& sentence : c.en.answer.split(end, Qt::SkipEmptyParts)) {
                const qsizetype words = sentence.split(QLatin1Char(' '), Qt::SkipEmptyParts).size();
                if (words >= 6 && words <= 14)
                    return sentence;
            }
        }
    }
    return {};
}

}  // namespace

TEST(PartnerVoice, ASpokenAnswerIsAddedToTheDraft) {
    if (!qEnvironmentVariableIsSet("PELLAX_AUDIO_SINK"))
        GTEST_SKIP() << "needs the test run's sound server to play into";
    const PrivateSink sink(QStringLiteral("pellax_partner_voice_test"));
    ASSERT_TRUE(sink.ready()) << "pactl could not make a null sink";
    ASSERT_EQ(Microphone::probe(), AudioSource::Access::authorized) << "no input device on the test sound server";

    const std::optional<PartnerPractice>& book = PartnerPractice::embedded();
    ASSERT_TRUE(book.has_value());
    const QString sentence = spokenSentence(*book);
    ASSERT_FALSE(sentence.isEmpty());
    QTemporaryDir folder;
    const QString wav = folder.filePath(QStringLiteral("answer.wav"));
    ASSERT_EQ(QProcess::execute(QStringLiteral("espeak-ng"),
                                {QStringLiteral("-v"), QStringLiteral("en-us"), QStringLiteral("-w"), wav, sentence}),
              0);

    // The bundle's recognizer, for a program outside the bundle.
    Listener::Platform platform = Listener::machine();
    platform.recognizer = Recognizers::over(QStringLiteral(PELLAX_MACOS_DIR "/../Resources/speech"));
    const std::shared_ptr<SpeechRecognizer> recognizer = platform.recognizer(LanguagePack::english().id());
    ASSERT_NE(recognizer, nullptr);
    ASSERT_TRUE(recognizer->isAvailable());
    Environment machine;
    machine.listener = platform;

    Session parent(false, machine);
    parent.openPartner(*book);
    PartnerSession* partner = parent.partner();
    ASSERT_NE(partner, nullptr);
    ASSERT_FALSE(partner->qa());
    QWidget window;
    DraftEditor* editor = DraftEditor::make(true, &window);
    partner->attach(editor);
    AppState::setActiveProbe([] { return true; });
    AppState::setKeyWindowProbe([&] { return &window; });
    editor->setText(QStringLiteral("v1."));

    // What the recognizer made of it.
    QString heard;
    partner->dictate();
    ASSERT_EQ(partner->dictation(), Phase::preparing) << partner->draftNotice().toStdString();
    partner->turns().listener().final = [&heard, final = partner->turns().listener().final](const QString& text) {
        heard = text;
        final(text);
    };
    EXPECT_TRUE(waitFor([&] { return partner->micActive() || !partner->dictating(); }, 5s));
    EXPECT_EQ(partner->dictation(), Phase::listening) << partner->draftNotice().toStdString();
    EXPECT_TRUE(partner->remainingSeconds().has_value());
    // The null sink delivers its first samples up to two seconds after a
    // capture starts.
    waitFor([] { return false; }, 2500ms);
    EXPECT_EQ(QProcess::execute(QStringLiteral("paplay"), {QStringLiteral("--device=") + sink.name, wav}), 0);
    EXPECT_TRUE(waitFor([&] { return partner->dictation() == Phase::detected; }, 5s));
    partner->doneSpeaking();
    EXPECT_TRUE(waitFor([&] { return !partner->dictating(); }, 15s));

    std::printf("spoken:     %s\nrecognized: %s\n", qPrintable(sentence), qPrintable(heard));
    std::fflush(stdout);
    AppState::setActiveProbe({});
    AppState::setKeyWindowProbe({});

    EXPECT_FALSE(heard.trimmed().isEmpty());
    EXPECT_EQ(editor->text(), QStringLiteral("v1. ") + heard);
    EXPECT_EQ(partner->draftNotice(), QStringLiteral("Added to your draft. Check the text."));
    parent.stop();
}
