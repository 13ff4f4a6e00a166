// The smallest Qt Widgets window, the baseline bench/startup.sh times beside
// the tutor: one widget of the tutor's size filled with the tutor's top colour.
#include <QApplication>
#include <QPalette>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare Qt window"));
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(0x13, 0x2F, 0x53));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    window.resize(960, 732);
    window.show();
    return application.exec();
}
