// The partner screen at 820 × 636, offscreen: the time from a model change
// (a reveal, a step to the next case) to the refreshed screen painted, and
// one studio playback tick inside the screen (the view's refresh from one
// playback frame and its paint over Pel's card), and a write to the café
// alone (its rehearsed reply reviewed, then opened again) to the screen
// painted, which redraws only where the café shows. Target: a tick under 4 ms,
// so the clip keeps 25 frames a second.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "partner/PartnerCafe.h"
#include "partner/PartnerPractice.h"
#include "partner/PartnerSession.h"
#include "partner/StudioEnvelope.h"
#include "partner/gui/PartnerView.h"
#include "partner/gui/StudioPlaybackView.h"

namespace {

// A mono 24 kHz clip of 7.5 s whose loudness rises and falls each second.
QByteArray clip() {
    const int samples = 7 * 24000 + 12000;
    QByteArray bytes("RIFF");
    const auto put = [&bytes](quint32 word) {
        for (int i = 0; i < 4; ++i)
            bytes.append(char((word >> (8 * i)) & 0xff));
    };
    put(quint32(36 + 2 * samples));
    bytes.append("WAVEfmt ");
    for (quint32 word : {16u, 0x10001u, 24000u, 48000u, 0x100002u})
        put(word);
    bytes.append("data");
    put(quint32(2 * samples));
    for (int i = 0; i < samples; ++i) {
        const double phase = (i % 24000) / 24000.0;
        const auto value = qint16((i % 2 ? 1 : -1) * 16000 * (phase < 0.5 ? phase * 2 : 2 - phase * 2));
        bytes.append(char(quint16(value) & 0xff));
        bytes.append(char(quint16(value) >> 8));
    }
    return bytes;
}

// The screen in a shown window of its own size, as a learner has it.
struct Shown {
    Shown()
        : session(*PartnerPractice::embedded(), LanguagePack::english(), QString(), true, PracticeProbe(), nullptr) {
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        view = new PartnerView(&session);
        layout->addWidget(view);
        window.show();
        settle();
    }

    // The coalesced refresh runs, then the window paints.
    void settle() {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        window.repaint();
    }

    PartnerSession session;
    QWidget window;
    PartnerView* view = nullptr;
};

void BM_RefreshAfterChange(benchmark::State& state) {
    Shown shown;
    PartnerSession& session = shown.session;
    session.selectWorkshop(7);
    shown.settle();
    int step = 0;
    for (auto _ : state) {
        // One change each: question → hint → answer, then on to the next
        // case (or back to the first).
        if (step % 3 < 2)
            session.reveal();
        else
            session.move(session.practice().index() + 1 < session.practice().questions().size() ? 1 : -2);
        ++step;
        shown.settle();
    }
}

void BM_RefreshAfterCafeWrite(benchmark::State& state) {
    Shown shown;
    PartnerSession& session = shown.session;
    session.selectWorkshop(12);
    session.roleplay().beginCafe();
    session.roleplay().beginCafeReply();
    shown.settle();
    auto* reply = shown.view->findChild<QPlainTextEdit*>(QStringLiteral("partner.cafe.reply"));
    if (reply == nullptr) {
        state.SkipWithError("no café reply on the screen");
        return;
    }
    reply->insertPlainText(QStringLiteral("A table for two, please."));
    shown.settle();
    for (auto _ : state) {
        if (session.roleplay().cafeReviewing())
            session.roleplay().editCafeReply();
        else
            session.roleplay().reviewCafeReply();
        shown.settle();
    }
    if (!session.roleplay().cafeReplyActive())
        state.SkipWithError("the reply closed");
}

void BM_StudioTick(benchmark::State& state) {
    Shown shown;
    PartnerSession& session = shown.session;
    session.selectWorkshop(7);
    session.studioQuestion();
    session.playback().studioReadyForQA(std::nullopt, StudioEnvelope::make(clip()), 0);
    shown.settle();
    auto* playback = shown.view->findChild<StudioPlaybackView*>();
    if (playback == nullptr || !playback->isVisible()) {
        state.SkipWithError("no studio playback on the screen");
        return;
    }
    playback->setReduceMotion(false);
    double t = 0;
    for (auto _ : state) {
        t = t + 0.04 < 7.4 ? t + 0.04 : 0;
        session.playback().studioTimeForQA(t);
        playback->refresh();
        playback->repaint();
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_RefreshAfterChange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshAfterCafeWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StudioTick)->Unit(benchmark::kMillisecond);
