/*
 * Draws a picture button over TColorBtn: SetFace, SetTransColor, SetTransTolerance and
 * SetAutoShape rebuild the shape through DoShapeButton, which fixes the size to Face and masks the
 * window with the region built from the face's pixels and TransColor. AutoShape and FocusRect
 * switch each other off through their setters. DoDrawButtonFace picks a picture by disabled,
 * pressed and mouse-over state, falling back to Face and then to the base drawing, and adds the
 * focus mark. Mouse moves, enter and leave keep m_mouseOver, which selects the over face and the
 * one-pixel shift.
 */
#include "controls/trifacebtn.h"

#include "controls/faceregion.h"
#include "controls/pixellines.h"
#include "platform/application.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

TTrifaceBtn::TTrifaceBtn(QWidget* parent) : TColorBtn(parent) {
    setMouseTracking(true);
}

void TTrifaceBtn::SetFace(const QPixmap& face) {
    m_face = face;
    if (m_face.isNull() && m_autoShape) {
        // SetAutoShape(false) reshapes and redraws by itself.
        SetAutoShape(false);
    } else {
        DoShapeButton();
        DoRedrawButton();
    }
}

void TTrifaceBtn::SetFaceOver(const QPixmap& face) {
    m_faceOver = face;
    DoRedrawButton();
}

void TTrifaceBtn::SetFaceDown(const QPixmap& face) {
    m_faceDown = face;
    DoRedrawButton();
}

void TTrifaceBtn::SetFaceDisable(const QPixmap& face) {
    m_faceDisable = face;
    DoRedrawButton();
}

void TTrifaceBtn::SetFocusRect(bool on) {
    if (on == m_focusRect) return;
    m_focusRect = on;
    // SetAutoShape(false) redraws; it does not call back here, because the shape is then off.
    if (on && m_autoShape)
        SetAutoShape(false);
    else
        DoRedrawButton();
}

void TTrifaceBtn::SetAutoShape(bool on) {
    if (on == m_autoShape) return;
    // AutoShape stays off for an empty face; since the early return compares the requested value,
    // asking for it again without a face reshapes each time.
    m_autoShape = on && !m_face.isNull();
    DoShapeButton();
    // The two setters call each other at most once: SetFocusRect(false) sees FocusRect already off
    // or AutoShape on, and only redraws.
    if (m_autoShape && m_focusRect)
        SetFocusRect(false);
    else
        DoRedrawButton();
}

void TTrifaceBtn::SetTransColor(const QColor& color) {
    if (color == m_transColor) return;
    m_transColor = color;
    DoShapeButton();
    DoRedrawButton();
}

void TTrifaceBtn::SetTransTolerance(std::uint16_t tolerance) {
    if (tolerance == m_transTolerance) return;
    m_transTolerance = tolerance;
    DoShapeButton();
    DoRedrawButton();
}

void TTrifaceBtn::SetShiftOnOver(bool on) {
    if (on == m_shiftOnOver) return;
    m_shiftOnOver = on;
    DoRedrawButton();
}

void TTrifaceBtn::SetBounds(int left, int top, int width, int height) {
    if (m_autoShape) {
        // While shaped the face's size wins over the size asked for; the fixed size set in
        // DoShapeButton would hold it anyway.
        width = m_face.width();
        height = m_face.height();
    }
    setGeometry(left, top, width, height);
}

void TTrifaceBtn::DoShapeButton() {
    if (m_autoShape && !m_face.isNull()) {
        // A fixed size also holds the face's size against later geometry changes (ini layouts).
        setFixedSize(m_face.size());
        const QImage dib = DoCreateDIBSection();
        // These errors are raised after the setter has already stored its new value.
        if (dib.isNull()) throw EAppError(kErrCreateDib);
        const QRegion region = RegionFromRects(FaceRegionRects(dib, m_transColor.rgb(), m_transTolerance));
        if (region.isEmpty()) throw EAppError(kErrCreateRegion);
        if (!SetWindowRegion(region)) throw EAppError(kErrSetWindowRegion);
    } else {
        // Unshaped: the size limits from setFixedSize are lifted and the mask removed.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        clearMask();
    }
}

QImage TTrifaceBtn::DoCreateDIBSection() const {
    // RGB888 has no alpha channel, so the shape depends on the pixels' colours compared with
    // TransColor, not on transparency.
    return m_face.toImage().convertToFormat(QImage::Format_RGB888);
}

bool TTrifaceBtn::SetWindowRegion(const QRegion& region) {
    // setMask cannot report refusal here, so this always succeeds; overrides may return false.
    setMask(region);
    return true;
}

void TTrifaceBtn::DoRedrawButton() {
    // Repainting the parent's area, not only the button, redraws what shows through the masked-out
    // corners.
    if (QWidget* parent = parentWidget())
        parent->update(geometry());
    else
        update();
}

void TTrifaceBtn::DrawShiftFace(QPainter& painter, const QPixmap& face) {
    painter.save();
    // Only the moved opaque part is drawn, so no transparent pixel moves into the visible shape.
    if (!mask().isEmpty()) painter.setClipRegion(mask().translated(-1, -1));
    painter.drawPixmap(rect().translated(-1, -1), face);
    painter.restore();
}

namespace {
// The pixels of `region` that stay inside it when moved by `by` pixels in each of the eight directions.
QRegion Shrunk(const QRegion& region, int by) {
    QRegion inner = region;
    // dx and dy take -by, 0 and by: for kFocusInset 3, a 20-pixel-wide rectangle intersected with
    // its eight shifted copies keeps 14 pixels, 3 lost on each side.
    for (int dx = -by; dx <= by; dx += by)
        for (int dy = -by; dy <= by; dy += by)
            if (dx != 0 || dy != 0) inner &= region.translated(dx, dy);
    return inner;
}
} // namespace

