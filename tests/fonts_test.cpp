#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QTemporaryDir>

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

}  // namespace
