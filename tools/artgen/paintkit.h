// Shared drawing helpers of the skin generator: palette, fonts, shaped faces and file output.
#pragma once

#include "platform/skincolours.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QString>

class QPainter;

namespace art {

// One calm palette for every picture, so the windows look like one product; the widget palette shares it.
namespace pal {
inline const QColor Navy{SkinColour::Navy};
inline const QColor Blue{SkinColour::Blue};
inline const QColor BlueLight{SkinColour::BlueLight};
inline const QColor Sky{SkinColour::Sky};
inline const QColor Ink{SkinColour::Ink};
inline const QColor Slate{SkinColour::Slate};
inline const QColor Line{SkinColour::Line};
inline const QColor Paper{SkinColour::Paper};
inline const QColor Face{SkinColour::Face};
inline const QColor Frame{SkinColour::Frame};
inline const QColor Key{SkinColour::Key};
} // namespace pal

// Registers the window font; every later uiFont() uses it.
void initFonts();
QFont uiFont(int pixelSize, bool bold = false);

// One line of text in `box` with the given alignment, in the window font (bold as the windows draw it).
void drawLabel(QPainter& p, const QRectF& box, int align, const QString& text, int pixelSize, bool bold,
               const QColor& colour);
// Width of that text as drawLabel draws it.
qreal labelWidth(const QString& text, int pixelSize, bool bold);

QImage canvas(int width, int height, const QColor& fill);
void beginPainter(QPainter& p, QImage& img);

// Turns a face painted on an opaque image into a shapeable bitmap face: every pixel whose centre lies
// outside `shape` becomes exact fuchsia, every other pixel keeps its painted colour. Faces are painted
// on a background of their own edge colour, so the antialiased rim blends toward the button and never
// toward the key colour.
QImage keyOutside(const QImage& painted, const QPainterPath& shape);

// Rounded rectangle covering a whole w x h face.
QPainterPath faceShape(int width, int height, qreal radius);

// Wireless arcs (the product mark): `count` arcs opening upward from the point (cx, cy).
void drawWaves(QPainter& p, QPointF centre, qreal firstRadius, qreal step, int count, const QColor& colour,
               qreal penWidth, qreal spanDegrees = 90);

// Small round badge with a step number, used on the tutorial pictures.
void drawStepBadge(QPainter& p, QPointF centre, int number);

bool saveJpeg(const QImage& img, const QString& path);
bool saveBmp24(const QImage& img, const QString& path);
bool savePng(const QImage& img, const QString& path);

} // namespace art
