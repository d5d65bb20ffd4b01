// Accessible names from what the user sees: a control without a caption of its own is named by the label
// that captions it on screen.
#pragma once

#include <QString>

class QWidget;

// For each tab stop of `container` that has no accessible name: the label beside it (just left of it on its
// row, else just above it, among its siblings) becomes its buddy, so assistive technology reads that label's
// text as the control's name, also after the ini file or the page changed the text. Without such a label, a
// control in a captioned group box is named by the group's caption.
void NameControlsByLabels(QWidget* container);
// The name assistive technology reads for `widget`; empty when it has none.
QString AccessibleNameOf(QWidget* widget);
