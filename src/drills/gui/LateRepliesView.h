#pragma once

#include <QList>
#include <QPointer>
#include <QShortcut>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include "drills/gui/DrillScreen.h"

#include "drills/DrillGames.h"

class Avatar;
class ChoiceStyle;
class DefaultButton;
class DraftEditor;
class FitLabel;
class LanguagePicker;
class Pill;
class QScrollArea;
class QVBoxLayout;
class RoundedCard;
class SymbolLabel;
class TopicStyle;

// The late-replies game: title row, privacy line, scene pills, the coach or
// Ask-Pel column beside one pane (a card's predictions, the debrief, Pel's
// answer or the My-question panel) and the bottom row. It draws the game as
// it was at the last refresh, which runs once after every burst of changes
// and redraws what shows the game, Pel's pane, My question, the voice or the
// dictation as they changed; every text comes from the card games, and every
// press goes to them or to the host, which decide.
class LateRepliesView : public DrillScreen {
    Q_OBJECT

public:
    LateRepliesView(DrillGames& games, std::unique_ptr<DrillScreenHost> host, QWidget* parent = nullptr);
    ~LateRepliesView() override;

    void refresh() override;

    const std::optional<LateReplies>& game() const { return game_; }
    // The question editor on screen, if any.
    DraftEditor* questionEditor() const { return editor_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    enum class Pane { prediction, debrief, conversation, question };

    // A press of the cards: the game as it is now, one move applied to the
    // copy and written back (none stays none).
    void moveGame(const std::function<void(LateReplies&)>& move);
    void build();
    QWidget* buildCoach(QWidget* parent);
    QWidget* buildTopics(QWidget* parent);
    QWidget* buildPrediction(QWidget* parent);
    QWidget* buildDebrief(QWidget* parent);
    QWidget* buildConversation(QWidget* parent);
    QWidget* buildQuestion(QWidget* parent);
    void refreshColours();
    void refreshHeader();
    void refreshCoach();
    void refreshTopics();
    void refreshPrediction();
    void refreshDebrief();
    void refreshConversation(int topic, const QString& question, const QString& answer);
    void refreshQuestion();
    void refreshTabs();
    QList<QWidget*> onward() const override;
    // What a screen reader is told after this refresh.
    QStringList news() const;
    void keepEditor(bool shown);

    std::optional<LateReplies> game_;
    Pane pane_ = Pane::prediction;

    FitLabel* title_ = nullptr;
    LanguagePicker* language_ = nullptr;
    SymbolLabel* privacy_ = nullptr;
    QList<Pill*> scenes_;
    Pill* myQuestion_ = nullptr;
    FitLabel* stage_ = nullptr;

    RoundedCard* coach_ = nullptr;
    SymbolLabel* coachPel_ = nullptr;
    Avatar* coachAvatar_ = nullptr;
    FitLabel* feedback_ = nullptr;

    RoundedCard* topics_ = nullptr;
    SymbolLabel* askPel_ = nullptr;
    Avatar* topicsAvatar_ = nullptr;
    QList<TopicStyle*> asks_;

    RoundedCard* right_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* prediction_ = nullptr;
    QWidget* debrief_ = nullptr;
    QWidget* conversation_ = nullptr;
    QWidget* question_ = nullptr;

    FitLabel* context_ = nullptr;
    RoundedCard* cardBox_ = nullptr;
    QWidget* badge_ = nullptr;
    FitLabel* incoming_ = nullptr;
    FitLabel* cardText_ = nullptr;
    QList<ChoiceStyle*> choices_;
    FitLabel* verdict_ = nullptr;
    Pill* next_ = nullptr;

    SymbolLabel* ruleTitle_ = nullptr;
    FitLabel* rule_ = nullptr;
    RoundedCard* codeBox_ = nullptr;
    FitLabel* code_ = nullptr;
    SymbolLabel* testTitle_ = nullptr;
    FitLabel* test_ = nullptr;

    FitLabel* asked_ = nullptr;
    RoundedCard* answerBox_ = nullptr;
    SymbolLabel* answerPel_ = nullptr;
    FitLabel* voiceStatus_ = nullptr;
    FitLabel* answer_ = nullptr;
    Pill* read_ = nullptr;
    DefaultButton* interrupt_ = nullptr;
    DefaultButton* example_ = nullptr;
    DefaultButton* simpler_ = nullptr;
    DefaultButton* original_ = nullptr;
    QWidget* deeperBlock_ = nullptr;
    FitLabel* deeperCaption_ = nullptr;
    Pill* deeper_ = nullptr;
    DefaultButton* dismiss_ = nullptr;

    FitLabel* questionTitle_ = nullptr;
    DefaultButton* endQuestion_ = nullptr;
    FitLabel* hint_ = nullptr;
    QWidget* editorFrame_ = nullptr;
    DraftEditor* editor_ = nullptr;
    Pill* doneQuestion_ = nullptr;
    FitLabel* remaining_ = nullptr;
    DefaultButton* dictateQuestion_ = nullptr;
    DefaultButton* cancelQuestion_ = nullptr;
    Pill* findQuestion_ = nullptr;
    SymbolLabel* micLine_ = nullptr;
    FitLabel* micNote_ = nullptr;
    FitLabel* resultCaption_ = nullptr;
    FitLabel* suggestion_ = nullptr;
    Pill* openQuestion_ = nullptr;
    FitLabel* loading_ = nullptr;
    FitLabel* failed_ = nullptr;
    FitLabel* noMatch_ = nullptr;
    DefaultButton* tryAI_ = nullptr;
    FitLabel* notice_ = nullptr;

    DefaultButton* back_ = nullptr;
    QShortcut* backKey_ = nullptr;
    DefaultButton* replay_ = nullptr;
};
