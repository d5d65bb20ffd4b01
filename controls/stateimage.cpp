/*
 * Shows one picture at a time and swaps it by state: SetImageIndex copies entry N of the image
 * list or of the eight-slot array, chosen by ImageSource, into m_picture, and paintEvent draws
 * m_picture with a dotted frame while the keyboard-moved focus is on it. Mouse enter and leave,
 * presses, releases and enable changes pick the indexes 1, 0 and 3, and a tab-style press also
 * sets the other tab buttons of its group back to 0. Click is the one way to OnClick, shared by
 * mouse release, keys and the accessible press action, whose factory the first constructed picture
 * installs.
 */
#include "controls/stateimage.h"

#include <QAccessibleWidget>
#include <QEnterEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {
// Screen readers see a state picture as a button named by its accessible name, with a press action.
class TStateImageAccessible : public QAccessibleWidget {
public:
    explicit TStateImageAccessible(TStateImage* image) : QAccessibleWidget(image, QAccessible::Button) {}
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        if (name == pressAction() && widget()->isEnabled()) static_cast<TStateImage*>(widget())->Click();
    }
};

// Qt asks each installed factory for objects that need an accessible interface; returning null
// leaves the object to the other factories and Qt's defaults.
QAccessibleInterface* accessibleFor(const QString& className, QObject* object) {
    if (className == QLatin1String("TStateImage") && object && object->isWidgetType())
        return new TStateImageAccessible(static_cast<TStateImage*>(object));
    return nullptr;
}
} // namespace

TStateImage::TStateImage(QWidget* parent) : QWidget(parent) {
    // A function-local static runs its initializer once, so only the first picture ever
    // constructed installs the factory.
    static const bool accessible = [] {
        QAccessible::installFactory(accessibleFor);
        return true;
    }();
    (void)accessible;
}

void TStateImage::Click() {
    emit OnClick();
}

void TStateImage::SetPicture(const QPixmap& picture) {
    m_picture = picture;
    update();
}

void TStateImage::SetStretch(bool on) {
    if (on == m_stretch) return;
    m_stretch = on;
    update();
}

// From the image list any index inside the list is accepted; from the array, only 0 to 7 with a
// picture stored. Otherwise index and picture stay: with no disabled picture, index 3 keeps the
// current one on show. The repaint runs in every case.
void TStateImage::SetImageIndex(int index) {
    if (m_imageSource == isImageList) {
        if (index >= 0 && index < m_imageList.size()) {
            m_imageIndex = index;
            m_picture = m_imageList.at(index);
        }
    } else if (index >= 0 && index < kImageCount && !m_images[index].isNull()) {
        m_imageIndex = index;
        m_picture = m_images[index];
    }
    update();
}

// An empty list keeps the current index and picture, because SetImageIndex(0) rejects index 0.
void TStateImage::SetImageList(const QList<QPixmap>& list) {
    m_imageList = list;
    SetImageIndex(0);
}

QPixmap TStateImage::Image(int index) const {
    return index >= 0 && index < kImageCount ? m_images[index] : QPixmap();
}

void TStateImage::SetImage(int index, const QPixmap& picture) {
    if (index < 0 || index >= kImageCount) return;
    m_images[index] = picture;
    if (index != 0) return;
    // SetPicture shows the picture whatever the source; with the image list as source,
    // SetImageIndex(0) then replaces it by list entry 0 if the list has one.
    SetPicture(picture);
    SetImageIndex(0);
}

void TStateImage::Loaded() {
    // Pictures 1 to 7 are only stored by SetImage, so an index chosen before its picture arrived
    // shows that picture only after this call.
    if (m_imageSource == isImages && m_imageIndex >= 0 && m_imageIndex < kImageCount)
        SetPicture(m_images[m_imageIndex]);
}

void TStateImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!m_picture.isNull()) {
        if (m_stretch)
            painter.drawPixmap(rect(), m_picture);
        else
            painter.drawPixmap(0, 0, m_picture);
    }
    // A solid white rectangle under a dotted one in the text colour keeps the frame visible on
    // light and dark pictures; the right and bottom are inset by 2 because drawRect covers width
    // plus one pixel.
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        painter.setPen(QPen(Qt::white, 0));
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
        painter.setPen(QPen(palette().color(QPalette::WindowText), 0, Qt::DotLine));
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
    }
}

void TStateImage::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // Auto-repeat is ignored, so a held key clicks once.
    if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) && !event->isAutoRepeat()) {
        Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TStateImage::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void TStateImage::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void TStateImage::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    m_mouseInside = true;
    // Hover changes only while enabled, so the disabled picture 3 stays while the mouse crosses.
    if (isEnabled() && m_mouseOverEffect) SetImageIndex(1);
    emit OnMouseEnter();
}

void TStateImage::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    m_mouseInside = false;
    if (isEnabled() && m_mouseOverEffect) SetImageIndex(0);
    emit OnMouseLeave();
}

void TStateImage::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    // Only the left button arms a click, but every button changes the pressed picture below.
    if (event->button() == Qt::LeftButton) m_pressed = true;
    if (m_imageStyle == isPushButton) {
        SetImageIndex(1);
    } else if (m_imageStyle == isTabButton) {
        // A tab button keeps state 1 after release; pressing another button of the same group sets
        // this one back to 0.
        SetImageIndex(1);
        for (TStateImage* other : TabGroup())
            if (other != this) other->SetImageIndex(0);
    }
}

void TStateImage::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    // A push button goes back to state 0 on any release, inside or outside.
    if (m_imageStyle == isPushButton) SetImageIndex(0);
    if (event->button() != Qt::LeftButton || !m_pressed) return;
    m_pressed = false;
    // Releasing outside the rectangle cancels the click: press, drag out, release gives no
    // OnClick.
    if (rect().contains(event->position().toPoint())) Click();
}

void TStateImage::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::EnabledChange) return;
    // After being enabled again, the hover picture comes back if the mouse is still inside.
    if (isEnabled())
        SetImageIndex(m_mouseOverEffect && m_mouseInside ? 1 : 0);
    else
        SetImageIndex(3);
}

QList<TStateImage*> TStateImage::TabGroup() const {
    // The group lives under the parent's parent; a control placed directly on a window uses its parent.
    QWidget* scope = parentWidget();
    if (scope && scope->parentWidget()) scope = scope->parentWidget();
    QList<TStateImage*> group;
    if (!scope) return group;
    for (TStateImage* image : scope->findChildren<TStateImage*>())
        if (image->m_imageStyle == isTabButton && image->m_tag == m_tag) group.append(image);
    return group;
}
