// Keyboard order by position and accessible names from the labels beside the controls.
#include "controls/labelbuddies.h"
#include "controls/tabchain.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {
template <class T> T* put(QWidget* parent, const char* name, const QRect& place) {
    auto* w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(place);
    return w;
}

std::vector<std::string> tabWalk(QWidget* window, int steps) {
    std::vector<std::string> seen;
    for (int i = 0; i < steps; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // An editable drop-down list's focus is on its line edit, a part without a name of its own.
        QWidget* f = QApplication::focusWidget();
        if (f->objectName().isEmpty()) f = f->parentWidget();
        seen.push_back(f->objectName().toStdString());
    }
    (void)window;
    return seen;
}
} // namespace

// Controls made in any order are reached row by row, left to right; a control of parts counts once and keeps
// its parts' order; hidden and focus-less ones are left out.
TEST(TabChain, FollowsRowsThenColumns) {
    QWidget window;
    window.resize(400, 300);
    put<QPushButton>(&window, "Next", {300, 250, 80, 21});
    put<QPushButton>(&window, "Exit", {10, 250, 80, 21});
    put<QLineEdit>(&window, "Second", {150, 62, 100, 21}); // 2 px lower: the same row
    put<QLineEdit>(&window, "First", {20, 60, 100, 21});
    put<QLabel>(&window, "Caption", {20, 20, 100, 16});
    auto* group = put<QWidget>(&window, "Group", {10, 120, 380, 60});
    put<QCheckBox>(group, "Inner", {10, 10, 100, 20});
    auto* combo = put<QComboBox>(&window, "Combo", {10, 200, 100, 21});
    combo->setEditable(true); // its line edit is a part, not a stop of its own
    put<QPushButton>(&window, "Back", {200, 250, 80, 21});
    put<QPushButton>(&window, "Hidden", {100, 250, 80, 21})->hide();

    std::vector<std::string> stops;
    for (QWidget* w : TabStops(&window))
        stops.push_back(w->objectName().toStdString());
    std::sort(stops.begin(), stops.end());
    EXPECT_EQ(stops, (std::vector<std::string>{"Back", "Combo", "Exit", "First", "Hidden", "Inner", "Next",
                                               "Second"}));

    SetVisualTabOrder(&window);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.findChild<QWidget*>(QStringLiteral("First"))->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(tabWalk(&window, 7),
              (std::vector<std::string>{"Second", "Inner", "Combo", "Exit", "Back", "Next", "First"}));
}

// A control without a caption takes the name of the label left of it on its row, else of the one just above
// it; the name follows the label's text when it changes later.
TEST(LabelBuddies, ControlsAreNamedByTheLabelsBesideThem) {
    QWidget window;
    window.resize(400, 300);
    put<QLabel>(&window, "LbSSID", {10, 20, 80, 16})->setText(QStringLiteral("SSID:"));
    auto* ssid = put<QLineEdit>(&window, "EdtSSID", {100, 18, 150, 21});
    put<QLabel>(&window, "LbMode", {10, 60, 200, 16})->setText(QStringLiteral("802.11 mode"));
    auto* mode = put<QComboBox>(&window, "CmbMode", {10, 80, 200, 21});
    auto* far = put<QLineEdit>(&window, "EdtFar", {10, 200, 100, 21}); // nothing beside or just above
    auto* accept = put<QCheckBox>(&window, "ChkAccept", {10, 240, 200, 20});
    accept->setText(QStringLiteral("I accept"));
    auto* picture = put<QLabel>(&window, "ImgTutorial", {300, 150, 80, 16});
    picture->setText(QString());

    NameControlsByLabels(&window);
    EXPECT_EQ(AccessibleNameOf(ssid), QStringLiteral("SSID:"));
    EXPECT_EQ(AccessibleNameOf(mode), QStringLiteral("802.11 mode"));
    EXPECT_EQ(AccessibleNameOf(far), QString());
    EXPECT_EQ(AccessibleNameOf(accept), QStringLiteral("I accept"));
    window.findChild<QLabel*>(QStringLiteral("LbSSID"))->setText(QStringLiteral("Network name:"));
    EXPECT_EQ(AccessibleNameOf(ssid), QStringLiteral("Network name:"));
}
