#pragma once

#include "platform/TextTarget.h"
#include "practice/DraftContext.h"

// The field is the private draft's editor or shows the draft's text: a
// part's own field never is.
inline bool isDraftField(const DraftContext& context, TextTarget* view, QObject* storage) {
    TextTarget* editor = context.draft();
    return TextTargetRef(editor).is(view) || (editor != nullptr && editor->storage() == storage);
}
