// A spoken dinner-shift answer through the real sound server: another
// process plays espeak-ng's words into a null sink whose monitor is this
// process's microphone, and the shift session's own listener, recognizer
// and matcher turn them into a proposal.
#include "shift/ShiftSession.h"
#include "support/PrivateSink.h"
#include "support/WaitFor.h"

#include "course/LanguagePack.h"
#include "platform/Microphone.h"
#include "platform/Recognizers.h"

#include <gtest/gtest.h>
#include <QProcess>
#include <QTemporaryDir>

using namespace std::chrono_literals;

TEST(ShiftVoice, SpokenAnswerBecomesTheProposalItNames) {
    if (!qEnvironmentVariableIsSet("PELLAX_AUDIO_SINK"))
        GTEST_SKIP() << "needs the test run's sound server to play into";
    const PrivateSink sink(QStringLiteral("pellax_shift_voice_test"));
    ASSERT_TRUE(sink.ready()) << "pactl could not make a null sink";
    ASSERT_EQ(Microphone::probe(), AudioSource::Access::authorized) << "no input device on the test sound server";

    QTemporaryDir folder;
    const QString wav = folder.filePath(QStringLiteral("answer.wav"));
    ASSERT_EQ(QProcess::execute(QStringLiteral("espeak-ng"),
                                {QStringLiteral("-v"), QStringLiteral("en-us"), QStringLiteral("-w"), wav,
                                 QStringLiteral("I'll check the receipt log")}),
              0);

    // The bundle's recognizer, for a program outside the bundle.
    Listener::Platform platform = Listener::machine();
    platform.recognizer = Recognizers::over(QStringLiteral(PELLAX_MACOS_DIR "/../Resources/speech"));
    const std::shared_ptr<SpeechRecognizer> recognizer = platform.recognizer(LanguagePack::english().id());
    ASSERT_NE(recognizer, nullptr);
    ASSERT_TRUE(recognizer->isAvailable());
    Environment environment;
    environment.listener = platform;
    environment.foreground = [](const QObject*) { return true; };

    ShiftSession session(LanguagePack::english(), QString(), false, PracticeProbe(), environment);
    session.choose(DinnerShift::Action::start, DinnerShift::Scene::intro, std::nullopt);
    ASSERT_EQ(session.state().scene, DinnerShift::Scene::first);
    session.openAnswer();
    session.listen();
    // What the recognizer made of it, for the failure message.
    QString heard;
    session.listener().final = [&heard, final = session.listener().final](const QString& text) {
        heard = text;
        final(text);
    };
    ASSERT_TRUE(waitFor([&] { return session.micActive() || !session.listening(); }, 5s));
    ASSERT_TRUE(session.micActive()) << session.feedback().toStdString();
    EXPECT_TRUE(session.remainingSeconds().has_value());
    // The null sink delivers its first samples up to two seconds after a
    // capture starts.
    waitFor([] { return false; }, 2500ms);
    EXPECT_EQ(QProcess::execute(QStringLiteral("paplay"), {QStringLiteral("--device=") + sink.name, wav}), 0);
    EXPECT_TRUE(waitFor([&] { return !session.listening(); }, 15s));

    ASSERT_TRUE(session.proposal()) << "heard \"" << heard.toStdString() << "\", " << session.feedback().toStdString();
    EXPECT_EQ(session.proposal()->action, DinnerShift::Action::check);
    EXPECT_TRUE(session.proposal()->heard);
    session.confirm(session.proposal()->id, InputEvent{InputEvent::Kind::leftMouseUp, 1, false, 0});
    EXPECT_EQ(session.state().scene, DinnerShift::Scene::checked);
}
