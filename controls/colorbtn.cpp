/*
 * Paints a push button by hand from a face colour, a highlight and a shadow colour, plus an
 * optional list of glyphs of which one is shown. Each paint reads the pressed, disabled and
 * focused flags once, then draws face, glyph and caption in that order, so the later layers lie
 * over the filled face. The setters store a value and repaint only when it differs. A disabled
 * button draws its glyph and caption twice: the highlight copy one pixel down and right, under the
 * shadow copy, for an etched look.
 */
#include "controls/colorbtn.h"

#include "controls/pixellines.h"
#include "platform/fonts.h"

#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QPen>

#include <algorithm>

namespace {

// The glyph's visible pixels in one colour, for the etched look of a disabled button.
QPixmap Silhouette(const QPixmap& glyph, const QColor& color) {
    // A pixmap without an alpha channel gets a mask guessed from its pixels, so its background is
    // not tinted along with the glyph.
    QPixmap shaped = glyph;
    if (!shaped.hasAlphaChannel()) shaped.setMask(shaped.createHeuristicMask());
    // The painter needs an ARGB target to composite against the alpha channel.
    QImage image = shaped.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter tint(&image);
    // SourceIn keeps the image's alpha and replaces its colour, so only the opaque pixels take
    // `color`.
    tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tint.fillRect(image.rect(), color);
    tint.end();
    return QPixmap::fromImage(image);
}

} // namespace

TColorBtn::TColorBtn(QWidget* parent) : QPushButton(parent) {
    QFont appFont(AppFontFamily());
    appFont.setPointSize(8);
    setFont(appFont);
    // The three colours start from the palette's dark, light and button roles, so the button looks
    // standard until a setter changes them.
    m_colorLo = palette().color(QPalette::Dark);
    m_colorHi = palette().color(QPalette::Light);
    m_color = palette().color(QPalette::Button);
    // Return and Enter press a focused face button on any window, as Space does (a dialog's buttons do so by
    // default, the start menu's would not).
    setAutoDefault(true);
}

void TColorBtn::SetColorLo(const QColor& color) {
    if (color == m_colorLo) return;
    m_colorLo = color;
    update();
}

void TColorBtn::SetColorHi(const QColor& color) {
    if (color == m_colorHi) return;
    m_colorHi = color;
    update();
}

void TColorBtn::SetColor(const QColor& color) {
    if (color == m_color) return;
    m_color = color;
    update();
}

// The glyph list is not compared with the old one, so every call repaints.
void TColorBtn::SetGlyphs(const QList<QPixmap>& glyphs) {
    m_glyphs = glyphs;
    update();
}

// Any index is stored; one outside the list makes CurrentGlyph null, and then no glyph is drawn.
void TColorBtn::SetGlyphIndex(int index) {
    if (index == m_glyphIndex) return;
    m_glyphIndex = index;
    update();
}

void TColorBtn::SetButtonStyle(bool isDefault) {
    if (isDefault == m_default) return;
    m_default = isDefault;
    update();
}

// The outer frame is always black, whatever the palette says.
QColor TColorBtn::WindowFrameColor() const {
    return QColor(Qt::black);
}

TColorBtn::TButtonState TColorBtn::PaintState() const {
    TButtonState state;
    if (isDown()) state |= bsPressed;
    if (!isEnabled()) state |= bsDisabled;
    if (hasFocus()) state |= bsFocused;
    return state;
}

QPixmap TColorBtn::CurrentGlyph() const {
    if (m_glyphIndex < 0 || m_glyphIndex >= m_glyphs.size()) return QPixmap();
    return m_glyphs.at(m_glyphIndex);
}

// The face goes first because it fills the whole rectangle; the glyph and text would be painted
// over if the order changed.
void TColorBtn::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const TButtonState state = PaintState();
    DoDrawButtonFace(painter, state);
    DoDrawButtonGlyph(painter, state);
    DoDrawButtonText(painter, state);
}

