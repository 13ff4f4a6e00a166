#pragma once

#include <QProxyStyle>

// The desktop's own style for the window, with one icon read only when it is
// first drawn: the menu bar's overflow button reads its picture as the bar is
// made, and reading a picture loads every image plugin, a wait for the window
// before it is first shown. The two menus never overflow the window; were they
// to, the button would draw the style's own picture.
class TutorStyle : public QProxyStyle {
    Q_OBJECT

public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
