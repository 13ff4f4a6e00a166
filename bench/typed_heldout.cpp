// Typed questions written apart from the search: data/course/typed/typed_heldout.tsv and typed_heldout2.tsv to
// typed_heldout541.tsv, each written by hand from the lessons alone by someone who had not read the search nor the
// other sets (4 on asked for everyday words and paraphrases; 6 to 10, 16, 19, 22, 26, 33, 37, 42, 48, 52, 56, 60, 63,
// 64, 67, 70, 73, 75, 77, 80, 82, 85, 87, 91, 95, 99, 103, 107, 111, 115, 119, 123, 127, 131, 135, 137, 140, 142, 145,
// 147, 150, 152, 155, 157, 160, 162, 165, 167, 170, 172, 175, 177, 180, 182, 185, 187, 190, 192, 195, 197, 200, 202,
// 205, 207, 210, 212, 215, 217, 220, 222, 225, 227, 230, 232, 235, 237, 240, 242, 245, 247, 250, 252, 255, 257, 260,
// 262, 265, 267, 270, 272, 275, 277, 280, 282, 285, 287, 290, 292, 295, 297, 300, 302, 305, 307, 310, 312, 315, 317,
// 320, 322, 325, 327, 330, 332, 334, 336, 338, 339, 341, 343, 345, 347, 349, 351, 353, 356, 357, 360, 361, 364, 365,
// 368, 369, 372, 373, 376, 377, 380, 381, 384, 385, 388, 389, 392, 393, 396, 397, 400, 401, 404, 405, 408, 409, 412,
// 413, 416, 417, 420, 421, 424, 425, 428, 429, 432, 433, 436, 437, 440, 441, 444, 445, 448, 449, 452, 453, 456, 457,
// 460, 461, 464, 465, 468, 469, 472, 473, 476, 477, 480, 481, 484, 485, 488, 489, 492, 493, 496, 497, 500, 501, 504,
// 505, 508, 509, 512, 513, 516, 517, 520, 521, 524, 525, 528, 529, 532, 533, 536, 537, 540 and 541 for learners of
// English as a second language and rambling questions too; 11, 15, 17, 20, 23, 24, 27 to 29, 31, 32, 34, 35, 38, 41, 43
// to 46, 49, 50, 53, 54, 57, 58, 65, 71, 78, 83, 88, 92, 96, 100, 104, 108, 112, 116, 120, 124, 128, 132, 136, 141,
// 146, 151, 156, 161, 166, 171, 176, 181, 186, 191, 196, 201, 206, 211, 216, 221, 226, 231, 236, 241, 246, 251, 256,
// 261, 266, 271, 276, 281, 286, 291, 296, 301, 306, 311, 316, 321, 326 and 331 for one or two kinds of variation a row;
// 12 to 14, 18, 21, 25, 30, 36, 39, 40, 47, 51, 55, 59, 61, 62, 66, 68, 69, 72, 74, 76, 79, 81, 84, 86, 89, 90, 93, 94,
// 97, 98, 101, 102, 105, 106, 109, 110, 113, 114, 117, 118, 121, 122, 125, 126, 129, 130, 133, 134, 138, 139, 143, 144,
// 148, 149, 153, 154, 158, 159, 163, 164, 168, 169, 173, 174, 178, 179, 183, 184, 188, 189, 193, 194, 198, 199, 203,
// 204, 208, 209, 213, 214, 218, 219, 223, 224, 228, 229, 233, 234, 238, 239, 243, 244, 248, 249, 253, 254, 258, 259,
// 263, 264, 268, 269, 273, 274, 278, 279, 283, 284, 288, 289, 293, 294, 298, 299, 303, 304, 308, 309, 313, 314, 318,
// 319, 323, 324, 328, 329, 333, 335, 337, 340, 342, 344, 346, 348, 350, 352, 354, 355, 358, 359, 362, 363, 366, 367,
// 370, 371, 374, 375, 378, 379, 382, 383, 386, 387, 390, 391, 394, 395, 398, 399, 402, 403, 406, 407, 410, 411, 414,
// 415, 418, 419, 422, 423, 426, 427, 430, 431, 434, 435, 438, 439, 442, 443, 446, 447, 450, 451, 454, 455, 458, 459,
// 462, 463, 466, 467, 470, 471, 474, 475, 478, 479, 482, 483, 486, 487, 490, 491, 494, 495, 498, 499, 502, 503, 506,
// 507, 510, 511, 514, 515, 518, 519, 522, 523, 526, 527, 530, 531, 534, 535, 538 and 539 as five different people would
// write, polite openings and situations told before the question among them, from 89 on with the course's things in
// other words too; each row: language, the text as a new learner typed it, and the course question it asks, or "-" or
// nothing when it asks nothing the course holds). Each set was measured unseen and then fitted on, the next measured
// unseen after that; 24, 27, 29, 35, 38, 41, 43, 45, 65, 78, 88, 92, 96, 99, 100, 102, 104, 108, 110 to 112, 120, 124,
// 128, 130 to 132, 136, 141, 146, 156, 161, 166, 208, 209, 211, 212, 216, 221, 226, 229, 231, 241, 246, 250 to 252,
// 256, 258, 263 to 267, 276, 278, 286, 288, 290 to 317 were measured and not fitted on, of 109, 129, 210 and 289 only
// the one row answered wrongly was read, and of 261 only the two rows only offered; of 268 to 312, the rows that the
// search's check for the question's thing refused were read, and later the misses of 268 to 327; 328 to 341 were
// measured and not fitted on, but of 333 to 336 the misses were read, and the one row of 335 and the one of 341
// answered wrongly were fitted on, and later the misses of 337 to 349; 350 to 361 were measured, and then their misses
// read; 362 to 365 were measured, and then their misses read; 366 to 369 were measured, and then their misses read; 370
// to 373 were measured, and then their misses read; 374 to 377 were measured, of them only the two rows answered
// wrongly were read, and later their misses; 378 to 381 were measured, and then their misses read; 382 to 385 were
// measured, and then their misses read; 386 to 389 were measured, and then their misses read; 390 to 393 were measured,
// and then their misses read; 394 to 397 were measured, and then their misses read; 398 to 401 were measured, and then
// their misses read; 402 to 405 were measured, and then their misses read; 406 to 409 were measured, and then their
// misses read; 410 to 413 were measured, and then their misses read; 414 to 417 were measured, and then their misses
// read; 418 to 421 were measured, and then their misses read; 422 to 425 were measured, and then their misses read; 426
// to 429 were measured, and then their misses read; 430 to 433 were measured, and then their misses read; 434 to 437
// were measured, and then their misses read; 438 to 441 were measured, and then their misses read; 442 to 445 were
// measured, and then their misses read; 446 to 449 were measured, and then their misses read; 450 to 453 were measured,
// and then their misses read; 454 to 457 were measured, and then their misses read; 458 to 461 were measured, and then
// their misses read; 462 to 465 were measured, and then their misses read; 466 to 469 were measured, and then their
// misses read; 470 to 473 were measured, and then their misses read; 474 to 477 were measured, and then their misses
// read; 478 to 481 were measured, and then their misses read; 482 to 485 were measured, and then their misses read; 486
// to 489 were measured, and then their misses read; 490 to 493 were measured, and then their misses read; 494 to 497
// were measured, and then their misses read; 498 to 501 were measured, and then their misses read; 502 to 505 were
// measured, and then their misses read; 506 to 509 were measured, and then their misses read; 510 to 513 were measured,
// and then their misses read; 514 to 517 were measured, and then their misses read; 518 to 521 were measured, and then
// their misses read; 522 to 525 were measured, and then their misses read; 526 to 529 were measured, and then their
// misses read; 530 to 533 were measured, and then their misses read; 534 to 537 were measured, and then their misses
// read; 538 to 541 were measured, and then their misses read. typed_offcourse1.tsv to typed_offcourse123.tsv hold 160
// English and 80 Vietnamese texts each that ask nothing the course holds, written to be hard: a course question with
// one word changed, the course's words asking another thing, statements and follow-ups whose "it" is no thing of the
// course's, and from the fourth on statements of what someone wants done and questions asked the other way round; all
// were measured unseen, and all but the sixth, eleventh, fifteenth, sixteenth, eighteenth, twenty-third, twenty-fourth,
// twenty-sixth, twenty-ninth, thirty-first, thirty-sixth, thirty-ninth, fortieth, forty-fourth to forty-sixth,
// forty-eighth to fiftieth, fifty-fourth, fifty-seventh to fifty-ninth, sixty-ninth, seventieth and seventy-first to
// hundred and fifth, hundred and eighth and hundred and ninth were then fitted on, and of the forty-first to
// forty-third, the forty-seventh, the fifty-first to fifty-third, the fifty-fifth to fifty-seventh, the sixtieth to
// seventieth, the seventy-first to seventy-fourth and the seventy-seventh, seventy-eighth, eighty-third to hundred and
// sixteenth only the texts answered were read; of the seventieth, the one text that counting the sets 406 to 409 left
// answered was read and fitted on. Every set is also counted into the tutor (tools/train_phrasings.cpp), which the
// search asks last: a normal build measures the sets on counts that hold them. Configured with
// -DPELLAX_PHRASINGS_LEAVE_OUT=REGEX, a build leaves the sets whose file names match out of the counts, and measures
// them as never seen.  Each text goes through the course reader's road in both faces: search, and when that finds
// nothing, the suggestion. Prints, per language of the text and face: answered right, answered wrong, offered right
// ("Did you mean" the asked question), offered wrong, nothing; and for the texts that ask nothing: answered, offered,
// nothing. With --misses it also lists every text that was not answered right, and every one that asks nothing and was
// answered or offered.  Targets: at least 36 of 40 English and 19 of 20 Vietnamese answered right in both faces; no
// wrong answer; no off-course text answered. Run: build/bench/typed-heldout [--misses] [FILE]  (FILE: the first set by
// default)
#include "course/QuibCourse.h"

