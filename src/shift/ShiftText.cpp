#include "shift/ShiftText.h"

#include "course/LanguagePack.h"

const QString& ShiftText::inLanguage(const LanguagePack& pack) const {
    return pack.id() == LanguagePack::vietnamese().id() ? vi_ : en_;
}
