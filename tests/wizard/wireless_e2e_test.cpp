// The wireless pages against the simulated device on loopback, driven by clicks and typing: the device mode
// page, the wireless method page, the profile sub-wizard to the confirmation page, its save and print, and
// the send; the device receives exactly the bytes of the wireless setting.
#include "pdftext.h"
#include "wirelessfixture.h"

#include "link/pagewaits.h"
#include "wizard/pages/framesetwlmethod.h"
#include "wizard/pages/framewlmodesel.h"
#include "wizard/pages/framewlprofconfirm.h"

#include <QPrinter>
#include <QRadioButton>

namespace {

struct ProfileCase {
    const char* Name;
    int WlMode;            // tag picked on the mode page
    int Security;          // tag picked on the security page
    int WepLength;         // WEP: tag of the key length
    int Auth;              // WEP: tag of the authentication
    const char* Key;       // typed on the WEP or passphrase page
    int WpaMode;           // WPA: tag of the version
    const char* Payload;   // the wireless setting as the device must receive it
    const char* SavedFile; // the saved summary, byte for byte
};

const ProfileCase kProfiles[] = {
    {"Wpa2Passphrase", 6, 2, 0, 0, "sunny day 42", 1,
     " 50 07 48 6F 6D 65 4E 65 74 53 01 00 54 01 06 60 01 02 68 01 01 69 01 01"
     " 6A 0C 73 75 6E 6E 79 20 64 61 79 20 34 32",
     "Network Settings\r\n"
     "\tIP Address: 192.168.0.50\r\n"
     "\tSubnet: 255.255.255.0\r\n"
     "\tGateway: 192.168.0.1\r\n"
     "Wireless Settings\r\n"
     "\tSSID HomeNet\r\n"
     "\tWireless Mode: 2.4GHz 802.11 n only\r\n"
     "\tSecurity Mode: WPA-PSK\r\n"
     "\tWPA Mode: WPA2 Only\r\n"
     "\tCipher Type: AES\r\n"
     "\tKey: sunny day 42\r\n"},
    {"Wep128Hex", 9, 1, 1, 1, "0123456789ABCDEF0123456789", 2,
     " 50 07 48 6F 6D 65 4E 65 74 53 01 00 54 01 09 60 01 01 61 01 01"
     " 63 1A 30 31 32 33 34 35 36 37 38 39 41 42 43 44 45 46 30 31 32 33 34 35 36 37 38 39 67 01 00",
     "Network Settings\r\n"
     "\tIP Address: 192.168.0.50\r\n"
     "\tSubnet: 255.255.255.0\r\n"
     "\tGateway: 192.168.0.1\r\n"
     "Wireless Settings\r\n"
     "\tSSID HomeNet\r\n"
     "\tWireless Mode: 2.4GHz 802.11 b/g/n mixed mode\r\n"
     "\tSecurity Mode: WEP\r\n"
     "\tWEP Key Length: 128 bit\r\n"
     "\tAuthentication: Shared\r\n"
     "\tKey: 0123456789ABCDEF0123456789\r\n"},
    {"SecurityNone", 9, 0, 0, 0, "", 2, " 50 07 48 6F 6D 65 4E 65 74 53 01 00 54 01 09 60 01 00",
     "Network Settings\r\n"
     "\tIP Address: 192.168.0.50\r\n"
     "\tSubnet: 255.255.255.0\r\n"
     "\tGateway: 192.168.0.1\r\n"
     "Wireless Settings\r\n"
     "\tSSID HomeNet\r\n"
     "\tWireless Mode: 2.4GHz 802.11 b/g/n mixed mode\r\n"
     "\tSecurity Mode: None\r\n"},
};

class AccessPointPath : public WirelessWizardTest, public ::testing::WithParamInterface<ProfileCase> {};

// From the device mode page (no mode change) to the success page, saving and printing the summary on the
// way.
TEST_P(AccessPointPath, ConfiguresTheDeviceWithTheBytesOfItsProfile) {
    const ProfileCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Start({"--mode=ap"}));
    EXPECT_TRUE(Form->FrameWlModeSel1->RBtnAPMode->isChecked());
    Click(Next()); // the device already is an access point: nothing is sent
    ASSERT_NO_FATAL_FAILURE(PassSetUpMethodPage());
    ASSERT_EQ(Form->IdOf(Form->CurFrame()), PageId::SetWlMethod);
    EXPECT_TRUE(Form->FrameSetWlMethod1->RBtnManual->isChecked());
    Click(Next());
    ASSERT_EQ(ShownInner(), InnerId::SSID);
    EXPECT_EQ(Control<QLineEdit>("EdtSSID")->text(), "SimNet"); // the device's own name
    Type(Control<QLineEdit>("EdtSSID"), "HomeNet");
    Click(Next());
    ASSERT_EQ(ShownInner(), InnerId::WlMode);
    Pick(Control<QComboBox>("CmbMode"), c.WlMode);
    Click(Next());
    ASSERT_EQ(ShownInner(), InnerId::Security);
    Pick(Control<QComboBox>("CmbSecurity"), c.Security);
    Click(Next());
    if (c.Security == 1) {
        ASSERT_EQ(ShownInner(), InnerId::WEP);
        Pick(Control<QComboBox>("CmbWEP"), c.WepLength);
        Type(Control<QLineEdit>("EdtKey1"), c.Key);
        Pick(Control<QComboBox>("CmbAuthen"), c.Auth);
        Click(Next());
    } else if (c.Security == 2) {
        ASSERT_EQ(ShownInner(), InnerId::PSK);
        Pick(Control<QComboBox>("CmbWPAMode"), c.WpaMode);
        Type(Control<QLineEdit>("EdtPassphrase"), c.Key);
        Click(Next());
    }
    ASSERT_EQ(ShownInner(), InnerId::Confirm);
    EXPECT_TRUE(Prompt->Shown.empty());
    EXPECT_EQ(Next()->text(), "Configure");

