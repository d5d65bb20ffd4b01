// The two pictures of the device mode page: the device as an access point, and as a bridge for a console.
#pragma once

#include <QImage>

namespace art {

constexpr int kModePictureWidth = 120;
constexpr int kModePictureHeight = 84;

// The device sending its own network to a laptop and a phone.
QImage accessPointModePicture();
// The device joined to a router's network by radio, cabled to a game console.
QImage bridgeModePicture();

} // namespace art
