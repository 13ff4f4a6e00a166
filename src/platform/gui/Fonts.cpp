#include "platform/gui/Fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QSet>

namespace {

const QString sansFamily = QStringLiteral("Noto Sans");
const QString monoFamily = QStringLiteral("DejaVu Sans Mono");
const QString symbolFamily = QStringLiteral("Material Icons");

// Files already handed to the font database; adding one twice would make a
// second, identical family entry.
QSet<QString>& loadedFiles() {
    static QSet<QString> files;
    return files;
}

QSet<QString>& loadedFamilies() {
    static QSet<QString> families;
    return families;
}

QFont pixelFont(const QString& family, int pixelSize, QFont::Weight weight) {
    QFont font(family);
    font.setPixelSize(pixelSize > 0 ? pixelSize : 1);
    font.setWeight(weight);
    font.setStyleStrategy(QFont::PreferAntialias);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

}  // namespace

namespace Fonts {

bool install(const QString& folder) {
    const QDir dir(folder);
    if (!folder.isEmpty() && dir.exists()) {
        const QStringList files =
            dir.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files, QDir::Name);
        for (const QString& name : files) {
            const QString path = QFileInfo(dir.filePath(name)).canonicalFilePath();
            if (path.isEmpty() || loadedFiles().contains(path))
                continue;
            const int id = QFontDatabase::addApplicationFont(path);
            if (id < 0)
                continue;
            loadedFiles().insert(path);
            for (const QString& family : QFontDatabase::applicationFontFamilies(id))
                loadedFamilies().insert(family);
        }
    }
    return loadedFamilies().contains(sansFamily) && loadedFamilies().contains(monoFamily) &&
           loadedFamilies().contains(symbolFamily);
}

QString bundledFolder() {
    const QString exe = QCoreApplication::applicationDirPath();
    if (exe.isEmpty())
        return {};
    return QDir(exe).filePath(QStringLiteral("../Resources/fonts"));
}

bool installBundled() {
    static const bool installed = install(bundledFolder());
    return installed;
}

QString sans() {
    return sansFamily;
}

QString mono() {
    return monoFamily;
}

QString symbols() {
    return symbolFamily;
}

QFont sans(int pixelSize, QFont::Weight weight) {
    return pixelFont(sansFamily, pixelSize, weight);
}

QFont mono(int pixelSize, QFont::Weight weight) {
    return pixelFont(monoFamily, pixelSize, weight);
}

QFont symbols(int pixelSize) {
    QFont font = pixelFont(symbolFamily, pixelSize, QFont::Normal);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoFontMerging));
    return font;
}

}  // namespace Fonts
