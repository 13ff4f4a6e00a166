#pragma once

#include <QString>

class Session;

namespace Checks {

// The language-switch suite: an English start, a switch to Vietnamese with
// the English turn's late speech and recognition dropped, a Vietnamese chat
// (NFC, privacy, retry, progress), a pause and the switch back, and the
// typing fallbacks of the permission statuses. Writes the snapshots
// "vi-rule", "vi-retry" and "vi-success" when TUTOR_QA_OUTPUT is set.
void languages();

// The course window over the session, with the embedded course and a reader
// of its own, rendered through snapshotView at 960 x 710.
void snapshot(Session& session, const QString& name);

}  // namespace Checks
