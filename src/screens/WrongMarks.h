#pragma once
// The one way a box shows that it holds a text it cannot take: a frame in
// the error colour of the palette around it, and a tool tip that says what
// the box expects. The box keeps its text; the user mends it.

#include <QColor>
#include <QString>

class QLineEdit;
class QPalette;

// Marks `box` as wrong, with `expects` as its tool tip ("An amount such as
// 1,250.00"); an empty `expects` takes the mark away and gives the box back
// the tool tip it had before.
void MarkAsWrong(QLineEdit* box, const QString& expects);
bool IsMarkedAsWrong(const QLineEdit* box);

// Qt's palette has no role for errors: the red that desktops use for
// negative text, dark on a light base and light on a dark one, so that the
// frame stands out from the box's own colours.
QColor ErrorColour(const QPalette& palette);

// What an amount box, a percentage box and a date box say they expect.
QString ExpectsAnAmount();
QString ExpectsAPercentage();
QString ExpectsADate();
