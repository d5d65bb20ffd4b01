// IP address control: typed key sequences against the field texts and the caret, paste cleaning, the
// address in and out, the leave rule, the entry notification, Tab order and the disabled look.
#include "controls/centeredit.h"
#include "controls/ipeditrect.h"
#include "controls/stateimage.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Texts = std::array<const char*, 4>;

// The four field texts as one readable line, so a failure shows them all.
std::string Describe(const TFrameIPEditRect& ip) {
    // Fields are numbered 1 to 4, so the loop asks GetOctetText for 1 through 4 and wraps each
    // text in brackets, giving for example "[192][168][][]".
    std::string line;
    for (int n = 1; n <= 4; ++n)
        line += "[" + ip.GetOctetText(n).toStdString() + "]";
    return line;
}

// Builds the same bracketed line from a table row, so one EXPECT_EQ compares all four fields and a
// mismatch prints both lines in full.
std::string Expected(const Texts& texts) {
    std::string line;
    for (const char* t : texts)
        line += std::string("[") + t + "]";
    return line;
}

// A shown, active window with an edit box before the control and one after it, so focus can come in and
// go out the way it does on a page.
class IPEdit : public ::testing::Test {
protected:
    // The widgets are created in the order before, control, after, so Qt's default Tab chain runs
    // from the first edit box through the four fields to the last one. Focus starts in the first
    // box, so a single Tab enters the control.
    void SetUp() override {
        host = std::make_unique<QWidget>();
        host->setGeometry(40, 40, 200, 120);
        before = new QLineEdit(host.get());
        before->setObjectName(QStringLiteral("Before"));
        before->setGeometry(10, 10, 100, 20);
        ip = new TFrameIPEditRect(host.get());
        ip->setObjectName(QStringLiteral("IPEditIP"));
        ip->move(10, 40);
        after = new QLineEdit(host.get());
        after->setObjectName(QStringLiteral("After"));
        after->setGeometry(10, 70, 100, 20);
        host->show();
        // QApplication::focusWidget only follows setFocus in the active window, so the test waits
        // for activation before checking the starting focus.
        QApplication::setActiveWindow(host.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
        before->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), before);
    }

    // findChild searches the whole host recursively by the object names OctetEdit1 to OctetEdit4
    // and returns nullptr for any other number, such as 0.
    TCenterEdit* Field(int n) const {
        return host->findChild<TCenterEdit*>(QStringLiteral("OctetEdit%1").arg(n));
    }
    // 1 to 4 for a field of the control, 0 for anything else.
    int FocusedField() const {
        for (int n = 1; n <= 4; ++n)
            if (QApplication::focusWidget() == Field(n)) return n;
        return 0;
    }
    // Writes the texts with setText, bypassing the typing rules; the table is zero-based, so field
    // n takes texts[n - 1].
    void SetTexts(const Texts& texts) {
        for (int n = 1; n <= 4; ++n)
            Field(n)->setText(QLatin1String(texts[static_cast<std::size_t>(n - 1)]));
    }
    // Keys as typed: '<' and '>' the arrows, '{' Shift+Left, '\b' Backspace, '\t' Tab; other characters
    // as they are. Each goes to whichever widget holds the focus at the time, as real typing does.
    static void Type(const std::string& keys) {
        // The target is looked up again for every key, so a key that moves the focus sends the
        // following key to the new field.
        for (char c : keys) {
            QWidget* target = QApplication::focusWidget();
            // ASSERT inside a void helper returns only from Type, not from the test, so the test's
            // later checks still run and report.
            ASSERT_NE(target, nullptr);
            switch (c) {
            case '<':
                QTest::keyClick(target, Qt::Key_Left);
                break;
            case '>':
                QTest::keyClick(target, Qt::Key_Right);
                break;
            case '{':
                QTest::keyClick(target, Qt::Key_Left, Qt::ShiftModifier);
                break;
            case '\b':
                QTest::keyClick(target, Qt::Key_Backspace);
                break;
            case '\t':
                QTest::keyClick(target, Qt::Key_Tab);
                break;
            default:
                // QTest turns the character into its key and text, so digits, '.', letters and ' '
                // arrive as typed.
                QTest::keyClick(target, c);
                break;
            }
        }
    }
    // The field takes focus by mouse reason because QLineEdit selects all its text when focused by
    // Tab; that way the paste lands in an unselected, empty field.
    void Paste(int n, const QString& text) {
        QApplication::clipboard()->setText(text);
        Field(n)->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(Field(n), Qt::Key_V, Qt::ControlModifier);
    }

    // The host owns the three child widgets and deletes them when the fixture ends; the raw
    // pointers only refer to them.
    std::unique_ptr<QWidget> host;
    QLineEdit* before = nullptr;
    TFrameIPEditRect* ip = nullptr;
    QLineEdit* after = nullptr;
};

