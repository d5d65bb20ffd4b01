// The wizard window on a fresh profile, shown, with the wireless pages reachable directly and small helpers
// to press, type and pick as a user does.
#pragma once

#include "support/wizardfixture.h"
#include "wizard/base/navigation.h"

#include "controls/trifacebtn.h"
#include "wizard/pages/framewlprofile.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

// The wizard window shown, on a fresh profile, with the pages reachable directly.
struct Pages : WizardFixture {
    explicit Pages(const std::string& ini = "") : WizardFixture("[Product]\nLicense=License.txt\n" + ini) {
        g_Var.DeviceMode = DEVICE_AP;
        g_Var.WlMethod = 1;
        g_Var.SurveyAP = {};
        g_Var.NewWlProfile = {};
        g_Var.ResetWlProfile(g_Var.NewWlProfile);
        g_Var.NewIPSetting = {1, 0xC0A80A64, 0xFFFFFF00, 0xC0A80A01, 0, 0};
        Form->show();
        Form->activateWindow();
        (void)QTest::qWaitForWindowActive(Form.get(), 2000);
    }
    TFrameWlProfile* Prof() const { return Form->FrameWlProfile1; }
    TFrameBase* Inner(InnerId id) const { return Prof()->Inner(id); }
    InnerId Shown() const { return Prof()->IdOf(Prof()->CurInner()); }
    // Enters the sub-wizard going forward in `mode`: its network name page shows.
    void EnterProfile(int mode) {
        g_Var.DeviceMode = mode;
        Form->SwitchFrame(Prof(), DIR_FORWARD, 0);
    }
    // Shows one inner page as if entered forward from the page before it.
    template <class T> T* Show(T* page) {
        Form->SwitchFrame(Prof(), DIR_FORWARD, 0);
        Prof()->SwitchInner(page, DIR_FORWARD);
        return page;
    }
    void Press(const char* button) {
        auto* b = Prof()->CurInner()->findChild<TTrifaceBtn*>(QString::fromLatin1(button));
        ASSERT_NE(b, nullptr);
        b->click();
        QCoreApplication::processEvents();
    }
    void Next() { Press("BtnNext"); }
    void Back() { Press("BtnBack"); }
    // Types into an emptied box key by key; characters without a key of their own arrive as text.
    static void Type(QLineEdit* edit, const QString& text) {
        edit->clear();
        for (QChar c : text) {
            if (c.unicode() < 128)
                QTest::keyClick(edit, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    static void Pick(QComboBox* combo, int tag) {
        const int index = combo->findData(tag);
        ASSERT_GE(index, 0) << "no item with tag " << tag;
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    static std::vector<int> Tags(const QComboBox* combo) {
        std::vector<int> tags;
        for (int i = 0; i < combo->count(); ++i)
            tags.push_back(combo->itemData(i).toInt());
        return tags;
    }
    std::string LastMessage() { return Prompt->Shown.empty() ? "" : Prompt->Shown.back().Text; }
};

inline std::string Repeat(char c, int n) {
    return std::string(static_cast<std::size_t>(n), c);
}
