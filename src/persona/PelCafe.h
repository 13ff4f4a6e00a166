#pragma once

#include "persona/PracticeLevel.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <array>

// The café role-play: a shift lead asks two questions, the learner picks one
// of two replies to each, Pel comments on the pick, and the script ends with
// the sentence to say to the manager. One script per practice level.
class PelCafe {
public:
    PelCafe(PracticeLevel level, bool vi);

    // This run of the role-play; a new value has a new id.
    QUuid id() const { return id_; }
    // 0 and 1 are the two questions, 2 the end.
    int step() const { return step_; }

    // Pel's comment on the last pick (with a blank line), then the current line.
    QString text() const;
    // The two replies of the current question; none at the end.
    QStringList options() const;
    // Applies a pick of the current options; any other index changes nothing.
    void choose(int index);

    bool operator==(const PelCafe&) const = default;

private:
    struct Reply {
        QString label;
        QString feedback;
        bool operator==(const Reply&) const = default;
    };

    QUuid id_;
    QList<QList<Reply>> replies_;
    std::array<QString, 3> lines_;
    int step_ = 0;
    QString coaching_;
};
