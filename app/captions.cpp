/*
 * Reads window and page captions and control layout from ini sections and applies them to Qt
 * widgets, plus small helpers for combo boxes, list headers and focus. Both loaders first gather a
 * container's named components with collectOwned, which descends through plain group boxes, bare
 * widgets and frames. It stops at widgets carrying the container dynamic property, which
 * MarkAsContainer sets. Captions are keyed by object name and fall back to the current text, so a
 * missing key changes nothing. LoadLayout and LoadLayoutOf call each other, so a nested page reads
 * its own "prefix_name" sections before its own position is read from the outer ones.
 */
#include "app/captions.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTreeView>
#include <QTreeWidget>
#include <QVariant>

#include <cstring>
#include <functional>
#include <vector>

namespace {
const char* const kContainerProperty = "corvanaContainer";
const char* const kPictureProperty = "corvanaPicture";

QString qs(const std::string& s) {
    return QString::fromUtf8(s);
}
std::string ss(const QString& s) {
    return s.toStdString();
}

// Plain containers (group boxes, bare widgets and frames) hold controls the window owns; other widgets'
// children are their own internals (scroll bars, viewports) and nested pages own theirs.
bool holdsOwnedControls(const QObject* o) {
    // The container check comes first, so a marked page is never entered even when it is a bare
    // QWidget.
    if (IsContainer(o)) return false;
    if (qobject_cast<const QGroupBox*>(o)) return true;
    const char* cls = o->metaObject()->className();
    // The class name must match exactly, so subclasses are not entered: a QLabel derives from
    // QFrame but reports "QLabel".
    return std::strcmp(cls, "QWidget") == 0 || std::strcmp(cls, "QFrame") == 0;
}

// The components owned by a container, in creation order; nested pages are listed but not entered.
void collectOwned(const QObject* parent, std::vector<QObject*>& out) {
    for (QObject* child : parent->children()) {
        // An unnamed child is skipped together with everything under it, since the recursion below
        // is never reached for it.
        if (child->objectName().isEmpty()) continue;
        out.push_back(child);
        if (holdsOwnedControls(child)) collectOwned(child, out);
    }
}

// A missing key returns the control's current text, so the control keeps what it already shows.
std::string read(CIniReader& reader, const std::string& section, const QObject* o, const QString& current) {
    return reader.ReadString(section, ss(o->objectName()), ss(current));
}

// Whole decimal numbers among the comma- or blank-separated items of a position value (first 16 count).
std::vector<int> positionNumbers(const std::string& value) {
    std::vector<int> numbers;
    std::string item;
    auto flush = [&] {
        if (item.empty()) return;
        // One leading sign is allowed; a lone "-" fails the size check below.
        size_t i = (item[0] == '-' || item[0] == '+') ? 1 : 0;
        // At most nine digits, so std::stoi can never overflow an int.
        bool ok = i < item.size() && item.size() - i <= 9;
        for (size_t k = i; ok && k < item.size(); ++k)
            ok = item[k] >= '0' && item[k] <= '9';
        // Rejected items leave no gap: "10,abc,30" gives {10, 30}, so 30 becomes the top.
        if (ok && numbers.size() < 16) numbers.push_back(std::stoi(item));
        item.clear();
    };
    // Commas, blanks and tabs all separate items, and runs of them yield empty items that flush
    // ignores: "10, 20,,300" gives {10, 20, 300}.
    for (char c : value) {
        if (c == ',' || c == ' ' || c == '\t')
            flush();
        else
            item += c;
    }
    flush();
    return numbers;
}
} // namespace

void MarkAsContainer(QWidget* widget) {
    widget->setProperty(kContainerProperty, true);
}

bool IsContainer(const QObject* object) {
    // A null object, or one that never got the property, reads as false because an invalid
    // QVariant converts to false.
    return object && object->property(kContainerProperty).toBool();
}

void MarkAsPicture(QWidget* label) {
    label->setProperty(kPictureProperty, true);
}

bool IsPicture(const QObject* object) {
    return object && object->property(kPictureProperty).toBool();
}

// Example: "Options" becomes " Options ", and " Options " is returned unchanged.
std::string PadCaption(const std::string& text) {
    if (text.empty()) return text;
    std::string r = text;
    if (r.front() != ' ') r.insert(r.begin(), ' ');
    if (r.back() != ' ') r.push_back(' ');
    return r;
}

