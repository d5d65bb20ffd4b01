// TFrameWelcome: the welcome page, offering the user guide; no route shows it.
#pragma once

#include "wizard/base/framenavpage.h"

class QGroupBox;
class QLabel;
class TTimer;
class TUserGuideAction;

class TFrameWelcome : public TFrameNavPage {
    Q_OBJECT
public:
    explicit TFrameWelcome(QWidget* parent = nullptr);

    QGroupBox* GBoxWelcome;
    QLabel* LbInfo1;
    // The back button: runs the user guide.
    TTrifaceBtn* BtnUG;
    // The forward button.
    TTrifaceBtn* BtnStart;
    // The page's own user guide action and installer watch (TimerInstAcrobat, InstallerMisses).
    TUserGuideAction* UserGuide;
    TTimer* TimerInstAcrobat;

protected:
    void BtnBackClick() override;
};
