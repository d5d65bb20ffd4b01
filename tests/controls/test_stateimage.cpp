// State picture: hover, disabled, push and tab styles, image-list source.
#include "controls/stateimage.h"

#include <QAccessible>
#include <QCursor>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

QPixmap Solid(const QColor& colour) {
    QPixmap picture(20, 10);
    picture.fill(colour);
    return picture;
}

// Compares cache keys rather than pixels, so it checks that the image shows that very pixmap (or
// an implicitly shared copy of it), not just one of the same colour; every Solid call makes a new
// pixmap with its own key.
bool Shows(const TStateImage& image, const QPixmap& picture) {
    return image.Picture().cacheKey() == picture.cacheKey();
}

// A shown window holding a panel, as the start menu holds its sub-buttons.
class StatePicture : public ::testing::Test {
protected:
    // The images get the panel as parent and the host as grandparent. The cursor is parked at
    // screen point 5,5, outside the host at 50,50, so no image starts under the mouse.
    void SetUp() override {
        host = std::make_unique<QWidget>();
        host->setGeometry(50, 50, 300, 100);
        panel = new QWidget(host.get());
        panel->setGeometry(0, 0, 300, 100);
        QCursor::setPos(QPoint(5, 5));
    }
    // Waits for exposure before sending any mouse event, then moves to host point 290,90, below
    // every image (images span y 10 to 30), so hover starts off.
    void Show() {
        host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
        QTest::mouseMove(host.get(), QPoint(290, 90));
    }
    // Images are 40×20 at y 10, so x values 10, 60, 110 and 160 put them side by side without
    // overlap. Only pictures 0 to 2 are set; picture 3 stays unset unless a test adds it, which
    // the disabled test depends on.
    TStateImage* AddImage(int x, int tag = 0) {
        auto* image = new TStateImage(panel);
        image->setGeometry(x, 10, 40, 20);
        image->SetTag(tag);
        image->SetImageSource(TStateImage::isImages);
        for (int i = 0; i < 3; ++i)
            image->SetImage(i, pictures[i]);
        return image;
    }

    // Four pixmaps, one per state index 0 to 3; AddImage installs only the first three.
    const QPixmap pictures[4] = {Solid(Qt::red), Solid(Qt::green), Solid(Qt::gray), Solid(Qt::blue)};
    std::unique_ptr<QWidget> host;
    QWidget* panel = nullptr;
};

TEST_F(StatePicture, MouseOverEffectFollowsTheMouse) {
    TStateImage* image = AddImage(10);
    image->SetMouseOverEffect(true);
    std::vector<int> seenOnEvents;
    QObject::connect(image, &TStateImage::OnMouseEnter, [&] { seenOnEvents.push_back(image->ImageIndex()); });
    QObject::connect(image, &TStateImage::OnMouseLeave, [&] { seenOnEvents.push_back(image->ImageIndex()); });
    Show();
    EXPECT_TRUE(Shows(*image, pictures[0]));
    // Host point 20,15 lies inside the image at 10..50 × 10..30, because the panel sits at the
    // host's origin.
    QTest::mouseMove(host.get(), QPoint(20, 15));
    EXPECT_TRUE(image->MouseInside());
    EXPECT_TRUE(Shows(*image, pictures[1]));
    QTest::mouseMove(host.get(), QPoint(290, 90));
    EXPECT_FALSE(image->MouseInside());
    EXPECT_TRUE(Shows(*image, pictures[0]));
    EXPECT_EQ(seenOnEvents, (std::vector<int>{1, 0})) << "the events come after the state change";
}

TEST_F(StatePicture, DisabledShowsPicture3OnlyWhenSet) {
    TStateImage* withDisabled = AddImage(10);
    withDisabled->SetImage(3, pictures[3]);
    TStateImage* without = AddImage(60);
    without->SetMouseOverEffect(true);
    Show();
    // Host point 70,15 is inside `without` (x 60..100) and outside `withDisabled` (x 10..50), so
    // only `without` changes to its hover picture.
    QTest::mouseMove(host.get(), QPoint(70, 15));
    ASSERT_TRUE(Shows(*without, pictures[1]));

    withDisabled->setEnabled(false);
    without->setEnabled(false);
    // With picture 3 set, disabling switches to it; `without` has no picture 3, so its index stays
    // at the hover state 1.
    EXPECT_EQ(withDisabled->ImageIndex(), 3);
    EXPECT_TRUE(Shows(*withDisabled, pictures[3]));
    EXPECT_EQ(without->ImageIndex(), 1);
    EXPECT_TRUE(Shows(*without, pictures[1])) << "keeps its picture";

    // Enabled again with the mouse still inside: the hover state comes back.
    without->setEnabled(true);
    EXPECT_TRUE(Shows(*without, pictures[1]));
    // `withDisabled` comes back to 0 rather than 1 because the mouse is over `without`, not over
    // it.
    withDisabled->setEnabled(true);
    EXPECT_TRUE(Shows(*withDisabled, pictures[0]));
}

