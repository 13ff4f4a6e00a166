#pragma once

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <thread>

#include "course/QuibCourse.h"
#include "kit/gui/Ahead.h"
#include "kit/gui/Refresh.h"
#include "window/QuibReader.h"
#include "window/gui/CourseContext.h"

class LanguagePack;
class Session;
class QAbstractButton;
class QStackedWidget;
class TutorHeader;
class PersonaFrame;
class Narration;
class LessonChooser;
class WelcomePage;
class LessonPage;
class FitLabel;
class SkyScroll;

// The course window: header, persona, welcome page, lesson pages, question
// bar and answer card over one course reader. It draws everything from the
// reader and sends it the learner's actions; its widgets live as long as the
// window and are brought up to date in place, once per turn of the event
// loop however many fields changed.
class TutorView : public QWidget {
    Q_OBJECT

public:
    // Makes its own reader over `course`, with the microphone unless the
    // session is scripted; the window follows the session's language.
    explicit TutorView(Session& session, std::optional<QuibCourse> course = QuibCourse::embedded(),
                       QWidget* parent = nullptr);
    // Over the application's reader, which outlives the view.
    explicit TutorView(QuibReader& reader, QWidget* parent = nullptr);
    ~TutorView() override;

    QuibReader& reader() const { return *reader_; }
    // The session owns the language: from now on the window shows the
    // session's and sends the language switch to it. Without a session the
    // reader keeps the window's language itself.
    void follow(Session& session);
    // The learner's language switch.
    void chooseLanguage(const LanguagePack& language);

    // What the reader needs of the window system: whether the application is
    // in front, for the microphone turn.
    static QuibReader::Environment windowEnvironment();

    // Brings every widget up to date now instead of at the next turn of the
    // event loop.
    void refreshNow();

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    // Paints the window's sky as it lies under a child: the region is in
    // the child's coordinates, `at` the child's origin in this view.
    void paintSky(QPainter& painter, const QRect& region, QPoint at);
    CourseContext::PaintSky skyUnder();
    CourseContext::ChooseLanguage chooser();
    void build();
    void scheduleRefresh();
    void refresh();
    QWidget* buildUnavailable();
    QWidget* buildLessonLayout();
    const QImage& sky();
    void showSessionLanguage();

    std::unique_ptr<QuibReader> ownReader_;
    QuibReader* reader_;
    QPointer<Session> session_;
    // What the window's parts take from it.
    CourseContext context_;
    Refresh redraw_{this, [this] { refresh(); }};
    // The sky as a picture: repainting a part of the window (the avatar's
    // rectangle, every frame) copies it rather than filling a gradient.
    QImage sky_;
    // The sky drawn on a worker for the first frame.
    Ahead<QImage> preparedSky_;
    std::jthread skyWorker_;
    bool wasActive_ = false;

    TutorHeader* header_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QWidget* unavailable_ = nullptr;
    SkyScroll* unavailableScroll_ = nullptr;
    PersonaFrame* unavailablePel_ = nullptr;
    FitLabel* unavailableTitle_ = nullptr;
    FitLabel* unavailableText_ = nullptr;
    WelcomePage* welcome_ = nullptr;
    SkyScroll* welcomeScroll_ = nullptr;
    QWidget* lessonLayout_ = nullptr;
    SkyScroll* leftScroll_ = nullptr;
    PersonaFrame* lessonPel_ = nullptr;
    Narration* narration_ = nullptr;
    LessonChooser* compactChooser_ = nullptr;
    LessonPage* page_ = nullptr;
    // The lesson last on show, for the card the focus returns to.
    std::optional<qint64> shownLesson_;
    // The button Return holds down until its key-up.
    QPointer<QAbstractButton> returnDown_;
};
