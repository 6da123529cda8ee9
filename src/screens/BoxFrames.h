#pragma once
// Every change of a text box's text repaints the whole box, frame and all.
// The Fusion style, which Qt uses on Debian desktops, draws that frame as an
// antialiased rounded outline, which costs several times the rest of the box
// (docs/PERFORMANCE.md has the figures). A cache of panel pictures: this
// style draws each kind of box panel once (by size, state and palette), keeps
// the picture and puts it in place from then on; the pixels are those Fusion
// draws. Other styles draw as they always do.

// Once per program, after the QApplication is made and before any window.
void InstallTextBoxPanelCache();
