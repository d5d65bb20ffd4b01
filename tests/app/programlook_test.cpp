// The program's look: the skin style over Fusion with the skin's palette, and the message boxes the prompt
// service shows under it (renders in the build folder, screenshots/).
#include "app/messages.h"
#include "platform/fonts.h"
#include "platform/prompt_qt.h"
#include "platform/skincolours.h"
#include "platform/skinstyle.h"
#include "support/screenshots.h"
#include "support/tempdir.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

// The buttons of a box from left to right, and their captions without mnemonics.
std::vector<QAbstractButton*> ButtonsLeftToRight(QMessageBox* box) {
    std::vector<QAbstractButton*> buttons;
    for (QAbstractButton* b : box->buttons())
        if (b->isVisible()) buttons.push_back(b);
    std::sort(buttons.begin(), buttons.end(), [](QAbstractButton* a, QAbstractButton* b) {
        return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
    });
    return buttons;
}

QImage Rgb(const QImage& img) {
    return img.convertToFormat(QImage::Format_ARGB32);
}

// Runs `visit` on the modal window as soon as the next modal run has shown it (the visit ends that run).
// Should no window show up, whatever is modal after 10 s is closed, so the test fails instead of hanging.
class ModalVisit {
public:
    explicit ModalVisit(std::function<void(QWidget*)> visit) {
        // Tied to the rescue timer: a visit that never came is dropped with this object.
        QTimer::singleShot(0, &m_rescue, [this, visit = std::move(visit)] {
            QWidget* w = QApplication::activeModalWidget();
            Seen = w != nullptr;
            if (w) visit(w);
        });
        m_rescue.setSingleShot(true);
        QObject::connect(&m_rescue, &QTimer::timeout, [] {
            if (QWidget* w = QApplication::activeModalWidget()) w->close();
        });
        m_rescue.start(10000);
    }
    bool Seen = false;

private:
    QTimer m_rescue;
};

} // namespace

TEST(ProgramLook, TheSkinStyleWithTheSkinsPaletteAndTheWindowFont) {
    ProgramLook look;
    auto* style = qobject_cast<TSkinStyle*>(QApplication::style());
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(QApplication::font().family(), AppFontFamily());
    EXPECT_EQ(QApplication::font().pointSize(), 8);
    QWidget fresh; // takes the application's palette
    EXPECT_EQ(fresh.palette().color(QPalette::Window).rgb(), SkinColour::Paper);
    EXPECT_EQ(fresh.palette().color(QPalette::WindowText).rgb(), SkinColour::Ink);
    EXPECT_EQ(fresh.palette().color(QPalette::Highlight).rgb(), SkinColour::Blue);
    EXPECT_NE(fresh.palette().color(QPalette::Disabled, QPalette::Text),
              fresh.palette().color(QPalette::Active, QPalette::Text));
    // Fusion draws the controls whatever style the desktop would pick.
    EXPECT_EQ(style->baseStyle()->name().toLower(), QStringLiteral("fusion"));
}

// The font machinery is loaded for the first window with text, not with the application: a window marked as
// pictures only (the start menu) is polished without it, and a window's children polished while it is hidden
// do not count either.
TEST(ProgramLook, TheFontWaitsForTheFirstWindowWithText) {
    const QFont before = QApplication::font();
    ProgramLook look(FontLoad::OnFirstText);
    EXPECT_FALSE(ProgramFontInUse());
    QWidget pictures;
    MarkWithoutText(&pictures);
    pictures.ensurePolished();
    QWidget hidden;
    QLabel child(QStringLiteral("made while hidden"), &hidden);
    child.ensurePolished();
    EXPECT_FALSE(ProgramFontInUse());
    EXPECT_EQ(QApplication::font(), before);

    QWidget text;
    text.ensurePolished();
    EXPECT_TRUE(ProgramFontInUse());
    EXPECT_EQ(QApplication::font().family(), AppFontFamily());
    EXPECT_EQ(QApplication::font().pointSize(), 8);
}

// A window tells by its widgets whether it shows text: captions, label texts, group titles and tool tips
// count, pictures do not.
TEST(ProgramLook, AWindowShowsTextByItsCaptionsLabelsAndTips) {
    struct Case {
        const char* Name;
        std::function<void(QWidget*)> Add;
        bool Text;
    };
    const Case cases[] = {
        {"nothing", [](QWidget*) {}, false},
        {"a picture", [](QWidget* w) { (new QLabel(w))->setPixmap(QPixmap(4, 4)); }, false},
        {"a button without caption", [](QWidget* w) { new QPushButton(w); }, false},
        {"a caption", [](QWidget* w) { new QPushButton(QStringLiteral("Exit"), w); }, true},
        {"a label", [](QWidget* w) { new QLabel(QStringLiteral("Hello"), w); }, true},
        {"a group title", [](QWidget* w) { new QGroupBox(QStringLiteral("Box"), w); }, true},
        {"a tool tip", [](QWidget* w) { (new QWidget(w))->setToolTip(QStringLiteral("Tip")); }, true},
        {"a grandchild's caption",
         [](QWidget* w) { new QPushButton(QStringLiteral("Deep"), new QWidget(w)); }, true},
    };
    for (const Case& c : cases) {
        QWidget window;
        c.Add(&window);
        EXPECT_EQ(ShowsText(&window), c.Text) << c.Name;
    }
}

