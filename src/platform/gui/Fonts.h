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

// Makes a font configuration of our own the process's current one: the
// generic names map to the font files of `folder`, which alone give the
// bundled families, so a screen draws the same everywhere; the machine's
// other fonts are there only for characters those faces lack (emoji, other
// scripts), never as a face of a bundled family. Needs no application
// object and may run on a worker thread, before the first text is laid
// out. False, with the system's configuration left current, when a file
// cannot be read.
bool usePrivateConfiguration(const std::string& folder);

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
