// The set-up the program's windows share once their controls exist.
#pragma once

#include <functional>

class QLabel;
class QWidget;

// In this order: the program's title; the texts of [section]; the skin - the picture `background` on
// `backdrop`, then whatever else the window puts on (`skin`); last the places and visibility of
// [section_CtrlPos] and [section_Visible], so the ini file has the last word on where things stand. A window
// that puts its background on later passes no `background`.
void SetUpWindow(QWidget* window, const char* section, QLabel* backdrop, const char* background,
                 const std::function<void()>& skin = {});
