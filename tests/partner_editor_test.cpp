/*
 * Takes one session through three draft editors in turn, checking what attaching, typing and
 * clearing do to their text and to the session's signals. The fixture swaps the audio factory
 * before a test body runs and puts an empty one back afterwards, because the replacement is set
 * through a static call and would outlive the test. The test is one sequence: later steps rely on
 * the text and the closed card game that earlier ones leave behind.
 */
#include "kit/gui/DraftEditor.h"
#include "support/PacedOutput.h"

#include "course/LanguagePack.h"
#include "drills/DrillGames.h"
#include "partner/PartnerPractice.h"
#include "partner/PartnerSession.h"
#include "platform/AudioOutput.h"
#include "voice/Voice.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QSignalSpy>
#include <QTest>
#include <memory>

// The partner session over the kit's private draft editor: attaching,
// releasing, typed keys and compositions.
namespace {

class PartnerEditorTest : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so scripted() can dereference
        // this optional without checking it again.
        ASSERT_TRUE(PartnerPractice::embedded().has_value());
        AudioOutput::replaceFactory([] { return std::make_unique<PacedOutput>(); });
    }
    void TearDown() override {
        AudioOutput::replaceFactory({});
        // The body's session is already destroyed here. The wait keeps processing events, and a
        // voice still stopping after 5000 ms fails the test.
        EXPECT_TRUE(QTest::qWaitFor([] { return !Voice::stopping(); }, 5000));
    }

    static std::unique_ptr<PartnerSession> scripted() {
        return std::make_unique<PartnerSession>(*PartnerPractice::embedded(), LanguagePack::english(), QString(), true,
                                                PracticeProbe(), nullptr);
    }
};

TEST_F(PartnerEditorTest, DraftEditorAttachment) {
    const auto session = scripted();
    std::unique_ptr<DraftEditor> first(DraftEditor::make(true));
    session->attach(first.get());
    first->setText(QStringLiteral("first draft"));
    session->attach(first.get());
    EXPECT_EQ(first->text(), QStringLiteral("first draft")) << "the same editor again changes nothing";
    EXPECT_EQ(session->editor(), first.get());

    // A second editor empties the first.
    std::unique_ptr<DraftEditor> second(DraftEditor::make(true));
    second->setText(QStringLiteral("second draft"));
    session->attach(second.get());
    EXPECT_TRUE(first->text().isEmpty());
    EXPECT_EQ(second->text(), QStringLiteral("second draft"));
    EXPECT_EQ(session->editor(), second.get());
    // Refilling the detached editor is the probe: had the session gone back to it once the second
    // was destroyed, attaching the third would wipe "old".
    first->setText(QStringLiteral("old"));
    second.reset();
    EXPECT_EQ(session->editor(), nullptr);
    std::unique_ptr<DraftEditor> third(DraftEditor::make(true));
    session->attach(third.get());
    EXPECT_EQ(first->text(), QStringLiteral("old")) << "a released editor leaves nothing to clear";

    // A typed key announces a change of the session.
    third->setFocus();
    QSignalSpy before(session.get(), &PartnerSession::willChange);
    QSignalSpy after(session.get(), &PartnerSession::changed);
    QTest::keyClick(third.get(), Qt::Key_A);
    EXPECT_EQ(third->text(), QStringLiteral("a"));
    EXPECT_GE(before.count(), 1);
    // One key may cause several announcements, so only the pairing of willChange with changed is
    // fixed, not their number.
    EXPECT_EQ(before.count(), after.count());
    EXPECT_FALSE(session->cards().canOpenLateReplies()) << "the draft holds text";

    // Not while a card game is open.
    third->setText(QString());
    session->cards().openLateReplies();
    ASSERT_TRUE(session->cards().lateReplies().has_value());
    before.clear();
    QTest::keyClick(third.get(), Qt::Key_B);
    EXPECT_EQ(third->text(), QStringLiteral("b"));
    EXPECT_EQ(before.count(), 0);
    session->cards().setLateReplies(std::nullopt);

    // clearDraft() over a composition.
    QInputMethodEvent composing(QStringLiteral("xin"), {});
    QCoreApplication::sendEvent(third.get(), &composing);
    ASSERT_TRUE(third->hasMarkedText());
    int edits = 0;
    // Installed after the composition began, so the count covers only what clearDraft() does.
    third->setEdited([&edits] { ++edits; });
    session->clearDraft();
    EXPECT_TRUE(third->text().isEmpty());
    EXPECT_FALSE(third->hasMarkedText());
    EXPECT_EQ(edits, 0) << "the model's own writes are no edits";
    EXPECT_TRUE(session->draftNotice().isEmpty());
}

}  // namespace
