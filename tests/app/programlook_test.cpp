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
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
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