// Fields are 22 wide with a 28-pixel step from x = 6, so field 3 sits at 6 + 28 * 2 = 62; each
// keeps 3 characters and draws no frame of its own.
TEST_F(IPEdit, BuildsFourCentredFieldsInOneBox) {
    EXPECT_EQ(ip->size(), QSize(116, 21));
    for (int n = 1; n <= 4; ++n) {
        TCenterEdit* field = Field(n);
        ASSERT_NE(field, nullptr) << n;
        EXPECT_EQ(field->parentWidget(), ip);
        EXPECT_EQ(field->geometry(), QRect(6 + 28 * (n - 1), 4, 22, 14)) << n;
        EXPECT_EQ(field->maxLength(), 3);
        EXPECT_FALSE(field->hasFrame());
        // Only the horizontal bits are compared, so any vertical alignment flag on the field does
        // not matter.
        EXPECT_EQ(field->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        // OctetEdits is zero-based, while the fields are named from 1.
        EXPECT_EQ(ip->OctetEdits[static_cast<std::size_t>(n - 1)], field);
    }
    EXPECT_FALSE(ip->ImgEnableBG->isHidden());
    EXPECT_TRUE(ip->ImgDisableBG->isHidden());
    // A 116 by 21 size means each background picture was loaded; a null picture would have size 0
    // by 0.
    EXPECT_EQ(ip->ImgEnableBG->Picture().size(), QSize(116, 21)) << "built-in picture missing";
    EXPECT_EQ(ip->ImgDisableBG->Picture().size(), QSize(116, 21)) << "built-in picture missing";
}

struct KeyCase {
    const char* name;
    Texts start; // field texts before typing
    int field;   // field that has the focus, 1 = leftmost
    int caret;   // caret there, -1 for all text selected (as when tabbed into)
    std::string keys;
    Texts texts;    // field texts afterwards
    int focused;    // field with the focus afterwards
    int caretAfter; // caret in that field, -1 for all text selected
};

// Without this overload gtest would print the struct as raw bytes; the case name alone identifies
// a failing row.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class IPEditKeys : public IPEdit, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(IPEditKeys, FieldsAndCaretAfterTyping) {
    const KeyCase& c = GetParam();
    SetTexts(c.start);
    TCenterEdit* start = Field(c.field);
    // Mouse reason keeps the caret where it is put next; a caret of -1 then selects everything, as
    // a Tab into the field would.
    start->setFocus(Qt::MouseFocusReason);
    if (c.caret < 0)
        start->selectAll();
    else
        start->setCursorPosition(c.caret);
    Type(c.keys);

    // The texts are checked before the focus so they still show when the focus is wrong; the focus
    // is asserted because Field(0) would be nullptr and the lines after it would dereference it.
    EXPECT_EQ(Describe(*ip), Expected(c.texts));
    ASSERT_EQ(FocusedField(), c.focused);
    const TCenterEdit* now = Field(c.focused);
    if (c.caretAfter < 0) {
        // For an empty field this holds even with no selection, since both texts are empty.
        EXPECT_EQ(now->selectedText(), now->text()) << "all text selected";
    } else {
        EXPECT_FALSE(now->hasSelectedText());
        EXPECT_EQ(now->cursorPosition(), c.caretAfter);
    }
}