void TTrifaceBtn::DrawShapeFocusMark(QPainter& painter) {
    const QRegion inner = Shrunk(mask(), kFocusInset);
    // The outline: the pixels of the shrunk shape that touch its outside.
    const QRegion outline = inner - Shrunk(inner, 1);
    if (outline.isEmpty()) return;
    painter.save();
    painter.setClipRegion(outline);
    // White under a Dense4Pattern in the button text colour gives the dotted look within the
    // outline clip.
    painter.fillRect(outline.boundingRect(), Qt::white);
    painter.fillRect(outline.boundingRect(),
                     QBrush(palette().color(QPalette::ButtonText), Qt::Dense4Pattern));
    painter.restore();
}

void TTrifaceBtn::DoDrawButtonFace(QPainter& painter, TButtonState state) {
    QPixmap picture;
    bool shifted = false;
    // Order of choice: disabled, then pressed, then under the mouse, then normal.
    if (state.testFlag(bsDisabled)) {
        picture = m_faceDisable;
    } else if (state.testFlag(bsPressed)) {
        picture = m_faceDown;
    } else if (m_mouseOver) {
        if (m_shiftOnOver) {
            // With the shift on, an empty over face uses Face shifted; without the shift, an empty
            // over face falls back below unshifted.
            picture = m_faceOver.isNull() ? m_face : m_faceOver;
            shifted = true;
        } else {
            picture = m_faceOver;
        }
    } else {
        picture = m_face;
    }
    // Any empty chosen face ends as Face unshifted: pressed with no down face draws Face.
    if (picture.isNull()) {
        picture = m_face;
        shifted = false;
    }
    if (picture.isNull()) {
        // No Face at all: the button is drawn by TColorBtn.
        TColorBtn::DoDrawButtonFace(painter, state);
        return;
    }
    if (shifted)
        DrawShiftFace(painter, picture);
    else
        painter.drawPixmap(rect(), picture);

    // Mouse users see no focus mark, as on the desktop; it shows once the keyboard moved the focus.
    if (m_autoShape && state.testFlag(bsFocused) && window()->testAttribute(Qt::WA_KeyboardFocusChange))
        DrawShapeFocusMark(painter);
    if (m_focusRect && state.testFlag(bsFocused)) {
        const QColor frame = WindowFrameColor();
        // width() and height() are one past the last pixel, so each corner's arms span pixels 0 to
        // 6 and width-7 to width-1.
        const int left = 0, top = 0, right = width(), bottom = height();
        PolylineExclusive(painter, frame, {QPoint(left, top + 6), QPoint(left, top), QPoint(left + 6, top)});
        PolylineExclusive(painter, frame,
                          {QPoint(right - 7, top), QPoint(right - 1, top), QPoint(right - 1, top + 6)});
        PolylineExclusive(painter, frame,
                          {QPoint(left, bottom - 7), QPoint(left, bottom - 1), QPoint(left + 6, bottom - 1)});
        PolylineExclusive(
            painter, frame,
            {QPoint(right - 7, bottom - 1), QPoint(right - 1, bottom - 1), QPoint(right - 1, bottom - 7)});
    }
}

void TTrifaceBtn::DoDrawButtonText(QPainter& painter, TButtonState state) {
    if (text().isEmpty()) return;
    // The shifted caption uses the button text colour and moves up-left with the face.
    if (m_mouseOver && m_shiftOnOver && !state.testFlag(bsDisabled) && !state.testFlag(bsPressed)) {
        painter.setFont(font());
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(rect().translated(-1, -1), kCaptionFlags, text());
        return;
    }
    // A picture face shows its focus by the corner marks, never by a focus rectangle.
    if (!m_face.isNull()) state.setFlag(bsFocused, false);
    TColorBtn::DoDrawButtonText(painter, state);
}

bool TTrifaceBtn::hitButton(const QPoint& pos) const {
    const QRegion shape = mask();
    // A shaped button reacts only inside its mask; an unshaped one uses the base rule.
    return shape.isEmpty() ? TColorBtn::hitButton(pos) : shape.contains(pos);
}

void TTrifaceBtn::mouseMoveEvent(QMouseEvent* event) {
    TColorBtn::mouseMoveEvent(event);
    // The constructor turned on mouse tracking, so moves arrive without a button held.
    UpdateMouseOver(event->position().toPoint());
}

void TTrifaceBtn::enterEvent(QEnterEvent* event) {
    TColorBtn::enterEvent(event);
    UpdateMouseOver(event->position().toPoint());
}

void TTrifaceBtn::leaveEvent(QEvent* event) {
    TColorBtn::leaveEvent(event);
    // Nothing is redrawn when the mouse was not over the button.
    if (!m_mouseOver) return;
    m_mouseOver = false;
    DoRedrawButton();
}

void TTrifaceBtn::focusInEvent(QFocusEvent* event) {
    TColorBtn::focusInEvent(event);
    update();
}

void TTrifaceBtn::focusOutEvent(QFocusEvent* event) {
    TColorBtn::focusOutEvent(event);
    update();
}

void TTrifaceBtn::UpdateMouseOver(const QPoint& pos) {
    const bool over = rect().contains(pos);
    // Redraws only when the over state flips.
    if (over == m_mouseOver) return;
    m_mouseOver = over;
    DoRedrawButton();
}
