/*
 * Works out at which sample each caption line of a clip ends. schedule() finds the clip's row,
 * proves by digest that the row belongs to this text and these bytes, and reduces the audio to one
 * energy per 10 ms. align() then places the breaks between lines, weighing the position expected
 * from text length against how quiet the sound is there. Any failed check gives no schedule at
 * all, never a partial one.
 */
#include "partner/StudioCues.h"

#include "partner/StudioEnvelope.h"
#include "partner/StudioPins.h"

#include <QCryptographicHash>
#include <QHash>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The digest is compared as text with toHex(), which yields lower-case hex, so the table must hold
// lower case too.
struct Script {
    QString digest;
    QString spoken;
};

// Built once, on first use; a function-local static is safe when two
// loading jobs reach it at once.
const QHash<QString, Script>& scripts() {
    static const QHash<QString, Script> table = [] {
        QHash<QString, Script> rows;
        for (int i = 0; i < StudioPins::rowCount; ++i) {
            const StudioPins::Row& row = StudioPins::rows[i];
            rows.insert(QString::fromUtf8(row.key), {QString::fromLatin1(row.digest), QString::fromUtf8(row.spoken)});
        }
        return rows;
    }();
    return table;
}

// Counts what a reader sees as characters, so a letter with separate combining marks weighs the
// same as its single-code form. The finder returns -1 at the end, which makes empty text count 0.
qint64 graphemes(const QString& text) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qint64 count = 0;
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

// The rank of the break after a line, from its last character.
int rank(const QString& line) {
    if (line.isEmpty())
        return 0;
    const QChar last = line.back();
    if (last == u'.' || last == u'?' || last == u'!')
        return 2;
    if (last == u',' || last == u';' || last == u':')
        return 1;
    return 0;
}

}  // namespace