// Trace of "1921681.2549": 192 fills field 1 and moves on, 168 fills field 2, 1 then '.' moves to
// field 4, 254 fills it, and the final 9 is refused there, leaving caret 3. In "256" the third
// digit makes 256, which is cut to 255.
const KeyCase kKeyCases[] = {
    {"Digits1921FillTheFirstFieldThenMoveOn", {"", "", "", ""}, 1, 0, "1921", {"192", "1", "", ""}, 2, 1},
    {"ThirdDigitMovesOnAndTheNextIsSelected", {"", "7", "", ""}, 1, 0, "192", {"192", "7", "", ""}, 2, -1},
    {"ThreeDigitsAbove255AreCut", {"", "", "", ""}, 1, 0, "256", {"255", "", "", ""}, 2, -1},
    {"DigitIntoAFullFieldIsRefusedAndMovesOn", {"192", "", "", ""}, 1, 3, "5", {"192", "", "", ""}, 2, 0},
    {"DigitsStopInTheLastField", {"", "", "", ""}, 1, 0, "1921681.2549", {"192", "168", "1", "254"}, 4, 3},
    {"DigitReplacesASelection", {"192", "", "", ""}, 1, -1, "7", {"7", "", "", ""}, 1, 1},
    {"TypedLettersAreRefused", {"", "", "", ""}, 1, 0, "1a-2 ", {"12", "", "", ""}, 1, 2},
    {"FullStopInAnEmptyFieldStaysAndInsertsNothing", {"", "", "", ""}, 1, 0, ".", {"", "", "", ""}, 1, 0},
    {"FullStopAtCaretZeroStays", {"10", "", "", ""}, 1, 0, ".", {"10", "", "", ""}, 1, 0},
    {"FullStopWithASelectionStays", {"10", "", "", ""}, 1, -1, ".", {"10", "", "", ""}, 1, -1},
    {"FullStopAfter10MovesOn", {"", "", "", ""}, 1, 0, "10.5", {"10", "5", "", ""}, 2, 1},
    {"FullStopsTypeAWholeAddress", {"", "", "", ""}, 1, 0, "10.0.0.1", {"10", "0", "0", "1"}, 4, 1},
    {"FullStopInTheLastFieldStays", {"1", "2", "3", "4"}, 4, 1, ".", {"1", "2", "3", "4"}, 4, 1},
    {"BackspaceInAnEmptyFieldGoesBehindThePrevious",
     {"192", "", "", ""},
     2,
     0,
     "\b",
     {"192", "", "", ""},
     1,
     3},
    {"SecondBackspaceDeletesThere", {"192", "", "", ""}, 2, 0, "\b\b", {"19", "", "", ""}, 1, 2},
    {"BackspaceInTheFirstEmptyFieldStays", {"", "", "", ""}, 1, 0, "\b", {"", "", "", ""}, 1, 0},
    {"BackspaceInAFilledFieldDeletes", {"192", "16", "", ""}, 2, 2, "\b", {"192", "1", "", ""}, 2, 1},
    {"LeftAtCaretZeroGoesToThePreviousEnd", {"192", "16", "", ""}, 2, 0, "<", {"192", "16", "", ""}, 1, 3},
    {"LeftInsideTheTextStays", {"192", "16", "", ""}, 2, 1, "<", {"192", "16", "", ""}, 2, 0},
    {"LeftAtTheFirstFieldStays", {"192", "", "", ""}, 1, 0, "<", {"192", "", "", ""}, 1, 0},
    {"ShiftLeftSelectsInsteadOfMoving", {"192", "16", "", ""}, 2, 0, "{", {"192", "16", "", ""}, 2, 0},
    {"RightAtTheEndGoesToTheNextStart", {"192", "16", "", ""}, 1, 3, ">", {"192", "16", "", ""}, 2, 0},
    {"RightInsideTheTextStays", {"192", "", "", ""}, 1, 1, ">", {"192", "", "", ""}, 1, 2},
    {"RightAtTheLastFieldStays", {"1", "2", "3", "4"}, 4, 1, ">", {"1", "2", "3", "4"}, 4, 1},
    {"RightWithASelectionStaysInTheField", {"192", "", "", ""}, 1, -1, ">", {"192", "", "", ""}, 1, 3},
    {"TabWalksTheFieldsSelectingTheirText", {"1", "2", "3", "4"}, 1, 0, "\t\t", {"1", "2", "3", "4"}, 3, -1},
};

// gtest test names may only use letters, digits and underscores, so every name in the table is
// written in that form and must be unique.
std::string KeyCaseName(const ::testing::TestParamInfo<KeyCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Table, IPEditKeys, ::testing::ValuesIn(kKeyCases), KeyCaseName);

