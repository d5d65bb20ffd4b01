// The program's one look, set once before any window exists: the window font (Tahoma 8 point where the
// system has the compatible face) and the skin style with its palette and the built-in message-box icons.
#pragma once

class QWidget;

// When the window font is registered. Registering loads the system's whole font configuration and caches
// (several megabytes and many milliseconds); a window of pictures only, like the start menu, needs none of
// it.
enum class FontLoad {
    Now,
    // When a window not marked as pictures only is first polished (soon after it is made, at the latest as
    // it is shown), or UseProgramFont is called: whichever comes first.
    OnFirstText,
};

// Needs the GUI application object. Calling it again sets the same look again (with OnFirstText: the font
// waits again).
void ApplyProgramLook(FontLoad load = FontLoad::Now);
// Registers the window font and makes it the application's, once. Code that lays out text in a window not
// shown yet (the wizard making its pages) calls it first.
void UseProgramFont();
// Whether the window font has been made the application's.
bool ProgramFontInUse();
// Marks a window whose widgets show pictures only, so polishing them does not load the font. A window marked
// before its captions are in asks ShowsText afterwards, and calls UseProgramFont when it does.
void MarkWithoutText(QWidget* window);
// Whether any widget of the window shows a caption, a label text, a group title or a tool tip.
bool ShowsText(const QWidget* window);
