#include "platform/gui/Fonts.h"

#include "platform/Process.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QSet>

#include <fontconfig/fontconfig.h>

#include <array>
#include <optional>
#include <string>

namespace {

// The bundle's files, every face a screen draws with.
constexpr std::array bundledFiles = {"NotoSans-Regular.ttf", "NotoSans-Bold.ttf", "DejaVuSansMono.ttf",
                                     "DejaVuSansMono-Bold.ttf", "MaterialIcons-Regular.ttf"};

// The generic names Qt and the platform theme ask for, mapped as a system
// configuration would map them.
constexpr char privateRules[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <alias binding="same"><family>sans-serif</family><prefer><family>Noto Sans</family></prefer></alias>
  <alias binding="same"><family>Sans Serif</family><prefer><family>Noto Sans</family></prefer></alias>
  <alias binding="same"><family>serif</family><prefer><family>Noto Sans</family></prefer></alias>
  <alias binding="same"><family>system-ui</family><prefer><family>Noto Sans</family></prefer></alias>
  <alias binding="same"><family>monospace</family><prefer><family>DejaVu Sans Mono</family></prefer></alias>
</fontconfig>
)";

// The machine's own fonts, for characters the bundled faces lack (emoji,
// Hebrew, Arabic, mathematical letters…): listed from the system's caches,
// but never a face of a bundled family, which only the bundle's files give.
// One upright regular face of each family is enough to fall back on (bold
// is drawn from it) and keeps the list the toolkit reads at start-up short.
// The colour emoji face is the first to fall back on: the toolkit takes each
// character from the first face that has it, and a monochrome face holding
// some emoji too (Noto Sans Symbols2 has U+1F4BB) would split a joined
// sequence such as U+1F469 U+200D U+1F4BB into pieces of different faces,
// none of which can join it.
// %1 is the bundle's fonts folder.
constexpr char fallbackRules[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <alias binding="same"><family>Noto Sans</family><accept><family>Noto Color Emoji</family></accept></alias>
  <alias binding="same"><family>DejaVu Sans Mono</family><accept><family>Noto Color Emoji</family></accept></alias>
  <dir>/usr/share/fonts</dir>
  <dir>/usr/local/share/fonts</dir>
  <dir prefix="xdg">fonts</dir>
  <cachedir>/var/cache/fontconfig</cachedir>
  <cachedir prefix="xdg">fontconfig</cachedir>
  <selectfont>
    <acceptfont><glob>%1/*</glob></acceptfont>
    <rejectfont>
      <pattern><patelt name="slant"><const>italic</const></patelt></pattern>
      <pattern><patelt name="slant"><const>oblique</const></patelt></pattern>
      <pattern><patelt name="weight"><const>thin</const></patelt></pattern>
      <pattern><patelt name="weight"><const>extralight</const></patelt></pattern>
      <pattern><patelt name="weight"><const>light</const></patelt></pattern>
      <pattern><patelt name="weight"><const>demilight</const></patelt></pattern>
      <pattern><patelt name="weight"><const>book</const></patelt></pattern>
      <pattern><patelt name="weight"><const>medium</const></patelt></pattern>
      <pattern><patelt name="weight"><const>demibold</const></patelt></pattern>
      <pattern><patelt name="weight"><const>bold</const></patelt></pattern>
      <pattern><patelt name="weight"><const>extrabold</const></patelt></pattern>
      <pattern><patelt name="weight"><const>black</const></patelt></pattern>
      <pattern><patelt name="family"><string>Noto Sans</string></patelt></pattern>
      <pattern><patelt name="family"><string>DejaVu Sans Mono</string></patelt></pattern>
      <pattern><patelt name="family"><string>Material Icons</string></patelt></pattern>
    </rejectfont>
  </selectfont>
</fontconfig>
)";

// A folder name that a glob or the XML around it would read as more than
// itself gets no fallback rules: the bundled faces must never be refused.
bool plainPath(const std::string& folder) {
    return !folder.empty() && folder.find_first_of("*?[]{}<>&\"'\\") == std::string::npos;
}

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

}  // namespace Fonts

namespace {

// A configuration of the bundle's files under the generic names, with the
// machine's fonts beside them when `fallback` is set; null when a file
// cannot be read.
FcConfig* makeConfiguration(const std::string& folder, bool fallback) {
    FcConfig* config = FcConfigCreate();
    if (config == nullptr)
        return nullptr;
    bool complete = FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(privateRules), FcTrue);
    if (complete && fallback) {
        if (!plainPath(folder)) {
            FcConfigDestroy(config);
            return nullptr;
        }
        const QByteArray rules = QString::fromLatin1(fallbackRules).arg(QString::fromStdString(folder)).toUtf8();
        complete = FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(rules.constData()), FcTrue);
    }
    for (const char* name : bundledFiles) {
        const std::string path = folder + '/' + name;
        complete = complete && FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(path.c_str()));
    }
    complete = complete && FcConfigBuildFonts(config);
    if (!complete) {
        FcConfigDestroy(config);
        return nullptr;
    }
    return config;
}

std::optional<std::string> ownFolder() {
    const std::optional<std::string> executable = Process::ownExecutablePath();
    if (!executable)
        return std::nullopt;
    const std::string::size_type slash = executable->rfind('/');
    if (slash == std::string::npos)
        return std::nullopt;
    return executable->substr(0, slash) + "/../Resources/fonts";
}

}  // namespace

namespace Fonts {

bool usePrivateConfiguration(const std::string& folder) {
    FcConfig* config = makeConfiguration(folder, false);
    if (config == nullptr)
        return false;
    // The system's configuration stays current unless every face is here.
    const bool current = FcConfigSetCurrent(config);
    FcConfigDestroy(config);
    return current;
}

bool addSystemFallback(const std::string& folder) {
    FcConfig* config = makeConfiguration(folder, true);
    if (config == nullptr)
        return false;
    const bool current = FcConfigSetCurrent(config);
    FcConfigDestroy(config);
    if (!current)
        return false;
    // The toolkit lists the fonts once; adding and removing a font makes it
    // list them again, from the new configuration. It then forgets the
    // bundle's own files, so they are handed to it once more.
    const QDir dir(QString::fromStdString(folder));
    const int probe = QFontDatabase::addApplicationFont(dir.filePath(QString::fromLatin1(bundledFiles.back())));
    if (probe >= 0)
        QFontDatabase::removeApplicationFont(probe);
    bool complete = true;
    for (const char* name : bundledFiles)
        complete = QFontDatabase::addApplicationFont(dir.filePath(QString::fromLatin1(name))) >= 0 && complete;
    return complete;
}

bool addSystemFallback() {
    const std::optional<std::string> folder = ownFolder();
    return folder && addSystemFallback(*folder);
}

bool usePrivateConfiguration() {
    const std::optional<std::string> folder = ownFolder();
    return folder && usePrivateConfiguration(*folder);
}

bool installBundled() {
    static const bool installed = [] {
        // Under the private configuration the files are already listed.
        // Otherwise the system's fonts are listed before the files are added:
        // a font registered later takes the place of an earlier one of the
        // same family and style, so the screens draw with the bundled files.
        const QStringList families = QFontDatabase::families();
        if (families.contains(sansFamily) && families.contains(monoFamily) && families.contains(symbolFamily)) {
            loadedFamilies() << sansFamily << monoFamily << symbolFamily;
            return true;
        }
        return install(bundledFolder());
    }();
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