// Each pasted text keeps its digits up to the first other character ("12a4" gives "12", "x7" and "
// 5" give nothing), is cut to 3 characters ("1234" gives "123") and then to 255 ("999" gives
// "255"); leading zeros in "007" stay until the focus leaves.
TEST_F(IPEdit, PastedTextIsCleanedByTheChangeRule) {
    struct PasteCase {
        const char* pasted;
        const char* shown;
    };
    const PasteCase cases[] = {{"12a4", "12"}, {"999", "255"}, {"256", "255"}, {"x7", ""},
                               {"1.2", "1"},   {"007", "007"}, {" 5", ""},     {"1234", "123"}};
    for (const PasteCase& c : cases) {
        // Clearing first keeps the previous paste from adding to this one, because maxLength 3
        // would cut the combined text.
        Field(2)->clear();
        Paste(2, QString::fromLatin1(c.pasted));
        EXPECT_EQ(Field(2)->text(), QLatin1String(c.shown)) << c.pasted;
        // After the paste the caret stands at the end of what is left and nothing is selected,
        // whatever was dropped.
        EXPECT_EQ(Field(2)->cursorPosition(), Field(2)->text().size()) << c.pasted;
        EXPECT_FALSE(Field(2)->hasSelectedText()) << c.pasted;
    }
}

TEST_F(IPEdit, SetIPAndGetIP) {
    struct IPCase {
        const char* set;
        Texts fields;
        const char* got;
    };
    // Each part goes through the same cleaning as typing: "b7" gives "", "7b" gives "7", "1000"
    // gives "255", and "0009" gives "9". Parts after the fourth are dropped. GetIP writes empty
    // fields as 0 and leading zeros away ("007" gives 7), but an all-empty address gives "".
    const IPCase cases[] = {
        {"192.168.1.300", {"192", "168", "1", "255"}, "192.168.1.255"},
        {"10.0.0.1", {"10", "0", "0", "1"}, "10.0.0.1"},
        {"", {"", "", "", ""}, ""},
        {"10.1", {"10", "1", "", ""}, "10.1.0.0"},
        {"1.2.3.4.5", {"1", "2", "3", "4"}, "1.2.3.4"},
        {"1.2.3.1000", {"1", "2", "3", "255"}, "1.2.3.255"},
        {"1.2.3.0009", {"1", "2", "3", "9"}, "1.2.3.9"},
        {"a.b7.7b.007", {"", "", "7", "007"}, "0.0.7.7"},
        {"...", {"", "", "", ""}, ""},
        {"..5", {"", "", "5", ""}, "0.0.5.0"},
    };
    for (const IPCase& c : cases) {
        // Every field starts at "9", so each case shows that SetIP rewrites all four, emptying
        // those the string does not reach ("10.1" empties fields 3 and 4).
        SetTexts({"9", "9", "9", "9"});
        ip->SetIP(QString::fromLatin1(c.set));
        EXPECT_EQ(Describe(*ip), Expected(c.fields)) << c.set;
        EXPECT_EQ(ip->GetIP(), QLatin1String(c.got)) << c.set;
    }
    // Numbers outside 1 to 4 give an empty QString.
    EXPECT_EQ(ip->GetOctetText(0), QString());
    EXPECT_EQ(ip->GetOctetText(5), QString());
    ip->SetIP(QStringLiteral("1.22.33.4"));
    EXPECT_EQ(ip->GetOctetText(1), QLatin1String("1"));
    EXPECT_EQ(ip->GetOctetText(4), QLatin1String("4"));
    EXPECT_EQ(ip->OctetFields(), (TIPFields{"1", "22", "33", "4"}));
}

// SetIP leaves fields 3 and 4 empty; only leaving the control, not entering it, writes them as 0.
TEST_F(IPEdit, LeavingTheControlWritesPlainValues) {
    ip->SetIP(QStringLiteral("10.1"));
    EXPECT_EQ(ip->GetIP(), QLatin1String("10.1.0.0"));
    Field(1)->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(Describe(*ip), Expected({"10", "1", "", ""})) << "entering changes nothing";
    after->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(Describe(*ip), Expected({"10", "1", "0", "0"}));
}