// A scroll bar on a page's white box (the licence text): the handle is told apart from its track at a
// glance, not only by a thin outline.
TEST(ProgramLook, AScrollBarHandleStandsOutOfItsTrack) {
    ProgramLook look;
    QWidget box;
    QPalette white = box.palette();
    white.setColor(QPalette::Window, Qt::white);
    box.setPalette(white);
    box.setAutoFillBackground(true);
    box.resize(40, 220);
    QScrollBar bar(Qt::Vertical, &box);
    bar.setGeometry(10, 10, 17, 200);
    bar.setRange(0, 100);
    bar.setPageStep(60);
    box.show();
    QApplication::processEvents();
    QStyleOptionSlider opt;
    opt.initFrom(&bar);
    opt.orientation = Qt::Vertical;
    opt.minimum = bar.minimum();
    opt.maximum = bar.maximum();
    opt.sliderPosition = opt.sliderValue = bar.value();
    opt.pageStep = bar.pageStep();
    opt.singleStep = bar.singleStep();
    opt.subControls = QStyle::SC_All;
    const QRect handle =
        bar.style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, &bar);
    const QRect track =
        bar.style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarAddPage, &bar);
    ASSERT_GT(track.height(), 10);
    const QImage shot = Rgb(bar.grab().toImage());
    const QColor h = shot.pixelColor(handle.center()), t = shot.pixelColor(track.center());
    const int difference =
        std::abs(h.red() - t.red()) + std::abs(h.green() - t.green()) + std::abs(h.blue() - t.blue());
    EXPECT_GE(difference, 60) << "handle " << h.name().toStdString() << ", track " << t.name().toStdString();
}

// Each kind of box as the program shows it: the skin's icon (none on a question), words only on the buttons,
// OK alone or Yes left of No, and the answer of the button pressed.
TEST(ProgramLook, MessageBoxesInTheSkinsStyle) {
    ProgramLook look;
    auto previous = Prompt::Install(MakeQtPromptService());
    struct Case {
        const char* Shot;
        PromptKind Kind;
        std::string Text;
        const char* Icon; // skin picture of the icon; none for a question
        std::vector<QString> Buttons;
        size_t Press;
        int Answer;
    };
    const Case cases[] = {
        {"msgbox_information",
         PromptKind::Information,
         MessageText("ER_LOGIN"),
         ":/skin/MsgInformation.png",
         {QStringLiteral("OK")},
         0,
         IDOK},
        {"msgbox_question",
         PromptKind::Question,
         MessageText("MSG_Exit"),
         nullptr,
         {QStringLiteral("Yes"), QStringLiteral("No")},
         1,
         IDNO},
        {"msgbox_question_yes",
         PromptKind::Question,
         MessageText("MSG_Exit"),
         nullptr,
         {QStringLiteral("Yes"), QStringLiteral("No")},
         0,
         IDYES},
        {"msgbox_error",
         PromptKind::Error,
         "Cannot read picture /media/disc/skin/bg.jpg: Unsupported image format",
         ":/skin/MsgError.png",
         {QStringLiteral("OK")},
         0,
         IDOK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Shot);
        ModalVisit visit([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            const QPixmap icon = box->iconPixmap();
            if (c.Icon) {
                // The box holds the skin picture as a pixmap: compare with the picture taken through the same
                // conversion, whose rounding of half-transparent pixels differs between processors.
                const QImage asset(QString::fromLatin1(c.Icon));
                EXPECT_EQ(Rgb(icon.toImage()), Rgb(QPixmap::fromImage(asset).toImage()));
            } else {
                EXPECT_TRUE(icon.isNull());
            }
            const auto buttons = ButtonsLeftToRight(box);
            ASSERT_EQ(buttons.size(), c.Buttons.size());
            for (size_t i = 0; i < buttons.size(); ++i) {
                EXPECT_EQ(buttons[i]->text().remove(QLatin1Char('&')), c.Buttons[i]);
                EXPECT_TRUE(buttons[i]->icon().isNull()) << "a pictogram on " << c.Buttons[i].toStdString();
            }
            SaveScreen(box, c.Shot);
            buttons[c.Press]->click();
        });
        EXPECT_EQ(Prompt::Service().MessageBox(c.Kind, c.Text, "QVN-514WBR Setup Wizard"), c.Answer);
        EXPECT_TRUE(visit.Seen);
    }
    Prompt::Install(std::move(previous));
}

// The save and print dialogs are Qt's own; under the skin style their buttons carry words only as well.
TEST(ProgramLook, SaveAndPrintDialogsInTheSkinsStyle) {
    ProgramLook look;
    auto previous = Dialogs::Install(MakeQtDialogService());
    const auto wordsOnlyThenCancel = [](const char* shot) {
        return [shot](QWidget* dialog) {
            const auto boxes = dialog->findChildren<QDialogButtonBox*>();
            EXPECT_FALSE(boxes.isEmpty());
            for (const QDialogButtonBox* box : boxes)
                for (const QAbstractButton* b : box->buttons())
                    EXPECT_TRUE(b->icon().isNull()) << "a pictogram on " << b->text().toStdString();
            SaveScreen(dialog, shot);
            static_cast<QDialog*>(dialog)->reject();
        };
    };
    TestDir dir;
    {
        ModalVisit visit(wordsOnlyThenCancel("dialog_save"));
        EXPECT_EQ(
            Dialogs::Service().SaveDialog(nullptr, dir.Path("HomeNet.txt"), "txt", "Text files (*.txt)"), "");
        EXPECT_TRUE(visit.Seen);
    }
    {
        QPrinter printer;
        ModalVisit visit(wordsOnlyThenCancel("dialog_print"));
        EXPECT_FALSE(Dialogs::Service().PrintDialog(nullptr, printer));
        EXPECT_TRUE(visit.Seen);
    }
    Dialogs::Install(std::move(previous));
}
