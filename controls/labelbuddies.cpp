#include "controls/labelbuddies.h"

#include "app/captions.h"
#include "controls/tabchain.h"

#include <QAccessible>
#include <QGroupBox>
#include <QLabel>

namespace {
// How far below a label its control may start, and how far a label may reach into its control's left edge.
constexpr int kAboveReach = 40;
constexpr int kOverlapSlack = 4;

// The visible caption label beside `control` among its siblings; none when there is none.
QLabel* CaptionOf(QWidget* control) {
    QWidget* parent = control->parentWidget();
    if (!parent) return nullptr;
    const QRect c = control->geometry();
    QLabel* left = nullptr;
    QLabel* above = nullptr;
    for (QLabel* label : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (IsPicture(label) || label->text().trimmed().isEmpty() || label->buddy()) continue;
        const QRect l = label->geometry();
        const int middle = l.center().y();
        if (middle >= c.top() && middle <= c.bottom() && l.left() < c.left() &&
            l.right() <= c.left() + kOverlapSlack) {
            if (!left || l.right() > left->geometry().right()) left = label;
        } else if (l.bottom() <= c.top() + kOverlapSlack && c.top() - l.bottom() <= kAboveReach &&
                   l.left() < c.right() && l.right() > c.left()) {
            if (!above || l.bottom() > above->geometry().bottom()) above = label;
        }
    }
    return left ? left : above;
}
} // namespace

QString AccessibleNameOf(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name).trimmed() : QString();
}

void NameControlsByLabels(QWidget* container) {
    for (QWidget* control : TabStops(container)) {
        if (!AccessibleNameOf(control).isEmpty()) continue;
        if (QLabel* label = CaptionOf(control)) {
            label->setBuddy(control);
            // Some controls (lists) read no buddy: they get the label's text as it stands now.
            if (AccessibleNameOf(control).isEmpty()) control->setAccessibleName(label->text());
        } else if (auto* group = qobject_cast<QGroupBox*>(control->parentWidget())) {
            // Alone in a captioned group (a survey list): the group's caption.
            if (AccessibleNameOf(control).isEmpty()) control->setAccessibleName(group->title().trimmed());
        }
    }
}
