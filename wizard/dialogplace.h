// Where the program's modal windows open: centred over the window that holds a control.
#pragma once

class QWidget;

// Moves `dialog` so that it is centred over the window holding `control` (the application's main window when
// there is no control), halves rounded towards zero.
void PlaceCentredOver(QWidget* dialog, QWidget* control);
