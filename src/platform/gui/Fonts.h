#pragma once

#include <QFont>
#include <QString>

#include <string>

// The typefaces the screens draw with, loaded from the bundle's own fonts
// folder so that pictures of a screen look the same on every machine.
namespace Fonts {

// Loads every font file of `folder` once per process. True when the text,
// monospaced and symbol faces are all available afterwards.
bool install(const QString& folder);

// The folder "Resources/fonts" beside the executable's "MacOS" folder.
QString bundledFolder();

// Makes a font configuration that holds only the font files of `folder` the
// process's current one, so that the font database lists and matches among
// those few faces rather than every font of the machine: the first frame
// comes much sooner, and a screen draws the same everywhere. Needs no
// application object and may run on a worker thread, before the first text
// is laid out. False, with the system's configuration left current, when a
// file cannot be read.
bool usePrivateConfiguration(const std::string& folder);

// Once the first frame is up (main thread, application object made): the
// machine's other fonts join, only for characters the bundled faces lack
// (emoji, other scripts); the bundled families still come from `folder`
// alone. False, with the font list unchanged, when the configuration cannot
// be made.
bool addSystemFallback(const std::string& folder);
bool addSystemFallback();

// The same over the bundled folder of this process's executable.
bool usePrivateConfiguration();

// Makes the bundled faces available once per process, from the private
// configuration when it is current, else by adding the files of
// bundledFolder(); later calls return the first answer.
bool installBundled();

// Family names of the three faces.
QString sans();
QString mono();
QString symbols();

// A face at a size in pixels, never in points, so layout follows the
// logical pixel grid.
QFont sans(int pixelSize, QFont::Weight weight = QFont::Normal);
QFont mono(int pixelSize, QFont::Weight weight = QFont::Normal);
QFont symbols(int pixelSize);

}  // namespace Fonts
