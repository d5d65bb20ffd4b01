// The wizard window against a simulated device, for the bridge and WPS pages: the shared fixture with the
// engine already logged in to the device, and the wizard left on its licence page. Tests put the wizard on a
// page with SwitchFrame and go on by clicks; the debug log, with the product time of every line, tells what
// went out and when.
//
// A target that uses it defines SWPDEVSIM_PATH and depends on swpdevsim.
#pragma once

#include "link/pagewaits.h"
#include "support/wizardsim.h"

class BridgeFixture : public WizardSim {
public:
    // Starts swpdevsim with `simArgs` ("--key=value"), the engine on loopback and the wizard window; finds
    // the device and logs in.
    explicit BridgeFixture(const QStringList& simArgs, double timeScale = 50)
        : WizardSim(simArgs, timeScale, "[Product]\nLicense=License.txt\n") {
        g_Var.Password = "pylon";
        LoggedIn = Login();
        EXPECT_TRUE(LoggedIn);
    }

    // Shows `page` as though the user had come to it going forward.
    void Enter(TFrameBase* page) { ASSERT_TRUE(Form().SwitchFrame(page, DIR_FORWARD, 0)); }
    // Waits in real time for `done`, keeping the window alive.
    template <class F> static bool WaitFor(F done, int ms = 20000) { return QTest::qWaitFor(done, ms); }

    bool LoggedIn = false;

private:
    bool Login() {
        // Logged in as soon as the device answered: a busy machine may take longer than a short discovery
        // lasts at the test's time scale, so the test waits for the answer, not for the discovery's end.
        if (!Engine->SendDiscover(WAIT_DISCOVER, true)) return false;
        std::vector<tag_DEVICE_INFO> devices;
        WaitFor([&] {
            devices.clear();
            Engine->GetDevList(devices);
            return !devices.empty() || Engine->PendingCode() == 0;
        });
        if (devices.empty()) return false;
        g_Var.DevInfo = devices.front();
        Engine->SendLogin(5000);
        return WaitFor([&] { return Engine->LoggedIn() || Engine->PendingCode() == 0; }) &&
               Engine->LoggedIn();
    }
};
