// The wireless pages against the simulated device on loopback, on the shared wizard-against-simulator
// fixture: every test starts on the device mode page, reached through the device list and password pages as a
// user reaches it, and drives the pages on from there.
#pragma once

#include "support/tempdir.h"
#include "support/wizardsim.h"
#include "wizard/base/navigation.h"
#include "wizard/formmain.h"
#include "wizard/pages/framewlmodesel.h"
#include "wizard/pages/framewlprofile.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

// Public: the route tables act on the fixture from outside.
class WirelessWizardTest : public ::testing::Test {
public:
    // Product time runs this much faster: the 60 s settings wait lasts 1.5 s, the 3 s pause 75 ms.
    static constexpr double kScale = 40;

    void TearDown() override { S.reset(); }

    // Starts the simulator with `simArgs` and the wizard, and takes the device list, password and device mode
    // pages as a user does: the first device, the factory password; the wizard is then on the device mode
    // page with its get-mode request answered. `ini` continues the ini file's [Setting] section.
    void Start(const QStringList& simArgs, const std::string& ini = "") {
        S = std::make_unique<WizardSim>(QStringList{"--verbose=1"} + simArgs, kScale,
                                        std::string(WizardSim::kDeviceIni) + ini);
        Form = &S->Form();
        Engine = S->Engine.get();
        Prompt = &S->Prompt();
        ASSERT_GE(S->AwaitList(), 1);
        S->ChooseDevice(0);
        Click(Form->FrameDevList1->BtnNext);
        ASSERT_EQ(S->Current(), PageId::Password);
        S->Login(QStringLiteral("pylon"));
        ASSERT_EQ(S->Current(), PageId::WlModeSel);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Engine->PendingCode() == 0; }, 5000));
        S->Log.Reset();
    }

    // The set-up method page is passed with its DHCP choice: the wizard copies the records read from the
    // device into the ones to send and goes on to the wireless method page (access point).
    void PassSetUpMethodPage() {
        ASSERT_EQ(Form->IdOf(Form->CurFrame()), PageId::SetupMethod);
        Click(Form->CurFrame()->findChild<TTrifaceBtn*>(QStringLiteral("BtnNext")));
    }

    // A press of the page's control as the user makes it (radio buttons on their mark), then the posted move.
    static void Click(QWidget* button) {
        ASSERT_NE(button, nullptr);
        WizardFixture::Click(button);
    }
    // The forward button of the page (or inner page) on show.
    TTrifaceBtn* Next() { return ShownPage()->findChild<TTrifaceBtn*>(QStringLiteral("BtnNext")); }
    TTrifaceBtn* Button(const char* name) {
        return ShownPage()->findChild<TTrifaceBtn*>(QString::fromLatin1(name));
    }
    // The page the user sees: the inner page while the profile sub-wizard is current.
    TFrameBase* ShownPage() {
        TFrameBase* page = Form->CurFrame();
        if (page == Form->FrameWlProfile1 && Form->FrameWlProfile1->CurInner())
            return Form->FrameWlProfile1->CurInner();
        return page;
    }
    InnerId ShownInner() { return Form->FrameWlProfile1->IdOf(Form->FrameWlProfile1->CurInner()); }
    // Replaces the text of an edit box by typing.
    static void Type(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    // Picks the item with `tag` as the user would in the list.
    static void Pick(QComboBox* combo, int tag) {
        const int index = combo->findData(tag);
        ASSERT_GE(index, 0);
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    template <class T> T* Control(const char* name) {
        return ShownPage()->findChild<T*>(QString::fromLatin1(name));
    }

    // Everything the simulator has logged so far.
    std::string SimLog() {
        m_simLog += S->Sim.Errors();
        return m_simLog;
    }
    // The deciphered payloads of the requests of `kind` ("wl-setting", "set-mode", ...) the simulator
    // received, in order, as " 50 04 ..." hex.
    std::vector<std::string> Received(const std::string& kind) {
        std::vector<std::string> out;
        std::istringstream lines(SimLog());
        const std::string mark = "received " + kind + " payload:";
        for (std::string line; std::getline(lines, line);) {
            const std::size_t at = line.find(mark);
            if (at != std::string::npos) out.push_back(line.substr(at + mark.size()));
        }
        return out;
    }

    std::unique_ptr<WizardSim> S;
    TFormMain* Form = nullptr;
    TFormUDP* Engine = nullptr;
    CScriptedPrompt* Prompt = nullptr;
    // A folder for the saved summary and the printout.
    TestDir Dir;

private:
    std::string m_simLog;
};
