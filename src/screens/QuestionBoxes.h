#pragma once
// The modal questions, which only the windows ask: the message boxes of the
// lower layers, which only inform, with Yes/No and Yes/No/Cancel added. The
// Qt implementation is QtMessageBoxes; tests supply scripted fakes.

#include "records/Seams.h"

#include <QString>

enum class Answer { Yes, No, Cancel };

class QuestionBoxes : public MessageBoxes {
public:
    // A modal question with Yes and No, No the default; true for Yes.
    virtual bool askYesNo(const QString& text) = 0;
    // A modal question with Yes, No and Cancel; Cancel also when the user
    // closes it otherwise (Escape).
    virtual Answer askYesNoCancel(const QString& text) = 0;
};
