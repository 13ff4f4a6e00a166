#pragma once

#include <QFont>
#include <QString>

#include "kit/gui/Controls.h"

// The choice and action buttons of the dinner-shift and rush screens: a
// label at the leading edge of a rounded frame that takes the full width and
// at least 46 of height; amber when primary, dark green otherwise, at 75 %
// while pressed. The label is an optional letter badge, an optional leading
// symbol, the title (wrapping) and an optional trailing symbol. The whole
// frame is the hit area. The accessible name is the title.
class ShiftChoiceStyle : public PaintedButton {
    Q_OBJECT

public:
    explicit ShiftChoiceStyle(bool primary = false, QWidget* parent = nullptr);

    void setPrimary(bool primary);
    bool primary() const { return primary_; }
    void setTitle(const QString& title);
    QString title() const { return text(); }
    void setTitleFont(const QFont& font);
    // Empty: no badge. Hidden from assistive technology.
    void setLetter(const QString& letter);
    const QString& letter() const { return letter_; }
    void setLeadingSymbol(const QString& name);
    void setTrailingSymbol(const QString& name);
    const QString& leadingSymbol() const { return leading_; }
    const QString& trailingSymbol() const { return trailing_; }

    // The look itself, for painted controls that share it.
    static QColor textColor(bool primary);
    static QColor fillColor(bool primary);
    static QColor outlineColor(bool primary);
    static qreal pressedOpacity() { return 0.75; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The width left for the title in a frame of `width`.
    qreal titleWidth(int width) const;
    void changed();

    bool primary_;
    QString letter_;
    QString leading_;
    QString trailing_;
    QFont font_;
};
