/*
 * Puts the partner screen into a table of scripted states, in each language pack, and reports as
 * text lines what does not fit, overlaps or leaves the margins. A fresh screen is built per state
 * and language, its script runs, and the view is measured after it has settled, since the checker
 * reads live geometry. An empty list is a pass, so a second test damages a screen on purpose to
 * show that the checker does report. The fixture swaps the audio output in before a test and takes
 * it out afterwards.
 */
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QSet>

#include "course/LanguagePack.h"
#include "kit/gui/Announcer.h"
#include "kit/gui/FitText.h"
#include "partner/gui/PartnerView.h"
#include "platform/AudioOutput.h"
#include "platform/Speech.h"
#include "support/PacedOutput.h"
#include "support/PartnerShots.h"
#include "voice/Voice.h"

using namespace Qt::StringLiterals;

namespace {

// The texts that may shrink or lose their start or end to fit: the
// provisional line keeps its end, the guide's status shrinks to 90 %, the
// guide line and the line being heard hold at most their lines.
const QSet<QString> mayFit{u"partner.provisional"_s, u"partner.guideStatus"_s, u"partner.guideLine"_s,
                           u"partner.studioLine"_s};

QString where(const QWidget* widget) {
    // Prepending on the way up puts the outermost ancestor first; a widget without an object name
    // appears by its class name.
    QStringList path;
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget())
        path.prepend(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
    return path.join(u" / "_s);
}

bool insideScroll(const QWidget* widget, const QWidget* root) {
    // Starts at the parent, so a scroll area does not count as inside itself, and stops at the
    // root, so one around the view is ignored.
    for (const QWidget* w = widget->parentWidget(); w != nullptr && w != root; w = w->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(w) != nullptr)
            return true;
    return false;
}

// What does not fit, overlaps or leaves the content area, one line each.
QStringList faults(PartnerView* view) {
    QStringList found;
    // The 820 x 636 view less 18 on each side: 820 - 36 = 784 and 636 - 36 = 600.
    const QRect content(18, 18, 784, 600);
    const QList<QWidget*> all = view->findChildren<QWidget*>();
    for (QWidget* widget : all) {
        // A screen reader's notification takes no room by design.
        if (!widget->isVisibleTo(view) || widget->isWindow() || qobject_cast<Announcer*>(widget) != nullptr)
            continue;
        if (auto* label = qobject_cast<FitLabel*>(widget); label != nullptr && !label->text().isEmpty()) {
            const TextFit::Result fit = label->layout(label->width());
            if (!mayFit.contains(label->objectName()) && (fit.cut || fit.shrunk))
                found << u"cut or shrunk: "_s + where(widget) + u" \""_s + label->text() + u"\""_s;
            // One pixel of slack: a text 21 high passes in a box of 20, one of 22 does not.
            if (fit.height > label->height() + 1)
                found << u"taller than its box: "_s + where(widget);
        }
        if (auto* label = qobject_cast<QLabel*>(widget); label != nullptr && label->wordWrap()) {
            if (label->heightForWidth(label->width()) > label->height() + 1)
                found << u"taller than its box: "_s + where(widget);
        }
        if (!insideScroll(widget, view)) {
            // Mapped to the view because geometry() is relative to the parent. Scrolled content
            // may lie outside, and direct children of the view are exempt.
            const QRect box(widget->mapTo(view, QPoint(0, 0)), widget->size());
            if (!content.contains(box) && widget->parentWidget() != view)
                found << u"outside the content area: "_s + where(widget);
        }
        // Visible siblings never overlap.
        const QWidget* parent = widget->parentWidget();
        if (parent == nullptr)
            continue;
        for (QObject* other : parent->children()) {
            auto* sibling = qobject_cast<QWidget*>(other);
            // Comparing addresses skips the widget itself and reports a pair once, not from both
            // sides.
            if (sibling == nullptr || sibling <= widget || !sibling->isVisibleTo(view) || sibling->isWindow() ||
                qobject_cast<Announcer*>(sibling) != nullptr)
                continue;
            if (sibling->geometry().intersects(widget->geometry()))
                found << u"overlap: "_s + where(widget) + u" and "_s + where(sibling);
        }
    }
    return found;
}

class PartnerShotsTest : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running without its cases.
        ASSERT_TRUE(PartnerPractice::embedded().has_value());
        AudioOutput::replaceFactory([] { return std::make_unique<PacedOutput>(); });
    }
    void TearDown() override {
        AudioOutput::replaceFactory({});
        // Runs the event loop for up to 5 s, so that a voice still stopping does not reach into
        // the next test.
        EXPECT_TRUE(QTest::qWaitFor([] { return !Voice::stopping(); }, 5000));
    }
};

TEST_F(PartnerShotsTest, EveryStateFitsTheScreenInBothLanguages) {
    for (const PartnerShots::Shot& shot : PartnerShots::table()) {
        for (const LanguagePack& pack : LanguagePack::all()) {
            SCOPED_TRACE(std::string(shot.name) + " " + pack.id().toStdString());
            PartnerShots::Screen screen(pack, shot.dark);
            shot.script(screen);
            screen.settle();
            // The checker's content area is a fixed rectangle, so its findings mean something at
            // this size alone.
            EXPECT_EQ(screen.view->size(), QSize(820, 636));
            const QStringList found = faults(screen.view);
            EXPECT_TRUE(found.isEmpty()) << found.join(u"\n"_s).toStdString();
        }
    }
}

TEST_F(PartnerShotsTest, TheCheckFindsACutTextAndAnOverlap) {
    PartnerShots::Screen screen(LanguagePack::english());
    // With no findings beforehand, the two below can come from the damage alone.
    ASSERT_TRUE(faults(screen.view).isEmpty());
    auto* notice = screen.find<FitLabel>(u"partner.notice"_s);
    notice->setText(notice->text().repeated(3));
    // The microphone status moved onto the level switch.
    screen.find(u"partner.mic"_s)->move(screen.find(u"partner.level"_s)->pos());
    const QString found = faults(screen.view).join(u"\n"_s);
    EXPECT_TRUE(found.contains(u"cut or shrunk: "_s)) << found.toStdString();
    EXPECT_TRUE(found.contains(u"overlap: "_s)) << found.toStdString();
}

}  // namespace
