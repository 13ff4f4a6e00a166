/*
 * Drives a VoicePicker and its menu against a Session, with a made-up list of installed voices in
 * place of the machine's. Each test builds the session first and hands the picker a pointer to it,
 * then reads the menu through entries(). Influence runs both ways: triggering an entry changes the
 * session's voice, and a new session language changes the picker's title, tool tip and entries.
 * The list of voices is shared by the whole process, so it is set before a picker is built and
 * taken away after the test.
 */
#include "voice/gui/VoicePicker.h"

#include "platform/Speech.h"
#include "tutor/Session.h"
#include "voice/Voice.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QMenu>
#include <QTest>

namespace {

// Sets only the first three fields; the ones after them keep their defaults.
SpeechVoice voice(const char* language, const char* identifier, const char* name) {
    return SpeechVoice{QString::fromUtf8(language), QString::fromUtf8(identifier), QString::fromUtf8(name)};
}

class VoicePickerTest : public testing::Test {
protected:
    void SetUp() override {
        // Voices of both languages, so that the menu for either one has something to leave out.
        const QList<SpeechVoice> installed = {
            voice("en-US", "espeak-ng.zoe", "Zoe"),
            voice("en-GB", "espeak-ng.daniel", "Daniel"),
            voice("vi-VN", "espeak-ng.linh", "Linh"),
        };
        // The lambda owns a copy of the list, because the local one is gone once SetUp returns.
        SpeechVoices::replaceInstalled([installed] { return installed; });
    }
    void TearDown() override { SpeechVoices::replaceInstalled({}); }

    // The menu as the learner sees it when it opens.
    static QList<QAction*> entries(VoicePicker& picker) {
        // Stands in for the opening of the menu without putting a popup on the screen. The entries
        // are read only after it, so whatever the picker does on opening is already done.
        emit picker.menu()->aboutToShow();
        QList<QAction*> shown;
        for (QAction* action : picker.menu()->actions()) {
            // Sections carry a title; bare separators do not.
            if (!action->isSeparator() || !action->text().isEmpty())
                shown << action;
        }
        return shown;
    }

    // Goes through entries(), so each lookup opens the menu anew. Returns the first action with
    // exactly this text, or null if there is none.
    static QAction* entry(VoicePicker& picker, const QString& text) {
        for (QAction* action : entries(picker)) {
            if (action->text() == text)
                return action;
        }
        return nullptr;
    }
};

TEST_F(VoicePickerTest, ListsTheSessionsVoices) {
    Session session(true);
    VoicePicker picker(&session);
    EXPECT_EQ(picker.size(), QSize(128, 28));
    EXPECT_TRUE(picker.isEnabled());
    EXPECT_EQ(picker.title(), QStringLiteral("Voice"));
    EXPECT_EQ(picker.toolTip(), QStringLiteral("Choose a local voice for the next response or replay"));

    QStringList texts;
    for (QAction* action : entries(picker))
        texts << action->text();
    // The section title "Local voice" counts as an entry. Linh is absent because the session is
    // still in English.
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Replay response"), QStringLiteral("Local voice"),
                                  QStringLiteral("Default voice"), QStringLiteral("Zoe · en-US"),
                                  QStringLiteral("Daniel · en-GB")}));
    QAction* standard = entry(picker, QStringLiteral("Default voice"));
    ASSERT_NE(standard, nullptr);
    EXPECT_TRUE(standard->isChecked());

    // The entry shows name and language, but the session stores the identifier and the title shows
    // the name alone.
    entry(picker, QStringLiteral("Daniel · en-GB"))->trigger();
    EXPECT_EQ(session.voiceID(), QStringLiteral("espeak-ng.daniel"));
    EXPECT_EQ(picker.title(), QStringLiteral("Daniel"));
    EXPECT_TRUE(entry(picker, QStringLiteral("Daniel · en-GB"))->isChecked());
    EXPECT_FALSE(entry(picker, QStringLiteral("Default voice"))->isChecked());

    entry(picker, QStringLiteral("Default voice"))->trigger();
    // The default is stored as an empty identifier, not as that of the voice that would speak.
    EXPECT_TRUE(session.voiceID().isEmpty());
    EXPECT_EQ(picker.title(), QStringLiteral("Voice"));
}

TEST_F(VoicePickerTest, FollowsTheSessionLanguage) {
    Session session(true);
    VoicePicker picker(&session);
    // Zoe is chosen before the language changes, so the title and the checked default below also
    // show that an English choice does not carry over into Vietnamese.
    session.selectVoice(QStringLiteral("espeak-ng.zoe"));
    session.selectLanguage(QStringLiteral("vi-VN"));
    EXPECT_EQ(picker.title(), QStringLiteral("Giọng đọc"));
    EXPECT_EQ(picker.toolTip(), QStringLiteral("Chọn giọng trên máy để nghe câu trả lời"));
    QStringList texts;
    for (QAction* action : entries(picker))
        texts << action->text();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Nghe lại"), QStringLiteral("Giọng trên máy"),
                                  QStringLiteral("Giọng mặc định"), QStringLiteral("Linh · vi-VN")}));
    EXPECT_TRUE(entry(picker, QStringLiteral("Giọng mặc định"))->isChecked());
}

TEST_F(VoicePickerTest, DisabledWithoutVoices) {
    // Replaces the fixture's list, and must do so before the picker is built: the check reads the
    // picker without opening its menu.
    SpeechVoices::replaceInstalled([] { return QList<SpeechVoice>(); });
    Session session(true);
    VoicePicker picker(&session);
    EXPECT_FALSE(picker.isEnabled());
}

TEST_F(VoicePickerTest, ReplayNeedsAnActiveLessonReadAloudWithTheMicrophoneOff) {
    struct Case {
        const char* name;
        bool start;
        bool aloud;
        bool mic;
        bool enabled;
    };
    // The first row meets all the conditions, and each later row breaks exactly one of them.
    const Case cases[] = {
        {"active lesson", true, true, false, true},
        {"lesson not started", false, true, false, false},
        {"not read aloud", true, false, false, false},
        {"microphone on", true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session session(true);
        session.setAloud(false);
        if (c.start)
            session.start();
        // Comes after start(), so reading aloud is off while the lesson starts and takes the
        // case's value only then.
        session.setAloud(c.aloud);
        session.setMic(c.mic);
        VoicePicker picker(&session);
        QAction* replay = entry(picker, QStringLiteral("Replay response"));
        // The entry is present in every case; only its enabled state changes.
        ASSERT_NE(replay, nullptr);
        EXPECT_EQ(replay->isEnabled(), c.enabled);
    }
}

}  // namespace
