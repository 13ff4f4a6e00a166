#pragma once

#include <QByteArray>
#include <optional>

// Bytes the build placed in named sections of the program's own image.
namespace EmbeddedSection {

// The __quib_course section; nothing when the image has none.
std::optional<QByteArray> quibCourse();

// The __partner_cases section; nothing when the image has none.
std::optional<QByteArray> partnerCases();

}  // namespace EmbeddedSection
