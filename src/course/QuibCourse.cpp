#include "course/QuibCourse.h"

#include "platform/EmbeddedSection.h"
#include "platform/Text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

namespace {

bool isNewline(QChar c) {
    switch (c.unicode()) {
        case 0x000A:
        case 0x000B:
        case 0x000C:
        case 0x000D:
        case 0x0085:
        case 0x2028:
        case 0x2029: return true;
        default: return false;
    }
}

bool hasNewline(const QString& text) {
    for (QChar c : text)
        if (isNewline(c))
            return true;
    return false;
}

QString trimNewlines(const QString& text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isNewline(text[start]))
        ++start;
    while (end > start && isNewline(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}

// The paragraph begins with the prefix and some text follows it.
bool prefixed(const QString& paragraph, const QString& prefix) {
    return Text::startsWithCanonical(paragraph, prefix) && Text::graphemeCount(paragraph) > Text::graphemeCount(prefix);
}

bool isQuestion(const QString& paragraph) {
    return Text::graphemeCount(paragraph) >= 2 && Text::lastGrapheme(paragraph) == u"?";
}

std::optional<QuibCourse::Lesson> parseLesson(const QString& markdown) {
    if (markdown.toUtf8().size() > QuibCourse::maxLessonBytes)
        return std::nullopt;
    if (markdown.contains(QChar(0)))
        return std::nullopt;

    QString text = markdown;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text = trimNewlines(text);
    const QStringList blocks = text.split(QStringLiteral("\n\n"));
    if (blocks.size() != 23)
        return std::nullopt;
    if (!blocks[0].startsWith(QStringLiteral("# ")) || blocks[1] != u"## en" || blocks[12] != u"## vi")
        return std::nullopt;
    for (const QString& block : blocks)
        if (hasNewline(block) || Text::isBlank(block))
            return std::nullopt;

    const QStringList titles = blocks[0].mid(2).split(QStringLiteral(" \u00B7 "));
    if (titles.size() != 2)
        return std::nullopt;

    const auto en = QuibCourse::Localized::make(Text::trimSpaces(titles[0]), blocks.mid(2, 10), false);
    if (!en)
        return std::nullopt;
    const auto vi = QuibCourse::Localized::make(Text::trimSpaces(titles[1]), blocks.mid(13, 10), true);
    if (!vi)
        return std::nullopt;
    return QuibCourse::Lesson{*en, *vi};
}

}  // namespace

std::optional<QuibCourse::Localized> QuibCourse::Localized::make(const QString& title, const QStringList& paragraphs,
                                                                 bool vi) {
    if (paragraphs.size() != 10 || title.isEmpty())
        return std::nullopt;
    const QString task = vi ? QStringLiteral("Thử làm. ") : QStringLiteral("Try it. ");
    const QString check = vi ? QStringLiteral("Kiểm tra. ") : QStringLiteral("Check. ");
    const QString source = vi ? QStringLiteral("Nguồn. ") : QStringLiteral("Source. ");
    if (!prefixed(paragraphs[1], task) || !prefixed(paragraphs[2], check) || !prefixed(paragraphs[9], source))
        return std::nullopt;
    if (!isQuestion(paragraphs[3]) || !isQuestion(paragraphs[5]) || !isQuestion(paragraphs[7]))
        return std::nullopt;

    Localized half;
    half.title = title;
    half.overview = paragraphs[0];
    half.task = paragraphs[1];
    half.proof = paragraphs[2];
    half.source = paragraphs[9];
    half.faqs = {{paragraphs[3], paragraphs[4]}, {paragraphs[5], paragraphs[6]}, {paragraphs[7], paragraphs[8]}};
    return half;
}

std::optional<QuibCourse> QuibCourse::fromMarkdown(const QStringList& markdown) {
    if (markdown.size() != lessonCount)
        return std::nullopt;
    QuibCourse course;
    for (const QString& text : markdown) {
        auto lesson = parseLesson(text);
        if (!lesson)
            return std::nullopt;
        course.lessons.append(std::move(*lesson));
    }
    return course;
}

std::optional<QuibCourse> QuibCourse::fromData(const QByteArray& data) {
    if (data.size() > maxSectionBytes)
        return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    QStringList texts;
    for (const QJsonValue& value : document.array()) {
        if (!value.isString())
            return std::nullopt;
        texts.append(value.toString());
    }
    return fromMarkdown(texts);
}

const std::optional<QuibCourse>& QuibCourse::embedded() {
    // A function-local static is initialised once, safely against
    // concurrent first use.
    static const std::optional<QuibCourse> course = []() -> std::optional<QuibCourse> {
        const auto bytes = EmbeddedSection::quibCourse();
        if (!bytes || bytes->isEmpty() || bytes->size() > maxSectionBytes)
            return std::nullopt;
        return fromData(*bytes);
    }();
    return course;
}
