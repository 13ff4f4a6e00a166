#pragma once

#include <QString>
#include <QWidget>

// Tells a screen reader something new without moving the keyboard focus:
// a new answer, a coaching line, a microphone problem. It is a notification
// for assistive technology that shows each time it has something to say;
// on screen it takes no room and paints nothing, and the keyboard never
// reaches it.
class Announcer : public QWidget {
    Q_OBJECT

public:
    explicit Announcer(QWidget* parent = nullptr);

    // Says `text` once; an empty text says nothing. The same text again is
    // said again: a second answer to the same question is news too.
    void announce(const QString& text);
    const QString& message() const { return message_; }
    // How many times it has said something.
    int said() const { return said_; }

private:
    QString message_;
    int said_ = 0;
};