TEST_F(StatePicture, PushStyleShowsPressedStateUntilRelease) {
    TStateImage* image = AddImage(10);
    image->SetImageStyle(TStateImage::isPushButton);
    QSignalSpy clicks(image, &TStateImage::OnClick);
    Show();
    // Local 5,5 is inside the 40×20 image; the push style shows picture 1 while pressed even
    // though no mouse-over effect was turned on.
    QTest::mousePress(image, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(Shows(*image, pictures[1]));
    QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(Shows(*image, pictures[0]));
    EXPECT_EQ(clicks.count(), 1);
    QTest::mousePress(image, Qt::LeftButton, {}, QPoint(5, 5));
    // Local x 100 lies beyond the image's 40-pixel width, so the press ends without OnClick.
    QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(100, 5));
    EXPECT_EQ(clicks.count(), 1) << "released outside: no click";
}

TEST_F(StatePicture, TabStyleResetsTheOtherTabsOfItsGroup) {
    // a and b share tag 7, otherGroup has tag 8, and plainSameTag has tag 7 but keeps the default
    // style; only a same-tag, tab-style sibling (b) is expected to reset.
    TStateImage* a = AddImage(10, 7);
    TStateImage* b = AddImage(60, 7);
    TStateImage* otherGroup = AddImage(110, 8);
    TStateImage* plainSameTag = AddImage(160, 7);
    for (TStateImage* image : {a, b, otherGroup})
        image->SetImageStyle(TStateImage::isTabButton);
    Show();
    // Every image starts at index 1, so a reset to 0 is visible in the checks below.
    for (TStateImage* image : {a, b, otherGroup, plainSameTag})
        image->SetImageIndex(1);

    QTest::mousePress(a, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(a, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(a->ImageIndex(), 1) << "a tab stays down after release";
    EXPECT_EQ(b->ImageIndex(), 0);
    EXPECT_EQ(otherGroup->ImageIndex(), 1);
    EXPECT_EQ(plainSameTag->ImageIndex(), 1);
}

TEST_F(StatePicture, TabWithoutGrandparentDoesNotFail) {
    // This image has no parent and is never shown, so it has no grandparent in which to look for
    // other tabs of its group; the press must still set index 1, and the release must finish
    // without failing.
    TStateImage lone;
    lone.SetImageStyle(TStateImage::isTabButton);
    lone.SetImageSource(TStateImage::isImages);
    lone.SetImage(0, pictures[0]);
    lone.SetImage(1, pictures[1]);
    QTest::mousePress(&lone, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(lone.ImageIndex(), 1);
    QTest::mouseRelease(&lone, Qt::LeftButton, {}, QPoint(5, 5));
}

TEST(StatePictureSources, IndexChangesOnlyToExistingPictures) {
    TStateImage image;
    const QList<QPixmap> list = {Solid(Qt::red), Solid(Qt::green)};
    image.SetImageList(list);
    EXPECT_TRUE(Shows(image, list[0]));
    image.SetImageIndex(1);
    EXPECT_TRUE(Shows(image, list[1]));
    // The list holds two pictures, so 3 and -1 are both out of range and each call leaves the
    // index at 1.
    image.SetImageIndex(3);
    image.SetImageIndex(-1);
    EXPECT_EQ(image.ImageIndex(), 1);
    EXPECT_TRUE(Shows(image, list[1]));

    // Pictures as source: state 2 was never set, so asking for it changes nothing.
    image.SetImageSource(TStateImage::isImages);
    const QPixmap normal = Solid(Qt::yellow);
    image.SetImage(0, normal);
    EXPECT_EQ(image.ImageIndex(), 0);
    EXPECT_TRUE(Shows(image, normal));
    // Picture 2 was never set and 99 is out of range, so both calls leave index 0.
    image.SetImageIndex(2);
    image.SetImageIndex(99);
    EXPECT_EQ(image.ImageIndex(), 0);
    EXPECT_TRUE(Shows(image, normal));

    // After loading, the picture of the stored state is shown.
    TStateImage loaded;
    loaded.SetImageSource(TStateImage::isImages);
    loaded.SetImage(2, Solid(Qt::cyan));
    loaded.SetImageIndex(2);
    // The shown picture is cleared on purpose, so only Loaded() can bring back picture 2 for the
    // stored index.
    loaded.SetPicture(QPixmap());
    loaded.Loaded();
    EXPECT_TRUE(Shows(loaded, loaded.Image(2)));
}

} // namespace

// A picture used as a button (the start menu's sub-buttons) is one for the keyboard and for assistive
// technology: Space, Return and Enter press it, other keys do not; it is presented as a button with a press.
TEST_F(StatePicture, KeysAndAssistiveTechnologyPressIt) {
    TStateImage* image = AddImage(10);
    // StrongFocus lets the key clicks reach the image; of the five keys, only Space, Return and
    // Enter are expected to click.
    image->setFocusPolicy(Qt::StrongFocus);
    image->setAccessibleName(QStringLiteral("User Guide"));
    QSignalSpy clicks(image, &TStateImage::OnClick);
    Show();
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_A, Qt::Key_Escape})
        QTest::keyClick(image, key);
    EXPECT_EQ(clicks.count(), 3);

    // The accessible name set on the widget is expected to come back through this interface, and
    // its press action is expected to emit OnClick, like a key.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(image);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Button);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("User Guide"));
    ASSERT_NE(face->actionInterface(), nullptr);
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks.count(), 4);
    image->setEnabled(false);
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks.count(), 4) << "a disabled picture is not pressed";
}
