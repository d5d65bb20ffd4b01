// The built-in skin's colours: the pictures are drawn in them (tools/artgen) and the widget palette is made
// of them, so controls and pictures look like one product.
#pragma once

#include <QRgb>

namespace SkinColour {
inline constexpr QRgb Navy = qRgb(0x12, 0x33, 0x5c);      // darkest blue: header field, pressed edges
inline constexpr QRgb Blue = qRgb(0x23, 0x62, 0xa8);      // the product blue: selection, accents
inline constexpr QRgb BlueLight = qRgb(0x3d, 0x86, 0xd4); // highlights within blue areas
inline constexpr QRgb Sky = qRgb(0x8c, 0xc2, 0xf2);       // pale blue: soft fills
inline constexpr QRgb Ink = qRgb(0x1d, 0x2b, 0x3c);       // text
inline constexpr QRgb Slate = qRgb(0x5b, 0x6b, 0x7e);     // secondary and placeholder text
inline constexpr QRgb Line = qRgb(0xc9, 0xd4, 0xe1);      // rules and light outlines
inline constexpr QRgb Paper = qRgb(0xf4, 0xf7, 0xfa);     // window ground
inline constexpr QRgb Face = qRgb(0xe9, 0xef, 0xf6);      // button face
inline constexpr QRgb Frame = qRgb(0x6f, 0x86, 0xa3);     // window frames
inline constexpr QRgb Key = qRgb(0xff, 0x00, 0xff);       // transparent key of the shaped button faces
} // namespace SkinColour
