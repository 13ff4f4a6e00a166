#pragma once

#include <QString>
#include <functional>

#include "window/QuibReader.h"

class LanguagePack;
class QPainter;
class QRect;
class QWidget;

// What the parts of the course window take from it: the reader they draw
// and send the learner's actions to, the language of their texts, and the
// sky the window paints behind them.
class CourseContext {
public:
    // Paints the window's sky as it lies under `child`, over `region` in the
    // child's coordinates.
    using PaintSky = std::function<void(QPainter& painter, const QRect& region, const QWidget& child)>;

    // The learner's language switch.
    using ChooseLanguage = std::function<void(const LanguagePack& language)>;

    CourseContext(QuibReader& reader, PaintSky paintSky, ChooseLanguage chooseLanguage);
    CourseContext(const CourseContext&) = delete;
    CourseContext& operator=(const CourseContext&) = delete;

    QuibReader& reader() const { return reader_; }
    // The language the window shows.
    const LanguagePack& language() const;
    // language().text(), the text in the window's language.
    QString t(const QString& english, const QString& vietnamese) const;
    QString title() const;
    QString micMessage(QuibReader::MicIssue issue) const;
    void paintSky(QPainter& painter, const QRect& region, const QWidget& child) const;
    void chooseLanguage(const LanguagePack& language) const;

private:
    QuibReader& reader_;
    PaintSky paintSky_;
    ChooseLanguage chooseLanguage_;
};
