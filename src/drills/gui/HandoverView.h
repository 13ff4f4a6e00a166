#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>
#include "drills/gui/DrillScreen.h"

#include "drills/DrillGames.h"
#include "persona/PelTransfer.h"

class AdvanceStyle;
class Avatar;
class DefaultButton;
class DraftEditor;
class Divider;
class FitLabel;
class LanguagePicker;
class QHBoxLayout;
class QVBoxLayout;
class RoundedCard;
class SymbolLabel;
class TitleChoice;

// The handover cards drill: top bar, header, Pel's guide beside one content
// pane (a card, the recap, the teach-back dialogue or the transfer cards)
// and the action row. It draws the games' handover as it was at the last
// refresh, which runs once after every burst of changes and redraws what
// shows the game, the teach-back, the transfer cards, the voice or the
// dictation as they changed; every control hands its press to the games or
// the host, which decide.
class HandoverView : public DrillScreen {
    Q_OBJECT

public:
    HandoverView(DrillGames& games, std::unique_ptr<DrillScreenHost> host, QWidget* parent = nullptr);
    ~HandoverView() override;

    void refresh() override;

    // The drill as this rendering draws it.
    const std::optional<Handover>& game() const { return game_; }
    // The explanation editor on screen, if any.
    DraftEditor* explanation() const { return editor_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    enum class Pane { card, recap, dialogue, practice };

    void build();
    QWidget* buildGuide();
    QWidget* buildCard(QWidget* parent);
    QWidget* buildRecap(QWidget* parent);
    QWidget* buildDialogue(QWidget* parent);
    QWidget* buildPractice(QWidget* parent);
    void refreshHeader();
    void refreshGuide();
    void refreshCard();
    void refreshRecap();
    void refreshDialogue(int step, const QString& prompt);
    void refreshPractice(const PelTransfer& cards);
    void refreshActions();
    void refreshColours();
    void refreshTabs();
    QList<QWidget*> onward() const override;
    // The editor of explain step `step` (none: no editor on screen).
    void keepEditor(std::optional<int> step);

    std::optional<Handover> game_;
    Pane pane_ = Pane::card;

    // Top bar and header.
    FitLabel* title_ = nullptr;
    LanguagePicker* language_ = nullptr;
    SymbolLabel* mic_ = nullptr;
    FitLabel* position_ = nullptr;
    FitLabel* counter_ = nullptr;

    // Guide.
    RoundedCard* guide_ = nullptr;
    SymbolLabel* pel_ = nullptr;
    Avatar* avatar_ = nullptr;
    FitLabel* message_ = nullptr;
    Divider* guideRule_ = nullptr;
    FitLabel* transferNote_ = nullptr;
    FitLabel* voiceLine_ = nullptr;

    // Content.
    RoundedCard* content_ = nullptr;
    QWidget* card_ = nullptr;
    QWidget* recap_ = nullptr;
    QWidget* dialogue_ = nullptr;
    QWidget* practice_ = nullptr;

    SymbolLabel* timeline_ = nullptr;
    QVBoxLayout* facts_ = nullptr;
    QStringList shownFacts_;
    QColor factAccent_;
    QList<QWidget*> factRows_;
    FitLabel* prompt_ = nullptr;
    QList<TitleChoice*> picks_;

    FitLabel* recapTitle_ = nullptr;
    FitLabel* score_ = nullptr;
    FitLabel* scoreNote_ = nullptr;
    FitLabel* coaching_ = nullptr;
    SymbolLabel* teachTitle_ = nullptr;
    FitLabel* teachBack_ = nullptr;

    FitLabel* explainHeader_ = nullptr;
    FitLabel* explainPrompt_ = nullptr;
    AdvanceStyle* tryIt_ = nullptr;
    QWidget* editorFrame_ = nullptr;
    QVBoxLayout* editorSlot_ = nullptr;
    DraftEditor* editor_ = nullptr;
    std::optional<int> editorStep_;
    QWidget* explainRow_ = nullptr;
    AdvanceStyle* doneExplain_ = nullptr;
    FitLabel* remaining_ = nullptr;
    DefaultButton* dictateExplain_ = nullptr;
    DefaultButton* cancelExplain_ = nullptr;
    AdvanceStyle* coachExplain_ = nullptr;
    FitLabel* explainStatus_ = nullptr;

    QWidget* transferCard_ = nullptr;
    FitLabel* transferTitle_ = nullptr;
    FitLabel* scenario_ = nullptr;
    QList<TitleChoice*> transferPicks_;
    AdvanceStyle* transferNext_ = nullptr;
    QWidget* results_ = nullptr;
    FitLabel* resultsTitle_ = nullptr;
    FitLabel* transferScore_ = nullptr;
    QWidget* review_ = nullptr;
    QVBoxLayout* reviewRows_ = nullptr;
    QList<PelTransfer::Review> shownReview_;
    bool shownReviewVi_ = false;
    FitLabel* unchanged_ = nullptr;

    // Action row.
    DefaultButton* exit_ = nullptr;
    DefaultButton* read_ = nullptr;
    DefaultButton* interrupt_ = nullptr;
    DefaultButton* explain_ = nullptr;
    AdvanceStyle* restart_ = nullptr;
    AdvanceStyle* next_ = nullptr;
    AdvanceStyle* endExplain_ = nullptr;
};
