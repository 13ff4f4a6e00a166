#pragma once

#include <QMainWindow>

// The one course window: menus over a content area of 960 x 710 (at least
// 850 x 680), the menu bar not counted.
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

signals:
    void willClose();
    // The window stopped being the one that takes the keyboard.
    void didResignKey();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildMenus();

    bool menusShown_ = false;
};
