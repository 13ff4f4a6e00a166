#pragma once

#include <QMainWindow>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

// The one course window: menus over a content area of 960 x 710 (at least
// 850 x 680), the menu bar not counted, on a screen whose free area holds
// them; on a smaller one, as much of them as the area holds.
class TutorWindow : public QMainWindow {
    Q_OBJECT

public:
    static constexpr int contentWidth = 960;
    static constexpr int contentHeight = 710;
    static constexpr int minimumContentWidth = 850;
    static constexpr int minimumContentHeight = 680;

    // A window without content yet; setContent gives it one.
    TutorWindow();
    explicit TutorWindow(QWidget* content);

    // Puts `content` in place and lays it out at once, so that the next frame
    // shows it even when the window is already on screen.
    void setContent(QWidget* content);

    void setVisible(bool visible) override;

    // The content size and minimum content size for `room`, the content
    // area a screen leaves the window: 960 x 710 and 850 x 680 where they
    // fit, cut to the room where they don't.
    struct ContentFit {
        QSize size;
        QSize minimum;
    };
    static ContentFit fitContent(QSize room);
    // How far inside a screen's free area the frame keeps at `scale`, the
    // screen's device pixels to a logical one. At a scale other than 1 the
    // window system rounds the frame's margins to logical pixels and the
    // window's place and size back to device pixels, each by up to half a
    // pixel, so a frame fitted to the edge can end a device pixel past it.
    static int edgeSlack(qreal scale);
    // Where the frame's top left corner goes: `at`, moved so that a frame of
    // `framed` size lies `slack` inside `available`, or where it is larger,
    // with its top left corner there.
    static QPoint placeFrame(const QRect& available, QSize framed, QPoint at, int slack);
    // Sizes the window for `available`, a screen's free area at `scale`,
    // with `frame` the window manager's margins around the window.
    void fitInto(const QRect& available, const QMargins& frame = {}, qreal scale = 1);
    QSize minimumContentSize() const { return minimumContent_; }
    // Whether the window is drawn on a screen someone sees: off screen there
    // is no screen to fit.
    static bool seenOnScreen();

signals:
    void willClose();
    // The window stopped being the one that takes the keyboard.
    void didResignKey();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    // Once the window manager has framed the window: the frame inside the
    // screen's free area, the window made smaller where it doesn't fit.
    void keepOnScreen();

    bool menusShown_ = false;
    bool framed_ = false;
    QSize minimumContent_{minimumContentWidth, minimumContentHeight};
};
