// Renders the device pages to PNG files (build folder, screenshots/) on their way through a simulated device,
// so a person can look at them; with the sample disc's texts, as the demo shows them.
#include "controls/ipeditrect.h"
#include "support/sampledisc.h"
#include "support/screenshots.h"
#include "support/wizardsim.h"
#include "wizard/pages/framedevipcfg.h"
#include "wizard/pages/framesetupmethod.h"

#include <QDir>
#include <QLabel>
#include <QRadioButton>

namespace {
void Save(QWidget* w, const char* name) {
    SaveScreen(w, name, QSize(600, 450));
}
} // namespace

TEST(DevPagesScreens, TheSixPagesWithADevice) {
    ProgramLook look;
    // Product time a tenth as fast as the other tests': the search (4 s, so 1 s here) outlasts the window's
    // first paint on a busy machine, so the searching page is still there to be seen and saved.
    WizardSim sim({"--name=Attic-Bridge-0042", "--mac=02:53:57:50:00:2A", "--ip-mode=static",
                   "--ip=192.168.1.20", "--netmask=255.255.255.0", "--gateway=192.168.1.1"},
                  WizardSim::kTimeScale / 10, SampleDiscIni(true), true);
    TFormMain& form = sim.Form();
    ASSERT_FALSE(form.FrameDevList1->PlSearch->isHidden());
    Save(&form, "devpages_devlist_searching");
    ASSERT_EQ(sim.AwaitList(), 1);
    sim.ChooseDevice(0);
    Save(&form, "devpages_devlist");

    WizardSim::Click(form.FrameDevList1->BtnCfg);
    ASSERT_EQ(sim.Current(), PageId::Password);
    Save(&form, "devpages_password");

    sim.Login(QStringLiteral("pylon"));
    ASSERT_EQ(sim.Current(), PageId::WlModeSel);
    WizardSim::Click(static_cast<TFrameNavPage*>(form.Page(PageId::WlModeSel))->BtnNext);
    ASSERT_EQ(sim.Current(), PageId::SetupMethod);
    Save(&form, "devpages_setupmethod");

    WizardSim::Click(form.FrameSetupMethod1->RBtnSetIP);
    WizardSim::Click(form.FrameSetupMethod1->BtnNext);
    ASSERT_EQ(sim.Current(), PageId::DevIPCfg);
    TFrameDevIPCfg* ip = form.FrameDevIPCfg1;
    ip->IPEditIP->SetIP(QStringLiteral("192.168.100.200"));
    ip->IPEditMask->SetIP(QStringLiteral("255.255.255.0"));
    ip->IPEditGateway->SetIP(QStringLiteral("192.168.100.254"));
    Save(&form, "devpages_ipcfg");
    ip->RBtnDHCP->click(); // the hidden automatic choice: the address controls out of use
    Save(&form, "devpages_ipcfg_disabled");

    ASSERT_TRUE(form.SwitchFrame(form.Page(PageId::Success), DIR_FORWARD, 0));
    Save(&form, "devpages_success");
}
