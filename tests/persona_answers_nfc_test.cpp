/*
 * Guards the Unicode form of the text tables, since strings that look equal compare unequal when
 * one holds a composed letter and the other a letter plus a combining mark. handedOut walks the
 * public calls of the table classes in both languages and gathers what they return, and the first
 * test checks that list. The second test reads the listed source files themselves, which also
 * reaches tables that are not handed out.
 */
#include "course/LanguagePack.h"
#include "drills/Handover.h"
#include "partner/PartnerPractice.h"
#include "persona/PartnerCoaching.h"
#include "persona/PartnerFollowUp.h"
#include "persona/PelCafe.h"
#include "persona/PelExplain.h"
#include "persona/PelFollowUp.h"
#include "persona/PelRestatement.h"
#include "persona/PelTransfer.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QString>
#include <QStringList>

namespace {

// Every text the tables hand out, collected through their public operations.
QStringList handedOut() {
    QStringList texts;
    for (bool vi : {false, true}) {
        // Some classes take the vi flag and others the language pack, so both are kept in step
        // here.
        const LanguagePack& language = vi ? LanguagePack::vietnamese() : LanguagePack::english();
        for (int scene = 0; scene < 3; ++scene) {
            for (int index = 0; index < 6; ++index) {
                // Read without a check, as are other results below, so the loop bounds must stay
                // within the ranges of the tables.
                const PelFollowUp pair = *PelFollowUp::pair(vi, scene, index);
                texts << pair.question << pair.answer;
                for (PelRestatement style : {PelRestatement::example, PelRestatement::simpler})
                    texts << *style.answer(scene, index, vi);
            }
        }
        for (PelRestatement style : {PelRestatement::example, PelRestatement::simpler})
            texts << *style.title(vi);
        for (int round = 0; round < 2; ++round)
            for (const char* route : {"context", "request", "clarify"})
                for (int step = 0; step < 3; ++step)
                    texts << *PelExplain::prompt(round, step, QString::fromUtf8(route), vi);
        for (PartnerPractice::Level level : PartnerPractice::allLevels) {
            for (int first = 0; first < 2; ++first) {
                for (int second = 0; second < 2; ++second) {
                    // A new object for each of the four pick sequences, because choose moves the
                    // same object on. The texts of a stage have to be read before the next choice.
                    PelCafe cafe(level, vi);
                    texts << cafe.text() << cafe.options();
                    cafe.choose(first);
                    texts << cafe.text() << cafe.options();
                    cafe.choose(second);
                    texts << cafe.text();
                }
            }
        }
        for (int round = 0; round < 2; ++round) {
            for (int first = 0; first < 2; ++first) {
                for (int second = 0; second < 2; ++second) {
                    PelTransfer transfer = *PelTransfer::make(round);
                    texts << transfer.name(language) << transfer.options(language) << transfer.narration(language);
                    // next works only after a pick, and coaching is empty until both cards are
                    // done, so the order of these calls decides which texts are gathered.
                    transfer.pick(first);
                    transfer.next();
                    texts << transfer.narration(language);
                    transfer.pick(second);
                    transfer.next();
                    texts << transfer.narration(language) << transfer.coaching(language);
                }
            }
        }
        // Every card with every pick, and every recap.
        for (int round = 0; round < 2; ++round) {
            for (int step = 0; step < 4; ++step) {
                for (int index = 0; index < 3; ++index) {
                    // Fields are set directly to reach a card without playing up to it. Steps 0 to
                    // 3 are cards and step 4 is the recap, which gives 2 * 4 * 3 = 24 combinations
                    // of card and pick in each language.
                    Handover game;
                    game.round = round;
                    game.step = step;
                    texts << game.titles(language) << game.prompt(language) << game.facts(language)
                          << game.narration(language);
                    // Must come before feedback, whose result is read unchecked.
                    game.pick(index);
                    texts << *game.feedback(language);
                }
                Handover missed;
                missed.round = round;
                missed.step = 4;
                // The loop variable doubles as the number of the missed card, so the recap is read
                // for a first miss on each of the four cards.
                missed.firstMiss = step;
                texts << missed.coaching(language) << missed.teachBack(language) << missed.narration(language);
            }
            Handover clean;
            clean.round = round;
            clean.step = 4;
            texts << clean.coaching(language) << clean.teachBack(language) << clean.narration(language);
        }
        for (const char* level : {"basic", "developer", "advanced"}) {
            for (int n = 1; n <= 12; ++n) {
                // Pads the number to two digits, so developer and 7 give "developer-07", and the
                // ids run from basic-01 to advanced-12.
                const QString id = QStringLiteral("%1-%2").arg(QLatin1String(level)).arg(n, 2, 10, QLatin1Char('0'));
                texts << *PartnerCoaching::reason(id, vi) << *PartnerCoaching::text(id, vi, false)
                      << *PartnerCoaching::text(id, vi, true);
                for (int index = 0; index < 3; ++index) {
                    // A reply may be absent, so it is tested and skipped, unlike the coaching
                    // results above, which must exist for each id.
                    if (const auto reply = PartnerFollowUp::reply(index, id, vi))
                        texts << reply->question << reply->answer;
                }
            }
        }
    }
    return texts;
}

TEST(PersonaTables, EveryTextHandedOutIsNfc) {
    const QStringList texts = handedOut();
    // An empty list would let the loop pass without checking anything.
    ASSERT_FALSE(texts.isEmpty());
    for (const QString& text : texts)
        EXPECT_EQ(text, text.normalized(QString::NormalizationForm_C)) << text.toStdString();
}

// The private tables (aliases, lexicons, cue and phrase lists) are read from
// the sources they are compiled from.
TEST(PersonaTables, EverySourceOfTheTablesIsNfc) {
    const QStringList files{"persona/PartnerCoaching.cpp",
                            "persona/PartnerCoachingTable.cpp",
                            "persona/PartnerFollowUp.cpp",
                            "persona/PartnerFollowUpQuestion.cpp",
                            "persona/PartnerFollowUpScorers.cpp",
                            "persona/PelCafe.cpp",
                            "persona/PelExplain.cpp",
                            "persona/PelFollowUp.cpp",
                            "persona/PelQuestion.cpp",
                            "persona/PelQuestionAI.cpp",
                            "persona/PelRestatement.cpp",
                            "persona/PelTransfer.cpp",
                            "drills/DrillTexts.cpp",
                            "drills/Handover.cpp",
                            "partner/PartnerGuide.cpp"};
    for (const QString& name : files) {
        // Adjacent literals are joined at compile time, so PELLAX_SOURCE_DIR has to be a string
        // literal, and the sources have to be present where the test runs.
        QFile file(QStringLiteral(PELLAX_SOURCE_DIR "/src/") + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QString source = QString::fromUtf8(file.readAll());
        const QStringList lines = source.split(u'\n');
        // Going line by line lets a failure name the file and the line, counted from 1. A newline
        // composes with nothing, so the split hides no case.
        for (qsizetype i = 0; i < lines.size(); ++i)
            EXPECT_EQ(lines[i], lines[i].normalized(QString::NormalizationForm_C))
                << name.toStdString() << ":" << i + 1;
    }
}

}  // namespace