#include <QFile>
#include <QHash>
#include <QPair>
#include <QStringList>
#include <QTextStream>
#include <cstdio>

namespace {

struct Row {
    bool vi = false;
    QString text;
    QString expected;  // empty: asks nothing the course holds
};

struct Tally {
    int right = 0, wrong = 0, offeredRight = 0, offeredWrong = 0, nothing = 0;
    int total() const { return right + wrong + offeredRight + offeredWrong + nothing; }
};

}  // namespace

int main(int argc, char** argv) {
    bool misses = false;
    QString path = QStringLiteral(PELLAX_SOURCE_DIR "/data/course/typed/typed_heldout.tsv");
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("--misses"))
            misses = true;
        else
            path = arg;
    }
    const auto& course = QuibCourse::embedded();
    if (!course) {
        std::fprintf(stderr, "the embedded course is missing\n");
        return 1;
    }
    // Every course question, in either language, names its lesson and index.
    QHash<QString, QPair<int, int>> where;
    for (int l = 0; l < course->lessons.size(); ++l)
        for (bool vi : {false, true}) {
            const auto& faqs = course->lessons[l].copy(vi).faqs;
            for (int q = 0; q < faqs.size(); ++q)
                where.insert(faqs[q].question, {l, q});
        }

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return 1;
    }
    QList<Row> rows;
    QTextStream in(&file);
    in.readLine();  // header
    while (!in.atEnd()) {
        const QStringList cells = in.readLine().split(QLatin1Char('\t'));
        if (cells.size() != 3)
            continue;
        Row row{cells[0] == QLatin1String("vi"), cells[1], cells[2] == QLatin1String("-") ? QString() : cells[2]};
        if (!row.expected.isEmpty() && !where.contains(row.expected)) {
            std::fprintf(stderr, "not a course question: %s\n", qPrintable(row.expected));
            return 1;
        }
        rows.append(row);
    }

    int failures = 0;
    for (bool textVi : {false, true}) {
        for (bool face : {false, true}) {
            Tally asked, off;
            for (const Row& row : rows) {
                if (row.vi != textVi)
                    continue;
                const auto hit = course->search(row.text, face);
                const auto offer = hit ? std::nullopt : course->suggestion(row.text, face);
                const auto is = [&](const std::optional<QuibCourse::Hit>& h) {
                    return h && !row.expected.isEmpty() && where.value(row.expected) == qMakePair(h->lesson, h->index);
                };
                Tally& t = row.expected.isEmpty() ? off : asked;
                QString what;
                if (hit && is(hit)) {
                    ++t.right;
                } else if (hit) {
                    ++t.wrong;
                    what = QStringLiteral("ANSWERED ") + hit->question;
                } else if (offer && is(offer)) {
                    ++t.offeredRight;
                    what = QStringLiteral("offered");
                } else if (offer) {
                    ++t.offeredWrong;
                    what = QStringLiteral("offered ") + offer->question;
                } else {
                    ++t.nothing;
                    what = QStringLiteral("nothing");
                }
                const bool miss = row.expected.isEmpty() ? hit || offer : !(hit && is(hit));
                if (misses && miss)
                    std::printf("  [%s face] %s -> %s\n", face ? "vi" : "en", qPrintable(row.text), qPrintable(what));
            }
            std::printf(
                "%s texts, %s face: asked %d: right %d, wrong %d, offered right %d, offered wrong %d, "
                "nothing %d; off-course %d: answered %d, offered %d, nothing %d\n",
                textVi ? "Vietnamese" : "English", face ? "Vietnamese" : "English", asked.total(), asked.right,
                asked.wrong, asked.offeredRight, asked.offeredWrong, asked.nothing, off.total(), off.right + off.wrong,
                off.offeredRight + off.offeredWrong, off.nothing);
            failures += asked.wrong + off.right + off.wrong;
        }
    }
    return failures == 0 ? 0 : 1;
}
