/*
 * Puts off making the toolbar extension button's icon until something needs it; other standard
 * icons come straight from the proxied style. The style hands out an icon whose engine holds only
 * a recipe, and the engine's drawing and size queries go through one accessor that runs the recipe
 * once and keeps the result.
 */
#include "app/TutorStyle.h"

#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>
#include <functional>
#include <optional>

namespace {

// An icon that asks for its pictures the first time one is needed.
class IconOnFirstUse : public QIconEngine {
public:
    explicit IconOnFirstUse(std::function<QIcon()> make) : make_(std::move(make)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    // Asking this makes the icon too, since the answer depends on what the recipe returns.
    bool isNull() override { return icon().isNull(); }
    // Copies the recipe and any icon already made; a copy taken earlier makes its own on first
    // use.
    QIconEngine* clone() const override { return new IconOnFirstUse(*this); }

private:
    const QIcon& icon() {
        if (!icon_)
            icon_ = make_();
        return *icon_;
    }

    std::function<QIcon()> make_;
    std::optional<QIcon> icon_;
};

}  // namespace

QIcon TutorStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const {
    if (icon != SP_ToolBarHorizontalExtensionButton)
        return QProxyStyle::standardIcon(icon, option, widget);
    // Of the option the picture depends on the direction alone; without one
    // it follows the application's, which does not change.
    std::optional<Qt::LayoutDirection> direction;
    // The direction is copied out because the option need not outlive this call, while the recipe
    // runs later.
    if (option)
        direction = option->direction;
    // The icon may outlive the style; the guarded pointer then reads null and the recipe gives an
    // empty icon.
    const QPointer<const QStyle> base(baseStyle());
    return QIcon(new IconOnFirstUse([base, direction] {
        if (!base)
            return QIcon();
        if (!direction)
            return base->standardIcon(SP_ToolBarHorizontalExtensionButton);
        QStyleOption placed;
        placed.direction = *direction;
        return base->standardIcon(SP_ToolBarHorizontalExtensionButton, &placed);
    }));
}
