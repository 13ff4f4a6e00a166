#pragma once

#include <QUuid>
#include <QWidget>
#include <functional>

class Avatar;
class FitLabel;
class MenuButton;
class PartnerButton;
class PartnerContext;
class PrivateDraft;
class QComboBox;
class QMenu;
class QVBoxLayout;
class SymbolIcon;

// The guide column: Pel on a dark card with the status word and the
// instruction line (or the recorded question playing), the appearance menu,
// My turn, Pause / Resume and Interrupt; under it the voice menu, the private
// draft with Clear, and the footnote. 310 wide.
class PartnerGuide : public QWidget {
    Q_OBJECT

public:
    PartnerGuide(const PartnerContext& context, QWidget* parent);

    void refresh();

    PrivateDraft* draft() const { return draft_; }
    // Where the studio playback view goes while the clip plays or is paused.
    QVBoxLayout* playbackSlot() const { return playbackSlot_; }
    // `refresh` runs at each of the column's refreshes.
    void setPlayback(QWidget* playback, std::function<void()> refresh);

    static constexpr int columnWidth = 310;

private:
    QWidget* buildCard();
    void refreshLook();
    void refreshVoices();

    const PartnerContext& context_;
    QWidget* card_ = nullptr;
    MenuButton* look_ = nullptr;
    QMenu* lookItems_ = nullptr;
    QString lookSignature_;
    SymbolIcon* playing_ = nullptr;
    FitLabel* status_ = nullptr;
    QWidget* stage_ = nullptr;
    Avatar* avatar_ = nullptr;
    FitLabel* line_ = nullptr;
    QWidget* playbackHost_ = nullptr;
    QVBoxLayout* playbackSlot_ = nullptr;
    QWidget* playback_ = nullptr;
    std::function<void()> playbackRefresh_;
    PartnerButton* turn_ = nullptr;
    PartnerButton* studio_ = nullptr;
    PartnerButton* interrupt_ = nullptr;
    QUuid studioToken_;
    QComboBox* voices_ = nullptr;
    FitLabel* noVoices_ = nullptr;
    QString voiceSignature_;
    FitLabel* draftTitle_ = nullptr;
    PartnerButton* clear_ = nullptr;
    QWidget* draftBox_ = nullptr;
    PrivateDraft* draft_ = nullptr;
    FitLabel* footnote_ = nullptr;
};
