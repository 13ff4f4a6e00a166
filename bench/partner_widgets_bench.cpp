// Two widgets of the partner screen: one studio playback tick (the frame
// read, the view updated and painted on Pel's card) and one refresh of the
// café role-play after a model change, painted. Target: a tick under 4 ms,
// so playback keeps 25 frames a second.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QVBoxLayout>
#include <cmath>

#include "course/LanguagePack.h"
#include "kit/gui/Theme.h"
#include "partner/PartnerCafe.h"
#include "partner/PartnerSession.h"
#include "partner/StudioEnvelope.h"
#include "partner/gui/PartnerCafeView.h"
#include "partner/gui/StudioPlaybackView.h"

namespace {

// Appends value lowest byte first, the order a WAVE header needs: 24000 is 0x5DC0, so its bytes go
// out as C0 5D 00 00.
void put(QByteArray& bytes, quint32 value) {
    for (int i = 0; i < 4; ++i)
        bytes.append(char((value >> (8 * i)) & 0xff));
}

// A 7.5 s mono 24 kHz clip of a square wave.
QByteArray clip() {
    const int samples = 180000;
    QByteArray bytes("RIFF");
    // The RIFF size counts what follows this field: 36 header bytes plus two per sample, 360036
    // here.
    put(bytes, quint32(36 + 2 * samples));
    bytes.append("WAVEfmt ");
    // The first and last words each pack more than meets the eye: 0x10001 is PCM then one channel,
    // 0x100002 a 2-byte block then 16 bits per sample, low half first.
    for (quint32 word : {16u, 0x10001u, 24000u, 48000u, 0x100002u})
        put(bytes, word);
    bytes.append("data");
    put(bytes, quint32(2 * samples));
    for (int i = 0; i < samples; ++i) {
        // The sign flips on each sample while the size climbs from 0 to 7999 within each second,
        // so the value stays inside 16 bits.
        const qint16 value = qint16((i % 2 ? 1 : -1) * (i % 24000) / 3);
        bytes.append(char(quint16(value) & 0xff));
        bytes.append(char(quint16(value) >> 8));
    }
    return bytes;
}

std::unique_ptr<PartnerSession> scripted() {
    return std::make_unique<PartnerSession>(*PartnerPractice::embedded(), LanguagePack::english(), QString(), true,
                                            PracticeProbe(), nullptr);
}

void settle(QWidget& window) {
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents();
    window.repaint();
}

void BM_StudioTick(benchmark::State& state) {
    // Declared before the card so that it is destroyed after it: the card's child view is given a
    // raw pointer to this session.
    const auto session = scripted();
    QWidget card;
    card.setPalette(Theme::darkPalette());
    auto* layout = new QVBoxLayout(&card);
    layout->setContentsMargins(9, 9, 9, 9);
    auto* view = new StudioPlaybackView(session.get());
    view->setReduceMotion(false);
    layout->addWidget(view);
    card.resize(310, 159);
    card.show();
    session->studioQuestion();
    session->playback().studioReadyForQA(std::nullopt, StudioEnvelope::make(clip()), 0);
    settle(card);
    double t = 0;
    for (auto _ : state) {
        // Wraps at the clip's length and keeps the remainder: 187 ticks reach 7.48, and the next
        // gives 7.52, which becomes 0.02.
        t = std::fmod(t + 0.04, 7.5);
        session->playback().studioTimeForQA(t);
        view->refresh();
        card.repaint();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_CafeRefresh(benchmark::State& state) {
    const auto session = scripted();
    session->selectWorkshop(12);
    session->roleplay().beginCafe();
    QWidget card;
    card.setPalette(Theme::lightPalette());
    auto* layout = new QVBoxLayout(&card);
    layout->setContentsMargins(16, 16, 16, 16);
    auto* view = new PartnerCafeView(session.get());
    layout->addWidget(view);
    card.resize(440, 560);
    card.show();
    settle(card);
    for (auto _ : state) {
        // A pick, then back to the first step.
        session->roleplay().chooseCafe(0, session->roleplay().cafeStep().value_or(0));
        view->refresh();
        QApplication::processEvents();
        card.repaint();
        // The clock stops while the café is ended and begun again, so each timed pass starts from
        // a freshly begun, already painted café and the reset adds nothing to the result.
        state.PauseTiming();
        session->roleplay().endCafe();
        session->roleplay().beginCafe();
        view->refresh();
        settle(card);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_StudioTick)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CafeRefresh)->Unit(benchmark::kMillisecond);
