#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

#include "kit/gui/Controls.h"
#include "kit/gui/FitText.h"

class QHBoxLayout;

// A slim scroll bar handle without arrows, for the cards and the draft.
QString slimScrollSheet();

// A row of segments of which at most one is selected; a press on a segment
// reports its index. The control can show no selected segment at all.
class SegmentedControl : public QWidget {
    Q_OBJECT

public:
    // `count` segments, made at once so that they take their place in the
    // focus chain; each is named "<control's name>.<index>" once the control
    // has its name.
    SegmentedControl(int count, QWidget* parent = nullptr);

    // Titles beyond the count are ignored.
    void setSegments(const QStringList& titles);
    QStringList segments() const;
    void setSelected(std::optional<int> index);
    std::optional<int> selected() const { return selected_; }
    PaintedButton* segment(int index) const;
    void setColors(const QColor& ink, const QColor& track, const QColor& chosen);

signals:
    void chosen(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QHBoxLayout* row_;
    QList<PaintedButton*> buttons_;
    std::optional<int> selected_;
    QColor ink_ = QColor(0x102342);
    QColor track_ = QColor(0xE3EAF1);
    QColor chosen_ = Qt::white;
};

// The live-text check box of the dictation bar: a box and its title. It
// passes the Space key-down through the rule like any press; what it shows
// is set by its owner from the session.
class LiveTextBox : public KeyDownButton {
    Q_OBJECT

public:
    explicit LiveTextBox(QWidget* parent = nullptr);

    void setInk(const QColor& ink);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor ink_ = QColor(0x102342);
};

// The case id on a teal capsule, monospaced and bold.
class CaseBadge : public FitLabel {
    Q_OBJECT

public:
    explicit CaseBadge(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    bool hasHeightForWidth() const override { return false; }

protected:
    void paintEvent(QPaintEvent* event) override;
};
