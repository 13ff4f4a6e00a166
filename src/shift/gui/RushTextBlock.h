#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QWidget>

class FitLabel;

// A text of the rush screen. In a column its height follows the width it is
// given at any width (a plain FitLabel stops at the height its size hint
// gives for 420 pixels).
FitLabel* rushText(QWidget* parent, const QFont& font, const QColor& color, int maxLines = 0);

// Paragraphs painted one under another and read by assistive technology as
// one text: a verdict's heading and detail, the summary's advice, the extra
// order's result in its dashed box.
class RushTextBlock : public QWidget {
    Q_OBJECT

public:
    struct Paragraph {
        QString text;
        QFont font;
        QColor color;
        QString symbol;  // drawn before the text, when named
        int lineSpacing = 0;
        bool operator==(const Paragraph&) const = default;
    };

    explicit RushTextBlock(QWidget* parent = nullptr);

    void setParagraphs(const QList<Paragraph>& paragraphs, int spacing);
    const QList<Paragraph>& paragraphs() const { return paragraphs_; }
    // A filled rounded box with a dashed outline around the text.
    void setBox(int padding, const QColor& fill, const QColor& outline);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal textWidth(int width, const Paragraph& paragraph) const;

    QList<Paragraph> paragraphs_;
    int spacing_ = 0;
    int padding_ = 0;
    QColor fill_ = Qt::transparent;
    QColor outline_ = Qt::transparent;
};
