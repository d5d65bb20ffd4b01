// The program's one look, set once before any window exists: the window font (Tahoma 8 point where the
// system has the compatible face) and the skin style with its palette and the built-in message-box icons.
#pragma once

// Needs the GUI application object. Calling it again sets the same look again.
void ApplyProgramLook();
