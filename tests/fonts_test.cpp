#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTextLayout>

#include <fontconfig/fontconfig.h>

#include <string>

#include "platform/gui/Fonts.h"

namespace {

const std::string fontsFolder = PELLAX_MACOS_DIR "/../Resources/fonts";

// The configuration is the process's own, so the order matters: the refused
// folder first, then the bundle's, before anything lays text out.
TEST(PrivateFontConfiguration, RefusesAnIncompleteFolderThenListsOnlyTheBundledFaces) {
    FcConfig* before = FcConfigGetCurrent();
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    EXPECT_FALSE(Fonts::usePrivateConfiguration(empty.path().toStdString()));
    EXPECT_EQ(FcConfigGetCurrent(), before);

    ASSERT_TRUE(Fonts::usePrivateConfiguration(fontsFolder));
    EXPECT_NE(FcConfigGetCurrent(), before);
    // Beside the three faces Qt lists only its own generic names.
    const QStringList faces{QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Material Icons"),
                            QStringLiteral("Noto Sans")};
    const QStringList generic{QStringLiteral("Monospace"), QStringLiteral("Sans Serif"), QStringLiteral("Serif")};
    const QStringList families = QFontDatabase::families();
    for (const QString& face : faces)
        EXPECT_TRUE(families.contains(face)) << face.toStdString();
    for (const QString& family : families)
        EXPECT_TRUE(faces.contains(family) || generic.contains(family)) << family.toStdString();

    // Taken from the configuration, not added a second time.
    EXPECT_TRUE(Fonts::installBundled());
    const FcFontSet* added = FcConfigGetFonts(nullptr, FcSetApplication);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->nfont, 5);

    // The generic names the platform theme and the menus ask for.
    const struct {
        QString requested;
        QString drawn;
    } cases[] = {
        {QStringLiteral("Sans Serif"), QStringLiteral("Noto Sans")},
        {QStringLiteral("sans-serif"), QStringLiteral("Noto Sans")},
        {QStringLiteral("monospace"), QStringLiteral("DejaVu Sans Mono")},
        {QStringLiteral("Noto Sans"), QStringLiteral("Noto Sans")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QFontInfo(QFont(c.requested)).family(), c.drawn) << c.requested.toStdString();
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), QStringLiteral("Noto Sans"));

    // Every letter of both languages, in both weights.
    const QString letters = QStringLiteral(
        "ăâđêôơưàảãáạằẳẵắặầẩẫấậèẻẽéẹềểễếệìỉĩíịòỏõóọồổỗốộờởỡớợùủũúụừửữứựỳỷỹýỵ"
        "ĂÂĐÊÔƠƯÀẢÃÁẠẰẲẴẮẶẦẨẪẤẬÈẺẼÉẸỀỂỄẾỆÌỈĨÍỊÒỎÕÓỌỒỔỖỐỘỜỞỠỚỢÙỦŨÚỤỪỬỮỨỰỲỶỸÝỴ"
        "abcxyzABCXYZ0123456789.,;:?!’“”…–—·");
    for (QFont::Weight weight : {QFont::Normal, QFont::Bold}) {
        const QFontMetrics metrics(Fonts::sans(16, weight));
        for (const QChar letter : letters)
            EXPECT_TRUE(metrics.inFont(letter)) << QString(letter).toStdString() << " weight " << weight;
    }
}

// Characters the bundled faces lack are drawn from a face of the machine,
// not as boxes, while the letters around them keep the bundled face. Runs
// after the test above, under the private configuration.
TEST(PrivateFontConfiguration, OtherScriptsFallBackToTheMachinesFaces) {
    ASSERT_TRUE(Fonts::usePrivateConfiguration(fontsFolder));
    EXPECT_FALSE(Fonts::addSystemFallback(fontsFolder + "/[x]")) << "a folder a glob would misread";
    ASSERT_TRUE(Fonts::addSystemFallback(fontsFolder));
    EXPECT_GT(QFontDatabase::families().size(), 10);
    // The three faces are there, and come from the bundle's files alone:
    // no face of the machine's stands in for one of them.
    const QStringList faces{QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Material Icons"),
                            QStringLiteral("Noto Sans")};
    for (const QString& face : faces) {
        const QByteArray name = face.toUtf8();
        FcPattern* pattern = FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, name.constData(), nullptr);
        FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
        FcFontSet* found = FcFontList(nullptr, pattern, objects);
        ASSERT_NE(found, nullptr);
        EXPECT_GE(found->nfont, 1) << face.toStdString();
        for (int i = 0; i < found->nfont; ++i) {
            FcChar8* file = nullptr;
            ASSERT_EQ(FcPatternGetString(found->fonts[i], FC_FILE, 0, &file), FcResultMatch);
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(file)).rfind(fontsFolder + "/", 0), 0u)
                << face.toStdString() << " from " << file;
        }
        FcFontSetDestroy(found);
        FcObjectSetDestroy(objects);
        FcPatternDestroy(pattern);
    }

    // The bundle has Regular and Bold of its text face, and the machine's
    // other styles of it are not taken.
    EXPECT_EQ(QFontDatabase::styles(QStringLiteral("Noto Sans")),
              (QStringList{QStringLiteral("Regular"), QStringLiteral("Bold")}));

    const struct {
        const char* what;
        QString text;
    } cases[] = {
        {"emoji", QStringLiteral("\U0001F642")},
        {"Hebrew", QStringLiteral("שלום")},
        {"mathematical letter", QStringLiteral("\U0001D400")},
        {"Arabic ligature", QStringLiteral("\uFDFD")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTextLayout layout(QStringLiteral("Agents ") + c.text, Fonts::sans(16));
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        QStringList drawnWith;
        for (const QGlyphRun& run : layout.glyphRuns()) {
            drawnWith << run.rawFont().familyName();
            for (const quint32 glyph : run.glyphIndexes())
                EXPECT_NE(glyph, 0u) << "a box in " << run.rawFont().familyName().toStdString();
        }
        EXPECT_TRUE(drawnWith.contains(QStringLiteral("Noto Sans"))) << drawnWith.join(", ").toStdString();
        EXPECT_GE(drawnWith.size(), 2) << "the " << c.what << " came from the bundled face";
    }
}

