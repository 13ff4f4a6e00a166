#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "kit/gui/Refresh.h"
#include "kit/gui/TurnFocus.h"
#include "partner/PartnerSession.h"
#include "partner/gui/PartnerContext.h"

class LanguagePack;

class Announcer;
class CaseSection;
class FitLabel;
class HandoverView;
class LateRepliesView;
class MenuButton;
class PartnerButton;
class PartnerDictationBar;
class PartnerGuide;
class PartnerMaterial;
class QComboBox;
class QKeyEvent;
class QMenu;
class QStackedWidget;
class SegmentedControl;
class SymbolIcon;

// The partner-practice screen, 820 × 636 over one PartnerSession: header,
// notice, level and microphone row, Pel's guide column beside the case
// material, the dictation bar and the bottom row of buttons. A stack holds
// the pages: the workshop is page 0; the drill screens go beside it. The
// view only shows the session and hands it every action; its widgets are
// brought up to date in place once per turn of the event loop after a change.
// It closes the session when its window really closes, when it leaves that
// window or is destroyed, never on hide or minimise.
class PartnerView : public QWidget {
    Q_OBJECT

public:
    // `dismiss` empty: closing (never deleting) the screen's window.
    explicit PartnerView(PartnerSession* model, std::function<void()> dismiss = {}, QWidget* parent = nullptr);
    ~PartnerView() override;

    PartnerSession* model() const { return model_; }
    const LanguagePack& l() const { return context_.l(); }
    PartnerScheme scheme() const { return context_.scheme(); }

    void refreshNow();

    // One Escape: a running dictation, else an open café reply, else the screen.
    void escape();
    // Closes the session, then dismisses the screen.
    void done();

    // Page 0 is the workshop; the drill page takes its place while a
    // handover or late-replies drill is open.
    QStackedWidget* pages() const { return pages_; }
    QWidget* drillPage() const { return drillPage_; }
    PartnerGuide* guide() const { return guide_; }
    PartnerMaterial* material() const { return material_; }
    PartnerDictationBar* dictationBar() const { return dictation_; }
    // Tells a screen reader Pel's new line, a revealed part and what a
    // dictation could not do, where the focus stays.
    Announcer* announcer() const { return announcer_; }

    static constexpr int screenWidth = 820;
    static constexpr int screenHeight = 636;

signals:
    // After every refresh.
    void refreshed();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void build();
    QWidget* buildWorkshop();
    QWidget* buildHeader(QWidget* parent);
    QWidget* buildButtons(QWidget* parent);
    // A redraw of everything, and one of what shows a part.
    void scheduleRefresh();
    void schedulePart(unsigned part);
    void refresh();
    void refreshHeader();
    void refreshWorkshopMenu();
    void refreshButtons();
    void refreshDrill();
    void watchWindow();
    void closeSession();
    bool escapeKey(QKeyEvent* event);
    void placeFocus(QWidget* before, bool wasDrill);
    void tell();

    QPointer<PartnerSession> model_;
    std::function<void()> dismiss_;
    // What the screen's parts take from it.
    PartnerContext context_;
    // Once per event-loop turn, however many changes arrive.
    Refresh redraw_{this, [this] { refresh(); }};
    // What the next redraw has to read again: everything, or only what
    // shows the café or the Studio.
    static constexpr unsigned staleCafe = 1;
    static constexpr unsigned staleStudio = 2;
    static constexpr unsigned staleAll = ~0u;
    unsigned stale_ = staleAll;
    QPointer<QWidget> window_;
    bool closing_ = false;
    bool closedSession_ = false;
    // While a refresh runs, a control that hides or disables keeps the
    // focus until the refresh places it.
    bool holding_ = false;
    TurnFocus turn_;
    Announcer* announcer_ = nullptr;
    QString toldLine_;
    QString toldNotice_;
    std::optional<PartnerPractice::Stage> toldStage_;

    QStackedWidget* pages_ = nullptr;
    QWidget* workshop_ = nullptr;
    QWidget* drillPage_ = nullptr;
    QPointer<HandoverView> handoverView_;
    QPointer<LateRepliesView> lateView_;

    FitLabel* title_ = nullptr;
    MenuButton* workshopMenu_ = nullptr;
    QMenu* workshopItems_ = nullptr;
    QString workshopSignature_;
    QComboBox* language_ = nullptr;
    SymbolIcon* noticeSymbol_ = nullptr;
    FitLabel* notice_ = nullptr;
    SegmentedControl* level_ = nullptr;
    SymbolIcon* micSymbol_ = nullptr;
    FitLabel* mic_ = nullptr;

    PartnerGuide* guide_ = nullptr;
    PartnerMaterial* material_ = nullptr;
    PartnerDictationBar* dictation_ = nullptr;

    PartnerButton* previous_ = nullptr;
    FitLabel* counter_ = nullptr;
    PartnerButton* next_ = nullptr;
    PartnerButton* lateReplies_ = nullptr;
    PartnerButton* handover_ = nullptr;
    PartnerButton* close_ = nullptr;
};
