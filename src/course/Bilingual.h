#pragma once

#include <QString>

// A text written in both languages; the pack that reads it picks one.
struct Bilingual {
    QString en;
    QString vi;
    bool operator==(const Bilingual&) const = default;
};