// An emoji sequence joined by U+200D draws as one picture of the colour
// face: the joiner and every emoji of the cluster come from that face, never
// from the bundled text face or from a monochrome face of the machine that
// has some of the code points too. Under the fallback configuration of the
// test above.
TEST(PrivateFontConfiguration, JoinedEmojiDrawAsOneColourGlyph) {
    const QString colour = QStringLiteral("Noto Color Emoji");
    const struct {
        const char* what;
        QString sequence;
    } cases[] = {
        {"woman technologist", QStringLiteral("\U0001F469\u200D\U0001F4BB")},
        {"woman technologist, medium skin tone", QStringLiteral("\U0001F469\U0001F3FD\u200D\U0001F4BB")},
        {"man cook", QStringLiteral("\U0001F468\u200D\U0001F373")},
        {"family", QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467")},
        {"people holding hands", QStringLiteral("\U0001F9D1\u200D\U0001F91D\u200D\U0001F9D1")},
    };
    for (const auto& c : cases) {
        // Alone, and between words of the bundled face.
        for (const QString& text : {c.sequence, QStringLiteral("Agents ") + c.sequence + QStringLiteral(" open")}) {
            SCOPED_TRACE(std::string(c.what) + " in \"" + text.toStdString() + "\"");
            QTextLayout layout(text, Fonts::sans(16));
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            QStringList runs;
            int colourGlyphs = 0;
            int otherFaces = 0;
            for (const QGlyphRun& run : layout.glyphRuns()) {
                const QString family = run.rawFont().familyName();
                runs << family + QLatin1Char('/') + QString::number(run.glyphIndexes().size());
                if (family == colour)
                    colourGlyphs += int(run.glyphIndexes().size());
                else if (family != Fonts::sans())
                    ++otherFaces;
            }
            EXPECT_EQ(colourGlyphs, 1) << runs.join(", ").toStdString();
            EXPECT_EQ(otherFaces, 0) << runs.join(", ").toStdString();
        }
    }
}

// The picture of pasted text: each character outside the bundled faces
// differs from the box drawn for a character no face has (U+0378 is
// unassigned), and the question field holding them is kept as a picture
// when TUTOR_VIEW_SHOTS names a folder.
TEST(PrivateFontConfiguration, PastedTextInOtherScriptsShowsNoBox) {
    const QFont font = Fonts::sans(28);
    const auto draw = [&font](const QString& text) {
        QImage image(64, 48, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRect(0, 0, 64, 48), Qt::AlignCenter, text);
        return image;
    };
    const QImage box = draw(QStringLiteral("\u0378"));
    QImage blank(box.size(), box.format());
    blank.fill(Qt::white);
    ASSERT_NE(box, blank) << "the known box is drawn";
    for (const QString& character :
         {QStringLiteral("\U0001F642"), QStringLiteral("ש"), QStringLiteral("ם"), QStringLiteral("\U0001D400")}) {
        const QImage drawn = draw(character);
        EXPECT_NE(drawn, box) << character.toStdString() << " is drawn as a box";
        EXPECT_NE(drawn, blank) << character.toStdString() << " is drawn as nothing";
    }

    QLineEdit field;
    field.setFont(Fonts::sans(14));
    field.resize(360, 35);
    QApplication::clipboard()->setText(QStringLiteral("Agents \U0001F642 שלום \U0001D400"));
    field.paste();
    EXPECT_EQ(field.text(), QStringLiteral("Agents \U0001F642 שלום \U0001D400"));
    const QString folder = qEnvironmentVariable("TUTOR_VIEW_SHOTS");
    if (!folder.isEmpty()) {
        ASSERT_TRUE(QDir().mkpath(folder));
        EXPECT_TRUE(field.grab().save(QDir(folder).filePath(QStringLiteral("pasted-scripts.png"))));
    }
}

}  // namespace
