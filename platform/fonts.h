// Registers a Tahoma-compatible face when the system has one; the family the windows should use.
#pragma once

#include <QString>

// Needs the GUI application; registers the face once and returns the family now in use. Registering loads
// the system's font configuration, so the program does it when the first text is laid out. Bold text of the
// Tahoma-compatible family is its regular face thickened by the font engine, as wide as regular text.
QString RegisterAppFont();
// The family the windows use: "Tahoma" where the system has the face (registered or about to be), otherwise
// "DejaVu Sans". Naming it loads nothing, so a window may set its font before the face is registered.
QString AppFontFamily();
