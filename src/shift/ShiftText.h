#pragma once

#include <QString>
#include <utility>

class LanguagePack;

// An English text and its Vietnamese counterpart (stored composed, NFC).
class ShiftText {
public:
    ShiftText(QString en, QString vi) : en_(std::move(en)), vi_(std::move(vi)) {}

    const QString& en() const { return en_; }
    const QString& vi() const { return vi_; }

    // Vietnamese exactly for the pack with the Vietnamese pack's id; every
    // other pack reads English.
    const QString& inLanguage(const LanguagePack& pack) const;

    bool operator==(const ShiftText&) const = default;

private:
    QString en_;
    QString vi_;
};