    // Save: the dialog names a file that already holds something; it is replaced whole.
    Dir.Write("summary.txt", "an older summary that is longer than the new one, to see it replaced whole");
    Prompt->SavePaths = {Dir.Path("summary.txt")};
    Click(Button("BtnSave"));
    EXPECT_EQ(Dir.Read("summary.txt"), c.SavedFile);
    ASSERT_EQ(Prompt->Shown.size(), 1u); // where it went
    EXPECT_EQ(Prompt->Shown[0].Text.rfind("The settings were saved to " + Dir.Path("summary.txt") + ".", 0),
              0u);
    Prompt->Shown.clear();

    // Print: to a PDF file, as a user may choose in the print dialog.
    const QString pdf = QString::fromStdString(Dir.Path("summary.pdf"));
    Prompt->PrintAnswers = {true};
    Prompt->OnPrint = [&](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
    };
    Click(Button("BtnPrint"));
    const TPdfText printed = ReadPdfText(pdf);
    ASSERT_TRUE(printed.Ok) << "pdftotext could not read " << pdf.toStdString();
    EXPECT_EQ(printed.Pages, 1);
    QStringList expected = QString::fromLatin1(c.SavedFile).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    for (QString& line : expected)
        line = line.trimmed();
    EXPECT_EQ(printed.Lines, expected);

    // Configure: the wireless setting, the pause, the configuration read, the success page.
    Click(Next());
    EXPECT_TRUE(Prompt->Shown.empty()) << Prompt->Shown.front().Text;
    EXPECT_EQ(Form->IdOf(Form->CurFrame()), PageId::Success);
    EXPECT_EQ(Received("wl-setting"), std::vector<std::string>{c.Payload});
    EXPECT_EQ(Received("set-mode").size(), 0u);
    EXPECT_TRUE(S->Log.Has("DEVICE_AP"));
    EXPECT_GE(S->Log.Between("TFormUDP::RecvSetConfig()", "TFormUDP::SendGetConfig()"),
              static_cast<long>(PAUSE_AFTER_CHANGE));
    EXPECT_STREQ(g_Var.WlProfile.SSID, "HomeNet"); // read back from the device
    EXPECT_EQ(g_Var.WlProfile.SecurityMode, c.Security);
}

INSTANTIATE_TEST_SUITE_P(Wizard, AccessPointPath, ::testing::ValuesIn(kProfiles),
                         [](const auto& info) { return std::string(info.param.Name); });

