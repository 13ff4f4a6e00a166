#pragma once

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <type_traits>

#include "drills/DrillGames.h"
#include "drills/DrillScreenHost.h"
#include "kit/gui/Controls.h"
#include "kit/gui/FitText.h"

class QComboBox;
class QShortcut;
class DraftEditor;
class LanguagePack;

// The painted buttons of the handover and late-replies screens. Each is a
// kit button (Tab focus only, Space acts on its key-down) whose action runs
// on a click or shortcut only when the deliberate-press rule accepts the
// event being dispatched; a Space key-down runs it without the rule, and
// Space repeats and releases run nothing.
namespace Drill {

// Light or dark, read from the palette the screen inherits.
bool dark(const QWidget* widget);
// The handover screen's accent: 0x79E0D9 on dark, 0x096475 on light.
QColor accent(const QWidget* widget);
// The late-replies screen's fixed accent, 0x096475.
QColor teal();
// The palette's "secondary" colour, for hairlines, frames and soft fills.
QColor secondary(const QWidget* widget);
// Secondary text (notes, counters, captions): the kit's, readable in either
// scheme where the palette's placeholder colour may be too faint for it.
QColor secondaryText(const QWidget* widget);

// Noto Sans at a size given in points (logical pixels here).
QFont sized(int pixels, QFont::Weight weight = QFont::Normal);

// A wrapping text of the screens.
FitLabel* text(QWidget* parent, const QFont& font, const QColor& colour, const QString& name = {});

// A one-line text exactly as wide as its text.
void snug(FitLabel* label);

// The private editor of a drill field, framed in a rounded rectangle of
// `radius` with a hairline of `border`; `frame` receives it.
DraftEditor* editor(QWidget* frame, const QString& name, const QString& accessibleName);
// An editor leaving the screen: callbacks that do nothing, composition
// dropped, text emptied, hidden, deleted later (never inside its handler).
void tearDown(DraftEditor* editor);

// The focus chain through the controls shown on `screen`, in this order.
void chainTabs(const QList<QWidget*>& controls, const QWidget* screen);

// Keeps the keyboard on the drill: when the control that had the focus is
// gone, hidden or disabled after a refresh, the focus goes to the first shown
// and enabled control of `next` (nothing happens when none is).
void keepFocus(const QPointer<QWidget>& before, QWidget* view, const QList<QWidget*>& next);

// A shortcut owned by `owner` (hidden or disabled owners never fire it),
// without auto-repeat, that presses `button` through its action.
QShortcut* shortcut(QWidget* owner, const QKeySequence& keys, std::function<void()> action);

// A drill button named `name` whose press runs `press` on the screen's card
// games or one of their parts, or on the session through `host`, while the
// games are there. The screen owns `games` and `host` and outlives the button.
template <typename Button, typename Press>
Button* sessionButton(QWidget* parent, const QString& name, const QPointer<DrillGames>& games, DrillScreenHost& host,
                      Press press) {
    auto* button = new Button(parent);
    button->setObjectName(name);
    button->setAction([&games, &host, press] {
        if (games == nullptr)
            return;
        if constexpr (std::is_invocable_v<Press, DrillGames&>)
            std::invoke(press, *games);
        else if constexpr (std::is_invocable_v<Press, TeachBack&>)
            std::invoke(press, games->teachBack());
        else if constexpr (std::is_invocable_v<Press, TransferPractice&>)
            std::invoke(press, games->transferPractice());
        else if constexpr (std::is_invocable_v<Press, MyQuestion&>)
            std::invoke(press, games->myQuestion());
        else if constexpr (std::is_invocable_v<Press, PelPane&>)
            std::invoke(press, games->pelPane());
        else
            std::invoke(press, host);
    });
    return button;
}

}  // namespace Drill

class DrillButton : public KeyDownButton {
    Q_OBJECT

public:
    explicit DrillButton(QWidget* parent = nullptr);

    void setTitle(const QString& title);
    // The action behind every deliberate press.
    void setAction(std::function<void()> action);
    // Runs the action as a shortcut does: through the press rule.
    void trigger();

    // The kit capsule's sizing, undone: each style sizes itself.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    std::function<void()> action_;
};

// The toolkit's default push button at the large control size.
class DefaultButton : public DrillButton {
    Q_OBJECT

public:
    explicit DefaultButton(QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The capsule that moves a drill forward: headline text, at least 108 × 32,
// coloured by the enabled state and the scheme, 0.98 scale while pressed.
class AdvanceStyle : public DrillButton {
    Q_OBJECT

public:
    explicit AdvanceStyle(QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    QColor foregroundColor() const;
    QColor fillColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
};

// A full-width 44 px title option with a radio-like circle.
class TitleChoice : public DrillButton {
    Q_OBJECT

public:
    explicit TitleChoice(QWidget* parent = nullptr);
    void setSelected(bool selected);
    bool selected() const { return selected_; }
    void setAccent(const QColor& accent);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool selected_ = false;
    QColor accent_;
};

// The late-replies capsule: a scene pill with its check circle, or an
// action pill with an arrow, a lock or a speaker after the title.
class Pill : public DrillButton {
    Q_OBJECT

public:
    explicit Pill(QWidget* parent = nullptr);
    void setLook(bool active, bool scene = false, bool audio = false);
    bool active() const { return active_; }
    QString leadingSymbol() const;
    QString trailingSymbol() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool active_ = false;
    bool scene_ = false;
    bool audio_ = false;
};

// A prediction: a symbol for its state, the label, on a soft rectangle.
class ChoiceStyle : public DrillButton {
    Q_OBJECT

public:
    explicit ChoiceStyle(QWidget* parent = nullptr);
    void setLook(bool selected, bool correct);
    QString symbol() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool selected_ = false;
    bool correct_ = false;
};

// An Ask-Pel tile: the topic's name over its question, wrapped.
class TopicStyle : public DrillButton {
    Q_OBJECT

public:
    explicit TopicStyle(QWidget* parent = nullptr);
    void setLook(const QString& name, bool selected);
    const QString& name() const { return name_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString name_;
    bool selected_ = false;
};

// A label with a symbol before it, in one font and colour.
class SymbolLabel : public QWidget {
    Q_OBJECT

public:
    explicit SymbolLabel(const QString& symbol, QWidget* parent = nullptr);
    void setText(const QString& text);
    QString text() const;
    void setSymbol(const QString& symbol);
    QString symbol() const;
    void setTextFont(const QFont& font);
    void setColor(const QColor& color);
    FitLabel* label() const { return label_; }
    // As wide as the symbol and the text on one line.
    void snug();

private:
    SymbolIcon* icon_;
    FitLabel* label_;
};

// The language picker of both screens: "Language" and a menu of the packs.
class LanguagePicker : public QWidget {
    Q_OBJECT

public:
    LanguagePicker(const QString& name, QWidget* parent = nullptr);
    // Shows the language and labels the picker in it.
    void show(const LanguagePack& language);
    QComboBox* box() const { return box_; }

private:
    FitLabel* label_;
    QComboBox* box_;
};

// The rounded frame around a drill editor.
class EditorFrame : public QWidget {
    Q_OBJECT

public:
    EditorFrame(qreal radius, qreal borderOpacity, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal radius_;
    qreal borderOpacity_;
};