void TColorBtn::changeEvent(QEvent* event) {
    QPushButton::changeEvent(event);
    // A font change moves the caption and glyph layout, and an enabled change switches to the
    // etched drawing, so both need a repaint.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::EnabledChange) update();
}

void TColorBtn::DoDrawButtonFace(QPainter& painter, TButtonState state) {
    QRect r = rect();
    // The default or focused button gets a one-pixel outer border, and the rest is drawn inside
    // it: a focused 75x23 button draws its face in the 73x21 rectangle at (1,1).
    if (IsDefaultState() || state.testFlag(bsFocused)) {
        RectangleWithBorder(painter, r, WindowFrameColor(), m_color);
        r.adjust(1, 1, -1, -1);
    }
    // A pressed face is flat, just bordered in the shadow colour, with no highlight or inner
    // shadow.
    if (state.testFlag(bsPressed)) {
        RectangleWithBorder(painter, r, m_colorLo, m_color);
        return;
    }
    painter.fillRect(r, m_color);
    Frame3D(painter, r, m_colorHi, WindowFrameColor());
    // Inner shadow along the bottom and right edges.
    const int right = r.left() + r.width(), bottom = r.top() + r.height();
    PolylineExclusive(painter, m_colorLo,
                      {QPoint(1, bottom - 1), QPoint(right - 1, bottom - 1), QPoint(right - 1, r.top() - 1)});
}

void TColorBtn::DoDrawButtonGlyph(QPainter& painter, TButtonState state) {
    const QPixmap glyph = CurrentGlyph();
    if (glyph.isNull()) return;
    // Without a caption the glyph is centred on the button.
    int x = (width() - glyph.width()) / 2;
    if (!text().isEmpty()) {
        // Beside the caption, which is centred in the part of the button right of the glyph.
        const int captionLeft = glyph.width() + 6;
        const int textWidth = fontMetrics().size(kCaptionFlags, text()).width();
        // Example: glyph 16 wide, button 75, text 30. captionLeft is 22, the caption starts at 22
        // + (75 - 22 - 30) / 2 = 33, and the glyph sits at 33 - 16 - 3 = 14, ending 3 pixels
        // before the text. The max keeps it on the button when the space is too narrow.
        x = std::max(0, captionLeft + (width() - captionLeft - textWidth) / 2 - glyph.width() - 3);
    }
    QPoint at(x, (height() - glyph.height()) / 2);
    // The pressed shift matches the caption's, so glyph and text move together.
    if (state.testFlag(bsPressed)) at += QPoint(1, 1);
    if (state.testFlag(bsDisabled)) {
        // The highlight copy goes down first so that the shadow copy lies over it.
        painter.drawPixmap(at + QPoint(1, 1), Silhouette(glyph, m_colorHi));
        painter.drawPixmap(at, Silhouette(glyph, m_colorLo));
    } else {
        painter.drawPixmap(at, glyph);
    }
}

void TColorBtn::DoDrawButtonText(QPainter& painter, TButtonState state) {
    if (text().isEmpty()) return;
    QRect r = rect();
    const QPixmap glyph = CurrentGlyph();
    // The same 6-pixel gap after the glyph as in the glyph layout, so the caption area and the
    // glyph position agree.
    if (!glyph.isNull()) r.setLeft(r.left() + glyph.width() + 6);
    if (state.testFlag(bsPressed)) r.translate(1, 1);
    painter.setFont(font());
    if (state.testFlag(bsDisabled)) {
        painter.setPen(m_colorHi);
        painter.drawText(r.translated(1, 1), kCaptionFlags, text());
        painter.setPen(m_colorLo);
        painter.drawText(r, kCaptionFlags, text());
    } else {
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(r, kCaptionFlags, text());
    }
    if (state.testFlag(bsFocused)) {
        painter.save();
        painter.setPen(QPen(palette().color(QPalette::ButtonText), 0, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // A rectangle drawn with a one-pixel pen covers one pixel more to the right and bottom,
        // hence -5 against +4 for an even 4-pixel inset.
        painter.drawRect(rect().adjusted(4, 4, -5, -5));
        painter.restore();
    }
}
