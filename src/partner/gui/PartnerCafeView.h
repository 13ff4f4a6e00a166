#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QUuid>
#include <QWidget>
#include <functional>
#include <optional>

#include "kit/gui/Controls.h"

class DraftEditor;
class FitLabel;
class PartnerSession;
class QHBoxLayout;
class QVBoxLayout;
class SymbolIcon;

// A café button: named "partner.cafe." and its suffix. A click acts only
// when the recorder's event is a deliberate one; a focused button acts on
// the key-down of Space, once and without that rule, and swallows the
// repeats and the release. Three looks: the toolkit's push button, the same
// bordered and larger for the reply options, and the filled entry capsule.
class CafeButton : public KeyDownButton {
    Q_OBJECT

public:
    enum class Look { push, bordered, entry };
    enum class Size { small, regular, large };

    CafeButton(const QString& suffix, Look look, QWidget* parent = nullptr);

    Look look() const { return look_; }
    void setControlSize(Size size);

    // Run by a press that passes the rules above.
    std::function<void()> action;

    // The entry capsule's fills.
    static QColor entryFill();
    static QColor entryPressedFill();
    static QColor entryDisabledFill();
    // The fill the entry capsule shows now.
    QColor currentEntryFill() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QFont titleFont() const;
    int padding() const;
    void followScheme();
    int buttonHeight() const;

    Look look_;
    Size size_ = Size::regular;
};

// The private café reply: one partner DraftEditor named "partner.cafe.reply"
// and registered with the session, 60 high, inside a rounded outline. The
// label keeps the language it was made in. Torn down (callbacks emptied,
// text dropped) before it goes.
class CafeReplyEditor : public QWidget {
    Q_OBJECT

public:
    CafeReplyEditor(PartnerSession* model, std::function<void()> cancel, QWidget* parent = nullptr);

    DraftEditor* editor() const { return editor_; }
    // Empties it and schedules its deletion (it may be inside its own key
    // handler).
    void dismantle();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    DraftEditor* editor_;
};

// The café role-play of workshop 12, shown in place of the case material
// while a role-play runs: Pel's turn, the offered replies, the rehearsed
// private reply with its word fix and review, and the way out. It reads the
// session at each refresh; every press checks that the café, its step and
// the reply's version are still those of that refresh.
class PartnerCafeView : public QWidget {
    Q_OBJECT

public:
    explicit PartnerCafeView(PartnerSession* session, QWidget* parent = nullptr);
    ~PartnerCafeView() override;

    // Brings the view up to the session; the reply editor is made anew only
    // when the reply's id changes.
    void refresh();

    // What Escape inside the reply editor runs: the screen's own layering.
    // Until one is given, Escape ends a dictation, else closes the reply.
    void setEscape(std::function<void()> escape);

    CafeReplyEditor* replyEditor() const { return reply_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    struct Captured {
        QUuid cafe;
        int step = -1;
        QUuid version;
        bool busy = false;
        std::optional<QUuid> word;
    };

    // The view still shows what the session holds.
    bool current() const;
    // Runs `action` on the session if the view is current.
    void act(const std::function<void(PartnerSession&)>& action);
    void escape();
    void dropReply();
    void applyColors();
    CafeButton* option(int index);

    QPointer<PartnerSession> model_;
    std::function<void()> escape_;
    std::optional<Captured> captured_;
    std::optional<QUuid> replyID_;
    QPointer<CafeReplyEditor> reply_;
    bool focusReply_ = false;
    // The last press came from the keyboard.
    bool byKey_ = false;

    QVBoxLayout* stack_;
    SymbolIcon* cup_;
    FitLabel* header_;
    CafeButton* read_;
    FitLabel* turn_;
    FitLabel* instruction_;
    QVBoxLayout* replySlot_;
    CafeButton* word_;
    QWidget* optionsBox_;
    QVBoxLayout* options_;
    QList<CafeButton*> optionButtons_;
    CafeButton* rehearse_;
    CafeButton* edit_;
    CafeButton* review_;
    CafeButton* discard_;
    CafeButton* back_;
    CafeButton* retry_;
};
