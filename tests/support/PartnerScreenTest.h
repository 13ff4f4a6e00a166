#pragma once

#include "PacedOutput.h"
#include "partner/PartnerPractice.h"
#include "platform/AppState.h"
#include "platform/AudioOutput.h"
#include "platform/Speech.h"
#include "voice/Voice.h"

#include <gtest/gtest.h>
#include <QList>
#include <QString>
#include <QTest>
#include <memory>

// The partner screens offscreen: the embedded practice, a sound device that
// plays in real time, one English and one Vietnamese voice and no window
// probes; every voice has stopped before the next test starts.
class PartnerScreenTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(PartnerPractice::embedded().has_value());
        AudioOutput::replaceFactory([] { return std::make_unique<PacedOutput>(); });
        SpeechVoices::replaceInstalled([] {
            using namespace Qt::StringLiterals;
            return QList<SpeechVoice>{{u"en-US"_s, u"espeak-ng.test/en"_s, u"Anna"_s},
                                      {u"vi-VN"_s, u"espeak-ng.test/vi"_s, u"Lan"_s}};
        });
        AppState::setActiveProbe({});
        AppState::setKeyWindowProbe({});
    }
    void TearDown() override {
        SpeechVoices::replaceInstalled({});
        AudioOutput::replaceFactory({});
        EXPECT_TRUE(QTest::qWaitFor([] { return !Voice::stopping(); }, 5000));
    }
};
