#pragma once

#include <QString>
#include <optional>

// The application's compiled-in properties table (in place of a bundle's
// information dictionary): the usage descriptions of the capabilities the
// tutor uses.
namespace AppProperties {

// The string value of a key; nothing when the key is absent.
std::optional<QString> string(const QString& key);

}  // namespace AppProperties
