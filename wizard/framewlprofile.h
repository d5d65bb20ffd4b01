// TFrameWlProfile: the wireless profile sub-wizard, one page stepping through inner pages of its own. It
// hosts the inner pages and has no background or buttons of its own.
#pragma once

#include "wizard/framebase.h"

class TFrameWlProfile : public TFrameBase {
    Q_OBJECT
public:
    explicit TFrameWlProfile(QWidget* parent = nullptr);

    // Moves inside the sub-wizard; true when it is left at its end (forward) or its start (backward).
    virtual bool Navigate(bool forward);
};
