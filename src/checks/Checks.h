#pragma once

#include "checks/Fixtures.h"

#include <QSize>
#include <QString>
#include <functional>

class QWidget;

// The built-in self-check run (--self-test): every suite in a fixed order,
// "PASS " lines on standard output, the process stopped at the first failed
// condition (see checks/Harness.h).
namespace Checks {

void run();

// The closing check of the run: the first-lesson chat and the onset counter.
void lessonCheck();

// Renders a view off screen into "<name>.png" in the folder named by
// TUTOR_QA_OUTPUT (empty: the current folder). Does nothing at all when the
// variable is unset. Never overwrites a file: an existing one stops the run.
void snapshotView(QWidget* view, const QString& name, QSize size = QSize(960, 710),
                  const std::function<void(QWidget*)>& prepare = {}, const std::function<void()>& beforeClose = {});

}  // namespace Checks