// A protected access point stays protected when the user only presses Next: the security page starts at the
// device's own security, the key page at its settings, and without a typed key the page refuses to go on.
struct KeepSecurityCase {
    const char* Name;
    QStringList SimArgs;
    int Security;      // preselected on the security page
    InnerId KeyPage;   // where Next leads from there
    const char* Combo; // the key page's list preset from the device
    int ComboTag;
    const char* Refusal; // how the message of Next with the key field as it came begins
};

const KeepSecurityCase kKeepSecurity[] = {
    {"WpaPsk",
     {"--security=wpa-psk", "--wpa-mode=wpa2", "--passphrase=not reported"},
     2,
     InnerId::PSK,
     "CmbWPAMode",
     1,
     "Passphrase should be between 8 to 63"},
    {"EnterpriseWpa",
     {"--security=wpa", "--wpa-mode=wpa"},
     2,
     InnerId::PSK,
     "CmbWPAMode",
     0,
     "Passphrase should be between 8 to 63"},
    {"Wep128Shared",
     {"--security=wep", "--wep-key=0123456789ABCDEF0123456789", "--auth=shared"},
     1,
     InnerId::WEP,
     "CmbAuthen",
     1,
     "You have entered an incorrect WEP key."},
};

class KeepSecurity : public WirelessWizardTest, public ::testing::WithParamInterface<KeepSecurityCase> {};

TEST_P(KeepSecurity, NextAloneNeverOpensTheNetwork) {
    const KeepSecurityCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Start(QStringList{"--mode=ap"} + c.SimArgs));
    Click(Next());
    ASSERT_NO_FATAL_FAILURE(PassSetUpMethodPage());
    Click(Next()); // manual set-up
    ASSERT_EQ(ShownInner(), InnerId::SSID);
    Click(Next());
    ASSERT_EQ(ShownInner(), InnerId::WlMode);
    Click(Next());
    ASSERT_EQ(ShownInner(), InnerId::Security);
    EXPECT_EQ(Control<QComboBox>("CmbSecurity")->currentData().toInt(), c.Security);
    Click(Next());
    ASSERT_EQ(ShownInner(), c.KeyPage);
    EXPECT_EQ(Control<QComboBox>(c.Combo)->currentData().toInt(), c.ComboTag);
    // The device never reports its key: the field is empty and Next stays on the page.
    for (const char* edit : {"EdtPassphrase", "EdtKey1"}) {
        if (auto* field = Control<QLineEdit>(edit)) {
            EXPECT_TRUE(field->text().isEmpty()) << edit;
        }
    }
    Click(Next());
    EXPECT_EQ(ShownInner(), c.KeyPage);
    ASSERT_FALSE(Prompt->Shown.empty());
    EXPECT_EQ(Prompt->Shown.back().Text.rfind(c.Refusal, 0), 0u) << Prompt->Shown.back().Text;
    EXPECT_TRUE(Received("wl-setting").empty());
}

INSTANTIATE_TEST_SUITE_P(Wizard, KeepSecurity, ::testing::ValuesIn(kKeepSecurity),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(WirelessWizardTest, ModeChangeToBridgeSendsSetModeReadsThePausesThenTheSurvey) {
    ASSERT_NO_FATAL_FAILURE(Start({"--mode=ap"}));
    Form->FrameWlModeSel1->RBtnWirelessBridge->click();
    Click(Next());
    EXPECT_TRUE(Prompt->Shown.empty());
    EXPECT_EQ(Form->IdOf(Form->CurFrame()), PageId::SiteSurvey);
    EXPECT_EQ(Received("set-mode"), std::vector<std::string>{" 00 01 02"});
    EXPECT_EQ(Received("get-config").size(), 2u); // the password page's read and this one
    // The device settles after reporting its new mode; the wizard moves on only then.
    EXPECT_GE(S->Log.Between("TFormUDP::RecvGetConfig()", "g_Var.DeviceMode DEVICE_WBRIDGE"),
              static_cast<long>(PAUSE_AFTER_CHANGE));
    EXPECT_EQ(g_Var.DeviceMode, DEVICE_WBRIDGE);
    EXPECT_TRUE(Form->FrameWlModeSel1->RBtnWirelessBridge->isChecked());
}

TEST_F(WirelessWizardTest, BackFromTheModePageLogsOutWithoutWaiting) {
    ASSERT_NO_FATAL_FAILURE(Start({}));
    Click(Button("BtnBack"));
    EXPECT_EQ(Form->IdOf(Form->CurFrame()), PageId::DevList);
    EXPECT_FALSE(Engine->LoggedIn());
    EXPECT_EQ(Engine->PendingCode(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Received("logout").size() == 1; }, 5000));
}

