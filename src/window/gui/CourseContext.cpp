/*
 * Gives the parts of the course window their texts and hands sky painting and language switching
 * on to two callbacks. The language is not stored here: each text asks the reader's vi() anew, so
 * a switch shows once a part fetches its texts again.
 */
#include "window/gui/CourseContext.h"

#include "course/LanguagePack.h"

#include <utility>

// The reader is held by reference and must outlive this object; the callbacks are moved in and
// owned.
CourseContext::CourseContext(QuibReader& reader, PaintSky paintSky, ChooseLanguage chooseLanguage)
    : reader_(reader), paintSky_(std::move(paintSky)), chooseLanguage_(std::move(chooseLanguage)) {}

const LanguagePack& CourseContext::language() const {
    return reader_.vi() ? LanguagePack::vietnamese() : LanguagePack::english();
}

QString CourseContext::t(const QString& english, const QString& vietnamese) const {
    return language().text(english, vietnamese);
}

QString CourseContext::title() const {
    return t(QStringLiteral("Learn Pellax Quib"), QStringLiteral("Học cách dùng Pellax Quib"));
}

QString CourseContext::micMessage(QuibReader::MicIssue issue) const {
    switch (issue) {
        case QuibReader::MicIssue::unavailable:
            return t(QStringLiteral("No question captured. Type it or try again."),
                     QStringLiteral("Chưa nhận được câu hỏi. Hãy nhập hoặc thử lại."));
        case QuibReader::MicIssue::tooLong:
            return t(QStringLiteral("Please ask a shorter question."), QStringLiteral("Hãy đặt câu hỏi ngắn hơn."));
        case QuibReader::MicIssue::draining:
            return t(QStringLiteral("Wait for Pel to stop, then try again."),
                     QStringLiteral("Chờ Pel ngừng đọc rồi thử lại."));
    }
    // Reached for a value that matches no case; the caller gets a null string.
    return {};
}

// An empty callback is skipped, since calling an empty std::function throws.
void CourseContext::paintSky(QPainter& painter, const QRect& region, const QWidget& child) const {
    if (paintSky_)
        paintSky_(painter, region, child);
}

void CourseContext::chooseLanguage(const LanguagePack& language) const {
    if (chooseLanguage_)
        chooseLanguage_(language);
}
