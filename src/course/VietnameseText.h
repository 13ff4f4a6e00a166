#pragma once
#include <QList>
#include <QString>
#include <utility>

namespace VietnameseText {
// The user-interface table, English key to Vietnamese value, in table order.
const QList<std::pair<QString, QString>>& rows();
}  // namespace VietnameseText
