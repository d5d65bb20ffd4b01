/*
 * The first tutorial page shows skin picture ImgTutorial at (42, 10).
 */
#include "wizard/pages/frametutorial.h"

TFrameTutorial::TFrameTutorial(QWidget* parent)
    : TFrameTutorialBase(parent, "ImgTutorial", QPoint(42, 10)), ImgTutorial(Picture()) {}
