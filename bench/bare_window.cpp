// The smallest Qt Widgets window, the baseline bench/startup.sh times beside
// the tutor: one widget of the tutor's size filled with the tutor's top colour.
// With --animate WxH it also repaints a rectangle of that size in a new colour
// at 24 frames a second, the anchor bench/idle_cpu.sh sets the animated
// persona beside.
#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QTimer>
#include <QWidget>

namespace {

class Square : public QWidget {
public:
    explicit Square(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(42);
        connect(&timer_, &QTimer::timeout, this, [this] {
            ++frame_;
            update();
        });
        timer_.start();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor::fromHsv((frame_ * 3) % 360, 160, 200));
    }

private:
    QTimer timer_;
    int frame_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare Qt window"));
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(0x13, 0x2F, 0x53));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    window.resize(960, 732);
    const QStringList arguments = QApplication::arguments();
    const qsizetype animate = arguments.indexOf(QStringLiteral("--animate"));
    if (animate > 0 && animate + 1 < arguments.size()) {
        const QStringList size = arguments[animate + 1].split(QLatin1Char('x'));
        if (size.size() == 2) {
            auto* square = new Square(&window);
            square->setGeometry(40, 120, size[0].toInt(), size[1].toInt());
        }
    }
    window.show();
    return application.exec();
}
