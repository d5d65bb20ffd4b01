// Every route of the wizard, from the device list to the success page, against the simulated device on
// loopback and driven by clicks and typing: access point by hand, by WPS push button and by WPS PIN; bridge
// by Connect on a surveyed access point, by Manual, and by WPS. Each route checks what the device received.
#include "wirelessfixture.h"

#include "wizard/base/surveylist.h"
#include "wizard/pages/framesetwlmethod.h"
#include "wizard/pages/framesitesurvey.h"
#include "wizard/pages/framewlprofconfirm.h"
#include "wizard/pages/framewpsmethod.h"

#include <QLabel>
#include <QRadioButton>

#include <functional>

namespace {

class Routes : public WirelessWizardTest {
public:
    // Next on the device mode page (its mode kept), then on the set-up method page when it comes (DHCP on a
    // device that has it: nothing is sent).
    void KeepModeAndAddress() {
        Click(Next());
        if (Form->IdOf(Form->CurFrame()) == PageId::SetupMethod) Click(Next());
    }
    // The survey page, its survey ended; `row` picked when not negative.
    TFrameSiteSurvey* Survey(int row) {
        TFrameSiteSurvey* page = Form->FrameSiteSurvey1;
        EXPECT_EQ(Form->IdOf(Form->CurFrame()), PageId::SiteSurvey);
        EXPECT_TRUE(QTest::qWaitFor([&] { return page->BtnRefresh->isEnabled(); }, 10000));
        if (row >= 0) {
            const QRect r = page->SurveyList->visualItemRect(page->SurveyList->Row(row));
            QTest::mouseClick(page->SurveyList->viewport(), Qt::LeftButton, {}, r.center());
        }
        return page;
    }
    // Through the profile sub-wizard: the network name (typed when not empty), the modes as preset, the
    // passphrase when the security page leads to its page, then the confirmation page's send.
    void Profile(const QString& ssid, const QString& passphrase) {
        EXPECT_EQ(ShownInner(), InnerId::SSID);
        if (!ssid.isEmpty()) Type(Control<QLineEdit>("EdtSSID"), ssid);
        Click(Next());
        Click(Next()); // the 802.11 mode as preset
        Click(Next()); // the security as preset
        if (ShownInner() == InnerId::PSK) {
            Type(Control<QLineEdit>("EdtPassphrase"), passphrase);
            Click(Next());
        }
        ASSERT_EQ(ShownInner(), InnerId::Confirm);
        Click(Next());
    }
    void Wps(bool pin) {
        TFrameWPSMethod* page = Form->FrameWPSMethod1;
        ASSERT_EQ(Form->IdOf(Form->CurFrame()), PageId::WPSMethod);
        if (pin) {
            Click(page->RBtnPIN);
            Type(page->EdtPIN, "12345670");
        }
        Click(page->BtnNext); // the whole run happens inside the click
    }
};

struct RouteCase {
    const char* Name;
    QStringList SimArgs;
    std::function<void(Routes&)> Drive;
    const char* Request;  // the request that carries the set-up
    const char* Payload;  // its deciphered payload as the device received it; empty: any
    const char* Ini = ""; // more of the ini file's [Setting] section
};

// Names that are not UTF-8, as the simulator takes them and as the wizard shows them: "Caf" and a Latin-1
// e-acute; two Big5 characters, shown as such on a disc whose names are Big5.
const QString kLatin1Name = QStringLiteral("Caf\\xE9");
const QString kLatin1Shown = QStringLiteral("Caf\u00E9");
const QString kBig5Name = QStringLiteral("\\xB5\\x4C\\xBD\\x75");
const QString kBig5Shown = QStringLiteral("\u7121\u7DDA");
constexpr const char* kBig5Disc = "NameCodePage=big5\n";

// An open access point with WPS, named `name`, heard strongest.
QStringList NamedNeighbour(const QString& name) {
    return {"--mode=bridge", "--survey=none", "--survey-ap=" + name + ",00:11:22:33:44:09,95,6,0,0,0,1",
            "--survey-ap=Weak,00:11:22:33:44:03,10,1,0,0,0,0"};
}

// Access point by hand with the device's own name left as shown.
void KeepTheDevicesName(Routes& t, const QString& shown) {
    t.KeepModeAndAddress();
    t.Click(t.Next()); // Manual
    EXPECT_EQ(t.Control<QLineEdit>("EdtSSID")->text(), shown);
    t.Profile("", "");
}
// Bridge: the strongest access point picked and joined by Connect, its name left as shown.
void ConnectToThePick(Routes& t, const QString& shown) {
    t.KeepModeAndAddress();
    t.Click(t.Survey(0)->BtnNext);
    EXPECT_EQ(t.Control<QLineEdit>("EdtSSID")->text(), shown);
    t.Profile("", "");
}
// Bridge: the strongest access point picked, then WPS by the device's own PIN once it has been read.
void WpsPinToThePick(Routes& t, const QString& shown) {
    t.KeepModeAndAddress();
    TFrameSiteSurvey* survey = t.Survey(0);
    EXPECT_EQ(survey->SurveyList->Row(0)->text(SURVEY_COL_SSID), shown);
    t.Click(survey->BtnWPS);
    TFrameWPSMethod* page = t.Form->FrameWPSMethod1;
    ASSERT_EQ(t.Form->IdOf(t.Form->CurFrame()), PageId::WPSMethod);
    t.Click(page->RBtnPIN);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->BtnNext->isEnabled(); }, 10000));
    t.Click(page->BtnNext);
}