void LoadCaptions(QWidget* container, const std::string& section, CIniReader& reader) {
    if (!container) return;
    // Only a top-level window takes a title, keyed by the container's own object name.
    if (container->isWindow())
        container->setWindowTitle(qs(read(reader, section, container, container->windowTitle())));
    std::vector<QObject*> owned;
    collectOwned(container, owned);
    for (QObject* o : owned) {
        if (auto* label = qobject_cast<QLabel*>(o)) {
            // A text would replace the picture of an image control.
            if (IsPicture(label)) continue;
            label->setText(qs(read(reader, section, o, label->text())));
        } else if (auto* tree = qobject_cast<QTreeWidget*>(o)) {
            // The sortable lists too, so that every visible text stays translatable.
            QTreeWidgetItem* header = tree->headerItem();
            // Column keys are the object name plus "_Col" and the index, so a list "List1" with
            // two columns reads "List1_Col0" and "List1_Col1".
            for (int n = 0; header && n < tree->columnCount(); ++n) {
                const std::string key = ss(o->objectName()) + "_Col" + std::to_string(n);
                header->setText(n, qs(reader.ReadString(section, key, ss(header->text(n)))));
            }
        } else if (auto* button = qobject_cast<QAbstractButton*>(o)) {
            button->setText(qs(read(reader, section, o, button->text())));
        } else if (auto* group = qobject_cast<QGroupBox*>(o)) {
            // The padding is applied to ini texts as well as to the existing title.
            group->setTitle(qs(PadCaption(read(reader, section, o, group->title()))));
        } else if (auto* action = qobject_cast<QAction*>(o)) {
            action->setText(qs(read(reader, section, o, action->text())));
        }
    }
}

void LoadLayout(QWidget* container, const std::string& prefix, CIniReader& reader) {
    if (!container) return;
    std::vector<QObject*> owned;
    collectOwned(container, owned);
    for (QObject* o : owned)
        LoadLayoutOf(o, prefix, reader);
}

void LoadLayoutOf(QObject* o, const std::string& prefix, CIniReader& reader) {
    if (!o) return;
    const std::string posSection = prefix + "_CtrlPos", visSection = prefix + "_Visible";
    const std::string name = ss(o->objectName());
    if (auto* action = qobject_cast<QAction*>(o)) {
        action->setVisible(reader.ReadBool(visSection, name, action->isVisible()));
        return;
    }
    auto* w = qobject_cast<QWidget*>(o);
    if (!w) return;
    // A nested page's children read sections such as "Main_Page1_CtrlPos" for prefix "Main" and
    // page "Page1"; the page itself is then placed from the outer prefix below.
    if (IsContainer(w)) LoadLayout(w, prefix + "_" + name, reader);
    // The empty default yields no numbers, which leaves the geometry untouched.
    std::string value = reader.ReadString(posSection, name, "");
    const std::vector<int> n = positionNumbers(value);
    if (!n.empty()) {
        QRect g = w->geometry();
        // Missing trailing numbers keep their current values: "10,20,300" sets x 10, y 20 and
        // width 300, and keeps the height.
        if (n.size() > 0) g.moveLeft(n[0]);
        if (n.size() > 1) g.moveTop(n[1]);
        if (n.size() > 2) g.setWidth(n[2]);
        if (n.size() > 3) g.setHeight(n[3]);
        w->setGeometry(g);
    }
    // The control's own visibility flag, not whether its window is on screen yet.
    const bool current = !w->isHidden();
    // A missing key keeps the control's current visibility.
    w->setVisible(reader.ReadBool(visSection, name, current));
}

bool SelectComboByTag(QComboBox* combo, int value) {
    if (!combo) return false;
    for (int i = 0; i < combo->count(); ++i) {
        const QVariant tag = combo->itemData(i);
        // The first matching item wins; items without attached data are passed over.
        if (tag.isValid() && tag.toInt() == value) {
            combo->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

int HeaderHeight(QTreeView* listView) {
    // A null view or header gives 0 instead of a height.
    if (!listView || !listView->header()) return 0;
    return listView->header()->geometry().height();
}

// Any exception thrown while checking or focusing is caught and dropped, so callers never see it.
void SafeSetFocus(QWidget* edit) {
    try {
        if (!edit) return;
        QWidget* window = edit->window();
        if (window && window->isVisible() && edit->isVisible() && edit->isEnabled() &&
            edit->focusPolicy() != Qt::NoFocus)
            edit->setFocus();
    } catch (...) {
    }
}