namespace StudioCues {

std::optional<QList<StudioCue>> schedule(const PartnerStudio::Question& question, const QByteArray& wave,
                                         const StudioEnvelope& envelope, std::stop_token cancel) {
    const auto row = scripts().constFind(question.lang + u'-' + question.id);
    if (row == scripts().constEnd())
        return std::nullopt;
    // The display text goes in first and the clip second, the order the row's digest was built in;
    // swapping them would make every clip fail.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(question.display.toUtf8());
    hash.addData(wave);
    if (QString::fromLatin1(hash.result().toHex()) != row->digest)
        return std::nullopt;
    if (cancel.stop_requested())
        return std::nullopt;
    const QStringList cueLines = lines(row->spoken);
    const double scaled = envelope.duration() * 24000;
    // Tested before rounding, because llround() has no defined result for NaN or values out of
    // range.
    if (!std::isfinite(scaled) || scaled < 0 || scaled > 1e12)
        return std::nullopt;
    const qint64 count = std::llround(scaled);
    const qint64 size = wave.size();
    // The samples are taken to be the last bytes of the file, two per sample. One second is 24,000
    // samples or 48,000 bytes, so a file of 48,044 bytes gives 44. A count of 0 makes `first`
    // equal to `size` and is refused.
    const qint64 first = size - 2 * count;
    if (first < 44 || first >= size)
        return std::nullopt;
    const auto* bytes = reinterpret_cast<const unsigned char*>(wave.constData());
    QList<double> energy;
    energy.reserve(qsizetype((count + 239) / 240));
    // Each step is 480 bytes, or 240 samples. A shorter last piece is still divided by 240, so it
    // reads as quieter than it is.
    for (qint64 at = first; at < size; at += 480) {
        const qint64 stop = std::min(at + 480, size);
        double sum = 0;
        for (qint64 i = at; i + 1 < stop; i += 2) {
            const double value = qint16(quint16(bytes[i]) | quint16(bytes[i + 1]) << 8);
            sum += value * value;
        }
        energy.append(std::sqrt(sum / 240));
    }
    return align(cueLines, energy, count);
}

QStringList lines(const QString& spoken) {
    return spoken.split(u'|', Qt::SkipEmptyParts);
}

std::optional<QList<StudioCue>> align(const QStringList& lines, const QList<double>& energy, qint64 samples) {
    const qint64 n = lines.size();
    if (n == 0 || samples < 0)
        return std::nullopt;
    double peak = 0;
    for (const double e : energy)
        peak = std::max(peak, e);
    // Being relative to the peak, the threshold works for loud and soft clips alike. In a silent
    // clip no energy exceeds it, so `a` stays -1 and the function returns before anything is
    // divided by a zero peak.
    const double threshold = 0.025 * peak;
    qint64 a = -1;
    qint64 b = -1;
    for (qint64 i = 0; i < energy.size(); ++i) {
        if (energy[i] > threshold) {
            if (a < 0)
                a = i;
            b = i;
        }
    }
    if (a < 0)
        return std::nullopt;

    // Running totals per line, so a difference of two entries covers any group of lines. M is the
    // least length in frames: 46 graphemes need 200, while 12 would need 53 and are raised to 100.
    // W is the expected share of time: 46 graphemes in 8 words weigh 46 + 24 = 70.
    QList<qint64> M(n + 1, 0);
    QList<qint64> W(n + 1, 0);
    for (qint64 j = 0; j < n; ++j) {
        const qint64 c = graphemes(lines[j]);
        const qint64 words = lines[j].split(u' ', Qt::SkipEmptyParts).size();
        M[j + 1] = M[j] + std::max<qint64>(100, (100 * c + 22) / 23);
        W[j + 1] = W[j] + c + 3 * words;
    }
    const qint64 F = samples / 240;
    if (F < M[n])
        return std::nullopt;

    // B[t] is the frame at which line t begins, empty until placed. Both ends are fixed at once,
    // so the searches for placed neighbours below always stop.
    QList<std::optional<qint64>> B(n + 1);
    B[0] = 0;
    B[n] = F;
    QList<qint64> order;
    for (qint64 i = 1; i < n; ++i)
        order.append(i);
    // Sentence ends are placed first, then commas and the like, then the rest, so weaker breaks
    // must fit between stronger ones. The stable sort keeps reading order among equals. Break x
    // follows line x - 1.
    std::stable_sort(order.begin(), order.end(),
                     [&](qint64 x, qint64 y) { return rank(lines[x - 1]) > rank(lines[y - 1]); });

    // A read outside the energies gives no schedule, never a read past the end.
    bool outside = false;
    const auto e = [&](qint64 i) {
        if (i < 0 || i >= energy.size()) {
            outside = true;
            return 0.0;
        }
        return energy[i];
    };
    for (const qint64 t : order) {
        qint64 lo = t - 1;
        while (!B[lo])
            --lo;
        qint64 hi = t + 1;
        while (!B[hi])
            ++hi;
        // Limited to the sounding part, so silence at the clip's ends does not shift the estimate.
        // With left 20, right 420 and 30 of 100 weight before the break, it is 20 + 400 * 30 / 100
        // = 140.
        const qint64 left = std::max(a, *B[lo]);
        const qint64 right = std::min(b, *B[hi]);
        // Lines with no letters between two breaks weigh nothing: they share
        // the span evenly.
        const qint64 estimate = W[hi] > W[lo] ? left + ((right - left) * (W[t] - W[lo])) / (W[hi] - W[lo])
                                              : left + ((right - left) * (t - lo)) / (hi - lo);
        // Both sides keep room for the least length of their lines. As F is at least M[n], this
        // range is never empty, at the first break or at later ones.
        const qint64 earliest = *B[lo] + (M[t] - M[lo]);
        const qint64 latest = *B[hi] - (M[hi] - M[t]);
        const bool strong = rank(lines[t - 1]) == 2;
        const double scale = strong ? 65 : 35;
        const double bonus = strong ? 0.2 : 0.045;
        std::optional<qint64> best;
        double bestCost = std::numeric_limits<double>::infinity();
        for (qint64 c = earliest; c <= latest; ++c) {
            // The weights add up to 9, four of them on frame c itself, so the result lies between
            // 0 and 1.
            const double loudness =
                (e(c - 3) + e(c - 2) + e(c - 1) + e(c) + e(c + 1) + e(c + 2) + 3 * e(c)) / (9 * peak);
            // Counts quiet frames outwards on both sides at once, which favours the middle of a
            // pause. If frames 100 to 119 are quiet, c = 110 scores 10 and c = 105 only 5.
            int quiet = 0;
            while (quiet < 30 && e(c - 1 - quiet) < threshold && e(c + quiet) < threshold)
                ++quiet;
            if (outside)
                return std::nullopt;
            const double offset = double(c - estimate) / scale;
            // At a sentence end, being 65 frames off costs 1, while a full quiet stretch of 30
            // earns back 6. On equal cost the earlier frame stays.
            const double cost = offset * offset + 24 * loudness - bonus * quiet;
            if (cost < bestCost) {
                bestCost = cost;
                best = c;
            }
        }
        if (!best)
            return std::nullopt;
        B[t] = best;
    }
    QList<StudioCue> cues;
    // A break at frame 140 becomes sample 33,600. The last line ends at the exact sample count,
    // which may include a part frame that F leaves out.
    for (qint64 j = 0; j < n; ++j)
        cues.append({lines[j], j + 1 < n ? *B[j + 1] * 240 : samples});
    return cues;
}

}  // namespace StudioCues
