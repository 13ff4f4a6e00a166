#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "kit/gui/Refresh.h"
#include "shift/DinnerShift.h"
#include "shift/ShiftSession.h"

class CounterPel;
class FitLabel;
class PaintedButton;
class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class RoundedCard;
class RushView;
class ShiftAnswerPanel;
class ShiftChoiceStyle;
class ShiftReceipt;
class SymbolIcon;
class ProcedurePopover;

// The dinner-shift screen, "Lantern Kitchen": header, banner, the till
// receipt beside the lesson card (Pel, the dialogue, the audio row, the
// choices, the answer panel and the rush entry), footer and procedure card;
// the rush screen in place of all below the header while a rush is open.
// It renders the session and hands it every press; it decides nothing.
// When it disappears after having appeared in a real window it closes the
// session for good.
class ShiftView : public QWidget {
    Q_OBJECT

public:
    ShiftView(ShiftSession* model, std::function<void()> exit, QWidget* parent = nullptr);
    ~ShiftView() override;

    ShiftSession* model() const { return model_; }
    // Brings every widget up to date now rather than at the next turn of the
    // event loop.
    void refreshNow();
    // Whether it has appeared in a real window (and so closes its session
    // when it disappears).
    bool appeared() const { return appeared_; }

    // The scroll area's width gives the receipt min(344, 0.355 × it).
    static int receiptWidth(int scrollWidth);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    QWidget* buildHeader();
    QWidget* buildShiftArea();
    QWidget* buildLessonCard(QWidget* parent);
    void scheduleRefresh();
    void refresh();
    void refreshHeader();
    // What shows the answer turn: the mic in the header, Pel and the panel.
    void refreshAnswer();
    void refreshShiftArea();
    void refreshChoices();
    void refreshProcedure();
    void updateReceiptWidth();
    void fitContent();
    void checkAppeared();
    void disappear();

    QPointer<ShiftSession> model_;
    std::function<void()> exit_;
    Refresh redraw_{this, [this] { refresh(); }};
    Refresh answerRedraw_{this, [this] { refreshAnswer(); }};
    // The card is laid out for an open answer panel.
    bool compact_ = false;
    bool refreshed_ = false;
    std::optional<DinnerShift::Scene> lastScene_;
    int lastMistakes_ = 0;
    bool appeared_ = false;
    bool closedSession_ = false;
    QPointer<QWidget> watchedWindow_;

    // Header.
    FitLabel* micText_ = nullptr;
    SymbolIcon* micSymbol_ = nullptr;
    PaintedButton* english_ = nullptr;
    PaintedButton* vietnamese_ = nullptr;
    QPushButton* shiftStop_ = nullptr;
    QPushButton* rushStop_ = nullptr;
    QPushButton* exitButton_ = nullptr;

    QVBoxLayout* root_ = nullptr;
    QWidget* shiftArea_ = nullptr;
    RushView* rush_ = nullptr;

    // Scroll area and banner.
    QScrollArea* scroll_ = nullptr;
    QVBoxLayout* scrollStack_ = nullptr;
    FitLabel* bannerTitle_ = nullptr;
    FitLabel* bannerNote_ = nullptr;
    ShiftReceipt* receipt_ = nullptr;

    // Lesson card.
    RoundedCard* card_ = nullptr;
    QVBoxLayout* cardStack_ = nullptr;
    CounterPel* pel_ = nullptr;
    QWidget* textColumn_ = nullptr;
    FitLabel* speaker_ = nullptr;
    FitLabel* caption_ = nullptr;
    FitLabel* translation_ = nullptr;
    QWidget* audioControls_ = nullptr;
    QPushButton* read_ = nullptr;
    QCheckBox* continuous_ = nullptr;
    FitLabel* noVoice_ = nullptr;
    QVBoxLayout* choicesColumn_ = nullptr;
    FitLabel* step_ = nullptr;
    PaintedButton* answerToggle_ = nullptr;
    ShiftAnswerPanel* panel_ = nullptr;
    struct Choice {
        ShiftChoiceStyle* button = nullptr;
        DinnerShift::Action action = DinnerShift::Action::start;
        DinnerShift::Scene scene = DinnerShift::Scene::intro;
    };
    std::array<Choice, 3> choices_;
    ShiftChoiceStyle* rushEntry_ = nullptr;

    // Footer.
    QWidget* footer_ = nullptr;
    PaintedButton* procedure_ = nullptr;
    FitLabel* footerNote_ = nullptr;
    ProcedurePopover* popover_ = nullptr;
};