// The third digit moves the focus on, yet "007" stays as typed while the focus moves between the
// control's own fields. Three Tabs go from field 2 past 3 and 4 to the last box, and that leave
// turns "007" into 7 and fills the empty fields with 0.
TEST_F(IPEdit, LeadingZerosGoOnlyWhenTheFocusLeavesTheControl) {
    Field(1)->setFocus(Qt::MouseFocusReason);
    Type("007");
    EXPECT_EQ(FocusedField(), 2);
    EXPECT_EQ(Describe(*ip), Expected({"007", "", "", ""})) << "moving between own fields is no leave";
    Type("\t\t\t");
    EXPECT_EQ(QApplication::focusWidget(), after);
    EXPECT_EQ(Describe(*ip), Expected({"7", "0", "0", "0"}));
}

// Entering and leaving without typing leaves all four fields empty instead of writing 0.0.0.0.
TEST_F(IPEdit, AnUntouchedAddressStaysEmpty) {
    Field(3)->setFocus(Qt::MouseFocusReason);
    after->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(Describe(*ip), Expected({"", "", "", ""}));
    EXPECT_EQ(ip->GetIP(), QString());
}

// clearFocus leaves no focus widget while the window stays active; this counts as a leave and
// writes the plain values.
TEST_F(IPEdit, FocusClearedInTheActiveWindowIsALeave) {
    Field(2)->setFocus(Qt::MouseFocusReason);
    Type("5");
    Field(2)->clearFocus();
    ASSERT_EQ(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(Describe(*ip), Expected({"0", "5", "0", "0"}));
}

// Tab from the first box enters field 1 and counts once; "12.34>" then moves through fields 2 and
// 3 with no further count.
TEST_F(IPEdit, EnterIsSignalledOnlyWhenTheFocusComesFromOutside) {
    int entered = 0;
    QObject::connect(ip, &TFrameIPEditRect::OnEnter, [&] { ++entered; });
    Type("\t");
    EXPECT_EQ(FocusedField(), 1);
    EXPECT_EQ(entered, 1);
    Type("12.34>");
    EXPECT_EQ(FocusedField(), 3);
    EXPECT_EQ(entered, 1);

    // Another window taking the focus (a message box) and giving it back is neither a leave nor an entry.
    Type("007");
    // box lives on the stack and owns its edit box, so both go at the end of the test.
    QWidget box;
    box.setGeometry(300, 300, 100, 50);
    auto* button = new QLineEdit(&box);
    box.show();
    QApplication::setActiveWindow(&box);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    button->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), button);
    // Reactivating the host gives the focus back to the field it had; field 3 still reading "007"
    // shows no leave was handled.
    box.hide();
    QApplication::setActiveWindow(host.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    ASSERT_NE(FocusedField(), 0);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(ip->GetOctetText(3), QLatin1String("007"));

    // Only this real leave strips the zeros; the mouse click after it comes from outside, so it
    // counts as a second entry.
    after->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(ip->GetOctetText(3), QLatin1String("7"));
    QTest::mouseClick(Field(4), Qt::LeftButton);
    EXPECT_EQ(FocusedField(), 4);
    EXPECT_EQ(entered, 2);
}