const RouteCase kRoutes[] = {
    {"AccessPointByHand",
     {"--mode=ap"},
     [](Routes& t) {
         t.KeepModeAndAddress();
         t.Click(t.Next()); // Manual
         t.Profile("Lounge", "");
     },
     "wl-setting",
     " 50 06 4C 6F 75 6E 67 65 53 01 00 54 01 09 60 01 00"},
    {"AccessPointWpsPushButton",
     {"--mode=ap"},
     [](Routes& t) {
         t.KeepModeAndAddress();
         t.Click(t.Form->FrameSetWlMethod1->RBtnWPS);
         t.Click(t.Next());
         t.Wps(false);
     },
     "wps-pbc",
     " 6B 00"},
    {"AccessPointWpsPin",
     {"--mode=ap"},
     [](Routes& t) {
         t.KeepModeAndAddress();
         t.Click(t.Form->FrameSetWlMethod1->RBtnWPS);
         t.Click(t.Next());
         t.Wps(true);
     },
     "wps-pin",
     " 6C 08 31 32 33 34 35 36 37 30"},
    {"BridgeConnect", QStringList{"--mode=bridge"} + kNeighbours,
     [](Routes& t) {
         t.KeepModeAndAddress();
         t.Click(t.Survey(0)->BtnNext); // Connect on "Strong", WPA2-PSK with AES
         // The profile starts from the access point: its name, WPA-PSK, WPA2 only.
         EXPECT_EQ(t.Control<QLineEdit>("EdtSSID")->text(), "Strong");
         t.Profile("", "sunny day 42");
     },
     "station-set",
     " 50 06 53 74 72 6F 6E 67 59 01 01 54 01 09 60 01 02 68 01 01 69 01 01"
     " 6A 0C 73 75 6E 6E 79 20 64 61 79 20 34 32"},
    {"BridgeManual", QStringList{"--mode=bridge"} + kNeighbours,
     [](Routes& t) {
         t.KeepModeAndAddress();
         t.Click(t.Survey(-1)->BtnManual);
         ASSERT_EQ(t.Form->IdOf(t.Form->CurFrame()), PageId::SetupMethod);
         t.Click(t.Next()); // DHCP, which the device has: straight on to the profile
         t.Profile("Attic", "");
     },
     "station-set", " 50 05 41 74 74 69 63 59 01 01 54 01 09 60 01 00"},
    {"BridgeWps", QStringList{"--mode=bridge"} + kNeighbours,
     [](Routes& t) {
         t.KeepModeAndAddress();
         t.Click(t.Survey(0)->BtnWPS);
         t.Wps(false);
     },
     "wps-pbc", " 6B 00"},
    // A name the user did not touch reaches the device byte for byte, whatever its encoding.
    {"AccessPointLatin1NameKept",
     {"--mode=ap", "--ssid=" + kLatin1Name},
     [](Routes& t) { KeepTheDevicesName(t, kLatin1Shown); },
     "wl-setting",
     " 50 04 43 61 66 E9 53 01 00 54 01 09 60 01 00"},
    {"AccessPointBig5NameKept",
     {"--mode=ap", "--ssid=" + kBig5Name},
     [](Routes& t) { KeepTheDevicesName(t, kBig5Shown); },
     "wl-setting",
     " 50 04 B5 4C BD 75 53 01 00 54 01 09 60 01 00",
     kBig5Disc},
    {"BridgeConnectLatin1Pick", NamedNeighbour(kLatin1Name),
     [](Routes& t) { ConnectToThePick(t, kLatin1Shown); }, "station-set",
     " 50 04 43 61 66 E9 59 01 01 54 01 09 60 01 00"},
    {"BridgeConnectBig5Pick", NamedNeighbour(kBig5Name), [](Routes& t) { ConnectToThePick(t, kBig5Shown); },
     "station-set", " 50 04 B5 4C BD 75 59 01 01 54 01 09 60 01 00", kBig5Disc},
    {"BridgeWpsPinLatin1Pick", NamedNeighbour(kLatin1Name),
     [](Routes& t) { WpsPinToThePick(t, kLatin1Shown); }, "wps-pin", " 6C 04 43 61 66 E9"},
    {"BridgeWpsPinBig5Pick", NamedNeighbour(kBig5Name), [](Routes& t) { WpsPinToThePick(t, kBig5Shown); },
     "wps-pin", " 6C 04 B5 4C BD 75", kBig5Disc},
};

