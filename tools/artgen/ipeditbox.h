// Backgrounds of the IP address control: one box that looks like a single text box holding a dotted
// address, with the three dots between the four number fields drawn in.
#pragma once

#include <QImage>

namespace art {

// 116 x 21 opaque box with a sunken border. `enabled` gives a white inside, otherwise silver (C0C0C0), the
// exact colours of the control's fields so that the fields sit in the box without a seam.
QImage ipEditBox(bool enabled);

} // namespace art
