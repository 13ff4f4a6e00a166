/*
 * Picks between a text's two strings by pack, returning a reference into the object.
 */
#include "shift/ShiftText.h"

#include "course/LanguagePack.h"

const QString& ShiftText::inLanguage(const LanguagePack& pack) const {
    return pack.isVietnamese() ? vi_ : en_;
}