// The device mode page's wait: a lost set-mode request is sent again after a new login (no logout first),
// once; the settings wait logs out without waiting and logs in again; a refusal ends at once.
struct FaultCase {
    const char* Name;
    QStringList SimArgs;
    const char* Ini;
    bool ModeChange;      // the device mode page's Next, else the confirmation page's
    bool Succeeds;        // no message, the wizard moves on
    PageId EndsOn;        // the page shown afterwards
    std::size_t Requests; // set-mode or wl-setting requests the device received
    std::size_t Logins;   // logins the device received, the fixture's own included
    std::size_t Logouts;
};

const FaultCase kFaults[] = {
    {"SetModeLostOnce", {"--fault.set-mode=drop,times:1"}, "", true, true, PageId::SiteSurvey, 2, 2, 0},
    {"SetModeLostTwice", {"--fault.set-mode=drop,times:2"}, "", true, false, PageId::WlModeSel, 2, 2, 0},
    {"SetModeLostTwiceDemonstration",
     {"--fault.set-mode=drop,times:2"},
     "NonWorking=1\n",
     true,
     false,
     PageId::SiteSurvey,
     2,
     2,
     0},
    {"SettingsRefused", {"--fault.wl-setting=result0,times:1"}, "", false, false, PageId::WlProfile, 1, 1, 0},
    {"SettingsLostOnce", {"--fault.wl-setting=drop,times:1"}, "", false, true, PageId::Success, 2, 2, 1},
};

class WaitFaults : public WirelessWizardTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(WaitFaults, EndAsThePagesSay) {
    const FaultCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Start(QStringList{"--mode=ap"} + c.SimArgs, c.Ini));
    if (c.ModeChange) {
        Form->FrameWlModeSel1->RBtnWirelessBridge->click();
        Click(Next());
    } else {
        Click(Next());
        ASSERT_NO_FATAL_FAILURE(PassSetUpMethodPage());
        Click(Next()); // Manual
        Click(Next()); // the device's network name
        Click(Next()); // b/g/n
        Click(Next()); // security none
        ASSERT_EQ(ShownInner(), InnerId::Confirm);
        Click(Next());
    }
    if (c.Succeeds) {
        EXPECT_TRUE(Prompt->Shown.empty()) << Prompt->Shown.front().Text;
    } else {
        ASSERT_EQ(Prompt->Shown.size(), 1u);
        EXPECT_EQ(Prompt->Shown[0].Text, "Unable to connect to the device.");
    }
    EXPECT_EQ(Form->IdOf(Form->CurFrame()), c.EndsOn);
    if (c.EndsOn == PageId::WlProfile) {
        EXPECT_EQ(ShownInner(), InnerId::Confirm);
    }
    EXPECT_EQ(Received(c.ModeChange ? "set-mode" : "wl-setting").size(), c.Requests);
    EXPECT_EQ(Received("login").size(), c.Logins);
    EXPECT_EQ(Received("logout").size(), c.Logouts);
    if (c.ModeChange) {
        EXPECT_EQ(g_Var.DeviceMode, DEVICE_WBRIDGE); // kept whatever the outcome
    }
}

INSTANTIATE_TEST_SUITE_P(Wizard, WaitFaults, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.Name); });

// After a failed change the wizard holds the requested mode, so Next again moves on without a request.
TEST_F(WirelessWizardTest, NextAgainAfterAFailedModeChangeMovesOnWithoutARequest) {
    ASSERT_NO_FATAL_FAILURE(Start({"--mode=ap", "--fault.set-mode=result0,times:1"}));
    Form->FrameWlModeSel1->RBtnWirelessBridge->click();
    Click(Next());
    ASSERT_EQ(Prompt->Shown.size(), 1u); // refused: no second login
    EXPECT_EQ(Received("login").size(), 1u);
    EXPECT_EQ(Form->IdOf(Form->CurFrame()), PageId::WlModeSel);
    Click(Next());
    EXPECT_EQ(Form->IdOf(Form->CurFrame()), PageId::SiteSurvey);
    EXPECT_EQ(Received("set-mode").size(), 1u);
}

} // namespace
