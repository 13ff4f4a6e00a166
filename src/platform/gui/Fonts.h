#pragma once

#include <QFont>
#include <QString>

// The typefaces the screens draw with, loaded from the bundle's own fonts
// folder so that pictures of a screen look the same on every machine.
namespace Fonts {

// Loads every font file of `folder` once per process. True when the text,
// monospaced and symbol faces are all available afterwards.
bool install(const QString& folder);

// The folder "Resources/fonts" beside the executable's "MacOS" folder.
QString bundledFolder();

// install(bundledFolder()), tried once per process; later calls return the
// first answer.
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
