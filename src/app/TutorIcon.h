#pragma once

#include <QImage>

// The application's icon: Pel at rest, framed in the course window's night
// sky, drawn with the persona's own drawing code.
namespace TutorIcon {

QImage render(int size = 256);

}  // namespace TutorIcon
