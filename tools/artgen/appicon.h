// The program's icon for the desktop: a device with its wireless waves on a rounded tile, at each size of the
// icon theme.
#pragma once

#include <QImage>
#include <QString>

namespace art {

// The icon, `size` pixels square, with alpha; small sizes draw fewer, bolder strokes.
QImage appIcon(int size);

// The sizes the desktop looks for.
inline constexpr int kAppIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// Writes FOLDER/hicolor/NxN/apps/NAME.png for every size; the number of files that could not be written.
int writeAppIcons(const QString& folder, const QString& name);

} // namespace art
