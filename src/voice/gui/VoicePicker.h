#pragma once

#include <QPointer>
#include <QToolButton>

class QMenu;
class Session;

// The pull-down with which the learner picks the local voice of the tutor's
// next reply, or hears the last reply again. It keeps nothing of its own:
// what it shows is read from the session whenever the session changes, and
// every choice goes back to the session.
class VoicePicker : public QToolButton {
    Q_OBJECT

public:
    static constexpr int pickerWidth = 128;
    static constexpr int pickerHeight = 28;

    explicit VoicePicker(Session* session, QWidget* parent = nullptr);

    // The name of the chosen voice, or "Voice" in the session language.
    QString title() const;

    QSize sizeHint() const override { return {pickerWidth, pickerHeight}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    void rebuildMenu();

    QPointer<Session> session_;
    QMenu* menu_;
};
