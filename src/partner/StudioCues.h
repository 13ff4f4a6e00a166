#pragma once

#include "partner/PartnerStudio.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <stop_token>

class StudioEnvelope;

// A caption line of the recorded question and the sample (24,000 Hz, from
// the clip's first) at which it stops being the line heard.
struct StudioCue {
    QString line;
    qint64 end = 0;
    bool operator==(const StudioCue&) const = default;
};

// When each cue line of a pinned clip is heard: the clip's row of the
// generated table, bound to its on-screen question and bytes by a digest,
// and the breaks between lines put in quiet stretches near where the lines'
// lengths say they fall. Pure; runs on the loading job.
namespace StudioCues {

std::optional<QList<StudioCue>> schedule(const PartnerStudio::Question& question, const QByteArray& wave,
                                         const StudioEnvelope& envelope, std::stop_token cancel = {});

// A row's cue lines: split at every "|", empty pieces dropped, none trimmed.
QStringList lines(const QString& spoken);

// The breaks for `lines` over the clip's 10 ms energies and sample count.
std::optional<QList<StudioCue>> align(const QStringList& lines, const QList<double>& energy, qint64 samples);

}  // namespace StudioCues