class EveryRoute : public Routes, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(EveryRoute, ReachesTheSuccessPage) {
    const RouteCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Start(c.SimArgs, c.Ini));
    ASSERT_NO_FATAL_FAILURE(c.Drive(*this));
    EXPECT_TRUE(Prompt->Shown.empty()) << Prompt->Shown.front().Text;
    EXPECT_EQ(Form->IdOf(Form->CurFrame()), PageId::Success);
    const std::vector<std::string> received = Received(c.Request);
    ASSERT_EQ(received.size(), 1u);
    if (*c.Payload) {
        EXPECT_EQ(received[0], c.Payload);
    }
}

INSTANTIATE_TEST_SUITE_P(Wizard, EveryRoute, ::testing::ValuesIn(kRoutes),
                         [](const auto& info) { return std::string(info.param.Name); });

// In bridge mode after a pick, the confirmation page describes the profile to join: no network block, its
// own heading and button.
TEST_F(Routes, TheBridgeConfirmationDescribesTheProfileToJoin) {
    ASSERT_NO_FATAL_FAILURE(Start(QStringList{"--mode=bridge"} + kNeighbours));
    KeepModeAndAddress();
    Click(Survey(1)->BtnNext); // "Weak", open
    Click(Next());
    Click(Next());
    Click(Next());
    ASSERT_EQ(ShownInner(), InnerId::Confirm);
    TFrameWlProfConfirm* confirm = Form->FrameWlProfile1->findChild<TFrameWlProfConfirm*>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(confirm->LbNetworkInfo->isHidden());
    EXPECT_EQ(confirm->LbWirelessInfo->text(), "Wireless Profile");
    EXPECT_EQ(Next()->text(), "Connect");
}

} // namespace