// Four Tabs go from field 1 through fields 2 to 4 and out; Shift+Tab back from the last box enters
// at field 4, not field 1.
TEST_F(IPEdit, TabEntersAtTheLeftAndShiftTabAtTheRight) {
    Type("\t");
    EXPECT_EQ(FocusedField(), 1);
    Type("\t\t\t\t");
    EXPECT_EQ(QApplication::focusWidget(), after);
    QTest::keyClick(after, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(FocusedField(), 4);
}

// After setTabOrder the chain reads before, after, then fields 1 to 4, and Tab from field 4 wraps
// round to the first box.
TEST_F(IPEdit, PageTabOrderMovesTheWholeControl) {
    // A page sets its keyboard order control by control: here the control goes after the last edit box.
    QWidget::setTabOrder(after, ip);
    Type("\t");
    EXPECT_EQ(QApplication::focusWidget(), after) << "the fields went with the control";
    Type("\t");
    EXPECT_EQ(FocusedField(), 1);
    Type("\t\t\t");
    EXPECT_EQ(FocusedField(), 4);
    Type("\t");
    EXPECT_EQ(QApplication::focusWidget(), before);
}

// SetEnabled(false) swaps the two background pictures, disables the fields and gives their Base
// colour the silver 0xc0c0c0.
TEST_F(IPEdit, DisabledShowsSilverAndTakesNoInput) {
    ip->SetIP(QStringLiteral("10.0.0.1"));
    ip->SetEnabled(false);
    EXPECT_FALSE(ip->ImgDisableBG->isHidden());
    EXPECT_TRUE(ip->ImgEnableBG->isHidden());
    for (int n = 1; n <= 4; ++n) {
        EXPECT_FALSE(Field(n)->isEnabled());
        EXPECT_EQ(Field(n)->palette().color(QPalette::Base), QColor(0xc0, 0xc0, 0xc0)) << n;
    }
    // What shows: silver inside the box and in the fields, not the window's own grey.
    const QImage shot = ip->grab().toImage();
    EXPECT_EQ(shot.pixelColor(3, 10), QColor(0xc0, 0xc0, 0xc0));
    EXPECT_EQ(shot.pixelColor(8, 5), QColor(0xc0, 0xc0, 0xc0));

    // Keys sent straight at a field still change nothing, and Tab passes over the control.
    QTest::keyClicks(Field(2), QStringLiteral("5.7"));
    QTest::keyClick(Field(2), Qt::Key_Backspace);
    EXPECT_EQ(Describe(*ip), Expected({"10", "0", "0", "1"}));
    Type("\t");
    EXPECT_EQ(QApplication::focusWidget(), after);

    // Enabling again restores the white Base colour and the enabled picture, both in the palette
    // and on screen.
    ip->SetEnabled(true);
    EXPECT_FALSE(ip->ImgEnableBG->isHidden());
    EXPECT_TRUE(ip->ImgDisableBG->isHidden());
    EXPECT_TRUE(Field(1)->isEnabled());
    EXPECT_EQ(Field(1)->palette().color(QPalette::Base), QColor(Qt::white));
    const QImage white = ip->grab().toImage();
    EXPECT_EQ(white.pixelColor(3, 10), QColor(Qt::white));
    EXPECT_EQ(white.pixelColor(8, 5), QColor(Qt::white));
}

TEST_F(IPEdit, PlainSetEnabledKeepsTheLookInStep) {
    // QWidget::setEnabled on the control switches the look too, not only SetEnabled.
    ip->setEnabled(false);
    EXPECT_FALSE(ip->ImgDisableBG->isHidden());
    EXPECT_EQ(Field(3)->palette().color(QPalette::Base), QColor(0xc0, 0xc0, 0xc0));
    // A disabled parent takes the input away but is not the control's own state: it keeps its white box.
    ip->setEnabled(true);
    // Disabling the host disables the fields but leaves the enabled picture showing.
    host->setEnabled(false);
    EXPECT_FALSE(Field(1)->isEnabled());
    EXPECT_FALSE(ip->ImgEnableBG->isHidden());
    host->setEnabled(true);
}

// Renders the control enabled and disabled (also four times enlarged) for a person to look at.
TEST(IPEditRender, EnabledAndDisabledToPng) {
    const QFont old = QApplication::font();
    QFont font = old;
    font.setPointSize(8);
    QApplication::setFont(font);
    // host owns both controls and deletes them when the test ends.
    QWidget host;
    // White like the group box the page puts the control on.
    QPalette white = host.palette();
    white.setColor(QPalette::Window, Qt::white);
    host.setPalette(white);
    host.setAutoFillBackground(true);
    host.resize(136, 70);
    auto* enabled = new TFrameIPEditRect(&host);
    enabled->move(10, 10);
    enabled->SetIP(QStringLiteral("192.168.100.254"));
    auto* disabled = new TFrameIPEditRect(&host);
    disabled->move(10, 40);
    disabled->SetIP(QStringLiteral("255.255.255.0"));
    disabled->SetEnabled(false);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    // Clearing the focus removes the caret from the saved picture.
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus(); // no caret in the picture

    // mkpath creates the directory if it is not there; SCREENSHOT_DIR must be a string literal so
    // it can be joined with "/ipedit.png".
    QDir().mkpath(QStringLiteral(SCREENSHOT_DIR));
    const QImage shot = host.grab().toImage();
    EXPECT_TRUE(shot.save(QStringLiteral(SCREENSHOT_DIR "/ipedit.png")));
    // scaled uses fast transformation by default, so each pixel becomes a sharp 4 by 4 block.
    EXPECT_TRUE(shot.scaled(shot.size() * 4).save(QStringLiteral(SCREENSHOT_DIR "/ipedit_x4.png")));
    QApplication::setFont(old);
}

} // namespace
