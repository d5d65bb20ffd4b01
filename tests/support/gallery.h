// The README's gallery: a few of the screenshot tests' renders, written small (8-bit palette PNG) into the
// folder named by CORVANA_GALLERY_DIR when that is set (the `gallery` build target sets it to
// docs/screenshots).
#pragma once

#include <QImage>
#include <QString>

// Writes `shot` as <gallery folder>/<name>.png when `name` is one of the gallery's screens and a gallery
// folder is set; true when nothing had to be written or the file was written.
bool AddToGallery(const QImage& shot, const QString& name);

// The picture reduced to at most 256 colours (median cut, no dithering: text edges stay clean).
QImage ToPalette(const QImage& picture);
