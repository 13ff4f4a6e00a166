#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

// Text set into a width: wrapped onto at most a number of lines, shrunk
// down to a smallest scale when it does not fit, and cut with an ellipsis
// at its end, or at its beginning so that the latest words stay visible.
namespace TextFit {

enum class Cut { tail, head };

struct Result {
    QFont font;         // the face at the size that was chosen
    QStringList lines;  // the text of each line, ellipsis included
    qreal lineHeight = 0;
    qreal height = 0;  // of all lines, extra spacing included
    bool shrunk = false;
    bool cut = false;
};

// `maxLines` 0 means as many lines as needed; then nothing shrinks or is cut.
Result fit(const QString& text, const QFont& font, qreal width, int maxLines, qreal minScale, Cut cut,
           int extraLineSpacing = 0);

// The wrapped lines of `text` in `width`.
QStringList wrap(const QString& text, const QFont& font, qreal width);

// `text` on as few lines as it needs in `width`, each as short as that
// allows, so the lines come out even. A list parted by " · " breaks only
// between its items when each item fits a line, the dot closing its line.
Result balance(const QString& text, const QFont& font, qreal width, int extraLineSpacing = 0);

}  // namespace TextFit

// A painted block of text over the fitting above, inside its contents
// margins. Its height follows its width (as many lines as allowed), or stays
// fixed when a height is given; assistive technology reads its whole text.
class FitLabel : public QWidget {
    Q_OBJECT

public:
    // How make() sets a label up; what is left out keeps the default.
    struct Look {
        std::optional<QColor> color;
        std::optional<int> maxLines;
        QString name;  // the object name, for tests and snapshots
    };

    explicit FitLabel(QWidget* parent = nullptr);
    // A label in `font`, as every screen builds its texts.
    static FitLabel* make(QWidget* parent, const QFont& font, const Look& look = {});

    void setText(const QString& text);
    const QString& text() const { return text_; }
    void setTextFont(const QFont& font);
    const QFont& textFont() const { return font_; }
    void setColor(const QColor& color);
    const QColor& color() const { return color_; }
    // 0 lines means no limit.
    void setMaxLines(int lines);
    void setMinScale(qreal scale);
    void setCut(TextFit::Cut cut);
    void setExtraLineSpacing(int pixels);
    void setAlignment(Qt::Alignment alignment);
    // Even lines (TextFit::balance) in place of full ones; never cut.
    void setBalanced(bool balanced);
    // A fixed height; the lines are centred in it.
    void setFixedTextHeight(int height);
    // Heading for assistive technology.
    void setHeading(bool heading);
    bool heading() const { return heading_; }

    // Text the learner can select with the mouse and copy (Ctrl+C, or the
    // Edit menu's Copy while it has the focus), the selection drawn in the
    // palette's highlight. Off by default: the label lets clicks through.
    void setSelectable(bool selectable);
    bool selectable() const { return selectable_; }
    // The place between two letters nearest `point` (in the label's
    // coordinates), as an index into the text.
    int positionAt(const QPointF& point) const;
    // The text between `anchor` and `position`, either way round.
    void select(int anchor, int position);
    void clearSelection();
    bool hasSelection() const { return selectionStart_ != selectionEnd_; }
    QString selectedText() const;

    // What is painted at the current width; `width` is the text's, inside
    // the margins.
    TextFit::Result layout() const;
    TextFit::Result layout(int width) const;
    // Where the first line stands, from the label's top.
    int firstBaseline() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

public slots:
    // The selection to the clipboard; with none, the clipboard stays.
    void copy() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void changed();
    qreal textTop(const TextFit::Result& fitted) const;
    qreal lineLeft(const QString& line, const QFontMetricsF& metrics) const;
    // Where each painted line starts in the text; a line cut short of its
    // text (an ellipsis) and those after it are left out.
    QList<int> lineStarts(const TextFit::Result& fitted) const;

    QString text_;
    QFont font_;
    QColor color_ = Qt::white;
    int maxLines_ = 0;
    qreal minScale_ = 1.0;
    TextFit::Cut cut_ = TextFit::Cut::tail;
    int extraLineSpacing_ = 0;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignTop;
    int fixedHeight_ = -1;
    bool heading_ = false;
    bool balanced_ = false;
    bool selectable_ = false;
    int selectionStart_ = 0;
    int selectionEnd_ = 0;
    int anchor_ = 0;
    mutable int hintedHeight_ = -1;
    mutable int cachedWidth_ = -1;
    mutable TextFit::Result cached_;
    mutable int previousWidth_ = -1;
    mutable TextFit::Result previous_;
};
