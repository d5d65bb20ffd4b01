/*
 * Builds the final page: a content box holding two titles in the app font at 24 and 20 pixels, the
 * longer one wrapping inside its 56-pixel-high box; Exit is then moved into Next's place and Next
 * is hidden.
 */
#include "wizard/pages/framesuccess.h"

#include "controls/trifacebtn.h"
#include "platform/fonts.h"

#include <QGroupBox>
#include <QLabel>

namespace {
// Creates a named label with a pixel-sized app-font caption; both the name and the caption are
// read as Latin-1.
QLabel* MakeTitle(QWidget* parent, const char* name, const char* caption, int pixelHeight,
                  const QRect& bounds) {
    auto* label = new QLabel(QString::fromLatin1(caption), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(bounds);
    QFont font(AppFontFamily());
    font.setPixelSize(pixelHeight);
    label->setFont(font);
    return label;
}
} // namespace

TFrameSuccess::TFrameSuccess(QWidget* parent) : TFrameNavPage(parent) {
    GBoxSuccess = AddContentBox("GBoxSuccess", "", kDeviceBoxHeight);
    LbSuccess1 = MakeTitle(GBoxSuccess, "LbSuccess1", "Congratulations!", 24, QRect(40, 70, 470, 32));
    LbSuccess2 = MakeTitle(GBoxSuccess, "LbSuccess2", "Your 300Mbps Wireless Tarvolink(TM) is Now Configured",
                           20, QRect(40, 115, 470, 56));
    LbSuccess2->setWordWrap(true);
    // Exit takes the right-hand end of the button row, Back stays left of it; there is no way on.
    BtnExit->SetBounds(kNextLeft, kButtonTop, 85, 21);
    BtnNext->hide();
}
