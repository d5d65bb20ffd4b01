// The WPS page: its texts and places by device mode and its PIN checks without a device, then whole WPS runs
// against the simulated device under the scaled clock (status sequences, pauses, the 180 s limit), and the
// WPS survey dialog opened from it.
#include "app/messages.h"
#include "bridgefixture.h"
#include "controls/trifacebtn.h"
#include "link/messages_udp.h"
#include "support/when.h"
#include "wizard/base/surveylist.h"
#include "wizard/formprogress.h"
#include "wizard/formwpssurvey.h"
#include "wizard/pages/framewpsmethod.h"
#include "wizard/pages/framewpssitesurvey.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <functional>
#include <ostream>

namespace {

const std::string kConnectMessage = "Unable to connect to the device.";
const char* const kNoPin = "................";

// ----- Without a device -----

// What the page shows in each device mode; rows in the order entered, so each mode replaces the other's.
struct ModeLook {
    int Mode;
    const char* PbcInfo;
    const char* MethodMessage;
    const char* SsidLabel;
    const char* PinLabel;
    const char* Ssid;
    int PinRowBelow;  // the PIN row, below the PIN button
    int PinInfoBelow; // the PIN note
    bool OwnPinShown; // the device's own PIN in place of the edit box
};

TEST(WpsPage, TextsAndPlacesFollowTheDeviceMode) {
    WizardFixture w("[Product]\nLicense=License.txt\n[String]\nWPSMethod_AP_MODE_PBC_MSG=Press the button.\n"
                    "WPSMethod_BRIDGE_MODE_MSG=Joins the access point.\n");
    w.Form->show();
    TFrameWPSMethod* page = w.Form->FrameWPSMethod1;
    const int t = page->RBtnPIN->y();
    g_Var.SurveyAP = tag_AP_ROFIILE{};
    g_Var.SurveyAP.SSID = "HomeNet";

    for (const ModeLook& m : {ModeLook{DEVICE_AP, "Press the button.", "",
                                       "Wireless Device SSID:", "Wireless Device PIN:", "", 23, 46, false},
                              ModeLook{DEVICE_WBRIDGE, "", "Joins the access point.",
                                       "AP SSID:", "Device PIN:", "HomeNet", 46, 69, true}}) {
        SCOPED_TRACE(m.Mode == DEVICE_AP ? "access point" : "bridge");
        if (w.CurrentPage() == page) {
            ASSERT_TRUE(w.Form->SwitchFrame(w.Form->Page(PageId::Success), DIR_FORWARD, 0));
        }
        g_Var.DeviceMode = m.Mode;
        ASSERT_TRUE(w.Form->SwitchFrame(page, DIR_FORWARD, 0));
        EXPECT_EQ(page->LbPBCInfo->text(), m.PbcInfo);
        EXPECT_EQ(page->LbWPSMethodMsg->text(), m.MethodMessage);
        EXPECT_EQ(page->LbSSID->text(), m.SsidLabel);
        EXPECT_EQ(page->LbDevPIN->text(), m.PinLabel);
        EXPECT_EQ(page->EdtSSID->text(), m.Ssid);
        EXPECT_EQ(page->LbDevPIN->y(), t + m.PinRowBelow);
        EXPECT_EQ(page->LbPINInfo->y(), t + m.PinInfoBelow);
        EXPECT_EQ(page->EdtPIN->isVisible(), !m.OwnPinShown);
        EXPECT_EQ(page->LbDevPINCode->isVisible(), m.OwnPinShown);
        if (m.Mode == DEVICE_AP) {
            EXPECT_EQ(page->LbPINInfo->text(), ""); // no key, empty default
            EXPECT_EQ(page->EdtPIN->y(), t + 23);
            for (QWidget* never : {static_cast<QWidget*>(page->LbSSID), static_cast<QWidget*>(page->EdtSSID),
                                   static_cast<QWidget*>(page->BtnSelect)})
                EXPECT_FALSE(never->isVisible()) << never->objectName().toStdString();
            EXPECT_EQ(page->BtnSelect->y(), t + 41);
            EXPECT_TRUE(page->RBtnPBC->isChecked());
            EXPECT_TRUE(page->BtnNext->isEnabled());
        } else {
            EXPECT_EQ(page->LbDevPINCode->geometry(), page->EdtPIN->geometry());
            EXPECT_EQ(page->LbDevPINCode->text(), kNoPin); // no device: no PIN
            // PIN in bridge mode needs the device's 8 characters.
            BridgeFixture::Click(page->RBtnPIN);
            EXPECT_FALSE(page->BtnNext->isEnabled());
        }
    }
}

TEST(WpsPage, APinNeedsEightDigitsWithAValidChecksumInAccessPointMode) {
    WizardFixture w;
    w.Form->show();
    TFrameWPSMethod* page = w.Form->FrameWPSMethod1;
    g_Var.DeviceMode = DEVICE_AP;
    ASSERT_TRUE(w.Form->SwitchFrame(page, DIR_FORWARD, 0));
    EXPECT_FALSE(page->EdtPIN->isEnabled());
    BridgeFixture::Click(page->RBtnPIN);
    EXPECT_TRUE(page->EdtPIN->isEnabled());
    EXPECT_TRUE(page->EdtSSID->isEnabled());
    EXPECT_FALSE(page->BtnNext->isEnabled());
    struct Case {
        const char* Typed;
        const char* Shown;
        bool Enabled;
        bool Why; // the check-digit note beside the field
    };
    for (const Case& c : {Case{"1234567", "1234567", false, false},        // seven digits: still typing
                          Case{"12345678", "12345678", false, true},       // checksum wrong
                          Case{"12345670", "12345670", true, false},       // checksum right
                          Case{"12a3b4c5d6e7f0", "12345670", true, false}, // letters refused
                          Case{"123456709", "12345670", true, false}}) {   // at most eight
        page->EdtPIN->clear();
        page->EdtPIN->setFocus();
        QTest::keyClicks(page->EdtPIN, QString::fromLatin1(c.Typed));
        EXPECT_EQ(page->EdtPIN->text().toStdString(), c.Shown) << c.Typed;
        EXPECT_EQ(page->BtnNext->isEnabled(), c.Enabled) << c.Typed;
        EXPECT_EQ(page->LbPINCheck->isVisible(), c.Why) << c.Typed;
    }
    page->EdtPIN->setText(QStringLiteral("12345678"));
    EXPECT_FALSE(page->BtnNext->isEnabled());
    EXPECT_TRUE(page->LbPINCheck->isVisible());
    BridgeFixture::Click(page->RBtnPBC); // push button: always ready, PIN fields off, nothing to say
    EXPECT_TRUE(page->BtnNext->isEnabled());
    EXPECT_FALSE(page->EdtPIN->isEnabled());
    EXPECT_FALSE(page->LbPINCheck->isVisible());
}

// The note says why Connect stays grey, in the ini's words; a bridge takes the device's own PIN unchecked.
TEST(WpsPage, TheCheckDigitNoteComesFromTheIniAndOnlyInAccessPointMode) {
    WizardFixture w("[Product]\nLicense=License.txt\n[Message]\nER_PIN_CheckDigit=Last digit wrong.\n");
    w.Form->show();
    TFrameWPSMethod* page = w.Form->FrameWPSMethod1;
    struct Case {
        int Mode;
        bool Noted; // the note shown, and Connect grey
    };
    for (const Case& c : {Case{DEVICE_AP, true}, Case{DEVICE_WBRIDGE, false}}) {
        SCOPED_TRACE(c.Mode == DEVICE_AP ? "access point" : "bridge");
        if (w.CurrentPage() == page) {
            ASSERT_TRUE(w.Form->SwitchFrame(w.Form->Page(PageId::Success), DIR_FORWARD, 0));
        }
        g_Var.DeviceMode = c.Mode;
        ASSERT_TRUE(w.Form->SwitchFrame(page, DIR_FORWARD, 0));
        BridgeFixture::Click(page->RBtnPIN);
        page->EdtPIN->setText(QStringLiteral("12345671"));
        EXPECT_EQ(page->LbPINCheck->isVisible(), c.Noted);
        if (!c.Noted) {
            EXPECT_TRUE(page->BtnNext->isEnabled());
            continue;
        }
        EXPECT_EQ(page->LbPINCheck->text(), QStringLiteral("Last digit wrong."));
        EXPECT_EQ(page->LbPINCheck->y(), page->EdtPIN->y() - 4); // beside the field, clear of the row beneath
        EXPECT_LE(page->LbPINCheck->geometry().bottom(), page->LbPINInfo->y());
    }
}

TEST(WpsPage, WithoutADeviceTheRunFailsWithTheConnectMessageAndDemonstrationModeGoesOn) {
    for (bool demo : {false, true}) {
        WizardFixture w(std::string("[Product]\nLicense=License.txt\n[Setting]\nNonWorking=") +
                        (demo ? "1" : "0") + "\n");
        ASSERT_EQ(FormUDP, nullptr);
        w.Form->show();
        g_Var.DeviceMode = DEVICE_AP;
        ASSERT_TRUE(w.Form->SwitchFrame(w.Form->FrameWPSMethod1, DIR_FORWARD, 0));
        BridgeFixture::Click(w.Form->FrameWPSMethod1->BtnNext);
        ASSERT_EQ(w.Prompt->Shown.size(), 1u);
        EXPECT_EQ(w.Prompt->Shown[0].Text, kConnectMessage);
        EXPECT_EQ(w.Form->IdOf(w.Form->CurFrame()), demo ? PageId::Success : PageId::WPSMethod) << demo;
        EXPECT_EQ(g_Var.WpsType, 1);
    }
}

// ----- Against the simulated device -----

const QStringList kAccessPoints = {"--survey=none", "--survey-ap=HomeNet,00:11:22:33:44:01,80,6,4,4,0,1",
                                   "--survey-ap=Office,00:11:22:33:44:02,60,11,3,6,0,1", // WPA2: WPS, no text
                                   "--survey-ap=Cafe,00:11:22:33:44:03,95,1,0,0,0,0"};   // no WPS

struct WpsPage : BridgeFixture {
    WpsPage(int mode, const QStringList& args, double scale = 50)
        : BridgeFixture(QStringList{mode == DEVICE_AP ? "--mode=ap" : "--mode=bridge"} + kAccessPoints + args,
                        scale) {
        g_Var.DeviceMode = mode;
        g_Var.SurveyAP = tag_AP_ROFIILE{};
        g_Var.SurveyAP.SSID = "HomeNet";
        Page = Form().FrameWPSMethod1;
        Enter(Page);
    }
    bool WaitForDevicePin() {
        return WaitFor([&] { return Page->LbDevPINCode->text() != kNoPin; });
    }
    TFrameWPSMethod* Page;
};

struct WpsRun {
    const char* Name;
    int Mode;
    const char* Pin; // null: push button; "" : the device's own PIN (bridge)
    QStringList SimArgs;
    bool Success;
    bool Reads;           // a configuration read after the WPS request
    const char* WaitFrom; // a wait of at least WaitMs product time from this line to the next WaitTo
    const char* WaitTo;
    long WaitMs;
    const char* Line; // a line the log must hold
    // Product time against real time; slower where the case turns on a 10 s margin between two statuses.
    double Scale = 50;
};

void PrintTo(const WpsRun& r, std::ostream* os) {
    *os << r.Name;
}

class WpsRunTest : public ::testing::TestWithParam<WpsRun> {};

TEST_P(WpsRunTest, FollowsTheDeviceToItsEnd) {
    const WpsRun& r = GetParam();
    WpsPage f(r.Mode, r.SimArgs, r.Scale);
    ASSERT_TRUE(f.LoggedIn);
    const bool pin = r.Pin != nullptr;
    if (r.Mode == DEVICE_WBRIDGE) {
        // The device's own PIN, read on entry without a progress window.
        ASSERT_TRUE(f.WaitForDevicePin());
        EXPECT_EQ(f.Page->LbDevPINCode->text(), "31415927");
        EXPECT_EQ(f.Page->EdtPIN->text(), "31415927");
        EXPECT_EQ(f.Log.Count("TFormUDP::SendStationGetConfig()"), 1);
    }
    if (pin) {
        BridgeFixture::Click(f.Page->RBtnPIN);
        if (*r.Pin) {
            f.Page->EdtPIN->setFocus();
            QTest::keyClicks(f.Page->EdtPIN, QString::fromLatin1(r.Pin));
        }
    }
    ASSERT_TRUE(f.Page->BtnNext->isEnabled());
    f.Log.Clear();
    f.Log.Ticks.clear();
    BridgeFixture::Click(f.Page->BtnNext); // the whole run happens inside the click

    EXPECT_FALSE(f.Page->WpsRunning());
    EXPECT_TRUE(f.Form().isVisible());
    const char* request = pin ? "TFormUDP::SendWPSPIN()" : "TFormUDP::SendWPSPBC()";
    EXPECT_TRUE(f.Log.Has(request));
    EXPECT_EQ(g_Var.WpsType, pin ? 0 : 1);
    if (pin && r.Mode == DEVICE_WBRIDGE) {
        EXPECT_STREQ(g_Var.NewWlProfile.SSID, "HomeNet");
        EXPECT_EQ(g_Var.NewWlProfile.EnrolleePin, 31415927u);
    }
    if (r.Success) {
        EXPECT_EQ(f.Current(), PageId::Success);
        EXPECT_TRUE(f.Messages().empty());
    } else {
        EXPECT_EQ(f.Current(), PageId::WPSMethod);
        EXPECT_EQ(f.Messages(), std::vector<std::string>{kConnectMessage});
    }
    EXPECT_EQ(f.Log.HasAfter(request, "TFormUDP::SendGetConfig()"), r.Reads);
    if (r.WaitFrom) {
        EXPECT_GE(f.Log.Between(r.WaitFrom, r.WaitTo), r.WaitMs);
    }
    if (r.Line) {
        EXPECT_TRUE(f.Log.Has(r.Line)) << r.Line;
    }
}

constexpr const char* kNone = nullptr;
const char* const kConfigRead = "TFormUDP::SendGetConfig()";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Sequences, WpsRunTest,
    ::testing::Values(
        // Configured: 10 s, then the read.
        WpsRun{"ap_push_button_configured", DEVICE_AP, nullptr, {"--wps-status=3,34"}, true, true,
               "TFrameWPSMethod::RecvWPSStatus 34=Configured", kConfigRead, 10000,
               "TFrameWPSMethod::RecvWPSStatus 3=Start WSC Process"},
        WpsRun{"ap_pin_valid_checksum", DEVICE_AP, "12345670", {"--wps-status=3,34"}, true, true,
               kNone, kNone, 0, kNone},
        // Idle with no start seen in this run fails.
        WpsRun{"ap_idle_without_a_start_fails", DEVICE_AP, nullptr, {"--wps-status=1"}, false, false,
               kNone, kNone, 0, "TFrameWPSMethod::RecvWPSStatus 1=Idle"},
        WpsRun{"ap_request_refused", DEVICE_AP, nullptr, {"--fault.wps-pbc=result0"}, false, false,
               kNone, kNone, 0, kNone},
        // Idle 90 s after the start: 25 s, then the read. Any other status is only logged.
        WpsRun{"bridge_idle_90s_after_start", DEVICE_WBRIDGE, "", {"--wps-status=3,0,1", "--wps-interval=45000"},
               true, true, "TFrameWPSMethod::RecvWPSStatus 1=Idle", kConfigRead, 25000,
               "TFrameWPSMethod::RecvWPSStatus 0=Not used", 25},
        WpsRun{"bridge_idle_110s_after_start_fails", DEVICE_WBRIDGE, "",
               {"--wps-status=3,0,1", "--wps-interval=55000"}, false, false,
               kNone, kNone, 0, "TFrameWPSMethod::RecvWPSStatus 1=Idle", 25},
        WpsRun{"bridge_wsc_fail", DEVICE_WBRIDGE, nullptr, {"--wps-status=3,2"}, false, false, kNone, kNone, 0,
               "TFrameWPSMethod::RecvWPSStatus 2=WSC Fail(Ignore this if Intel/Marvell registrar used)"},
        // No ending status: the limit, counted in full from the device's acceptance.
        WpsRun{"bridge_no_ending_status_fails_at_the_limit", DEVICE_WBRIDGE, nullptr, {"--wps-status=3"}, false,
               false, "TFormUDP::RecvSetConfig()", "TFrameWPSMethod::TimerTimeroutTimer", 180000, kNone},
        // A bridge that is configured has joined: no read.
        WpsRun{"bridge_configured_needs_no_read", DEVICE_WBRIDGE, "", {"--wps-status=3,34"}, true, false,
               kNone, kNone, 0, "TFrameWPSMethod::RecvWPSStatus 34=Configured"}),
    [](const ::testing::TestParamInfo<WpsRun>& info) { return std::string(info.param.Name); });
// clang-format on

// Push button in access-point mode: the waiting window says what to do from its first moment, and follows the
// device's WPS status as it comes.
TEST(WpsPageRun, TheWaitingWindowTellsWhatToDoAndShowsTheDevicesStatus) {
    WpsPage f(DEVICE_AP, {"--wps-status=3,34", "--wps-interval=2000"});
    ASSERT_TRUE(f.LoggedIn);
    const std::string instruction = MessageText("MSG_WPS_AP_PBC");
    ASSERT_NE(instruction.find("WPS button on your wireless adapter"), std::string::npos);
    std::vector<std::string> seen; // every status line the window showed, in order, once each
    QSize grown;
    {
        CEvery watch([&] {
            auto* window = f.Form().findChild<TFormProgress*>();
            if (!window || !window->isVisible()) return;
            const std::string line =
                window->LbStatus->isVisible() ? window->LbStatus->text().toStdString() : "";
            if (seen.empty() || seen.back() != line) seen.push_back(line);
            grown = window->size();
        });
        BridgeFixture::Click(f.Page->BtnNext);
    }
    EXPECT_EQ(f.Current(), PageId::Success);
    EXPECT_EQ(seen, (std::vector<std::string>{instruction, instruction + "\nDevice status: Start WSC Process",
                                              instruction + "\nDevice status: Configured"}));
    EXPECT_EQ(grown, QSize(TFormProgress::kStatusWidth, 50 + TFormProgress::kStatusHeight));
}

TEST(WpsPageRun, EventsBeforeTheDeviceAcceptedAreLoggedAsIgnored) {
    // The answer leaves 3 s late; meanwhile a status event arrives, as from a run the device had going.
    WpsPage f(DEVICE_AP, {"--wps-status=3,34", "--fault.wps-pbc=delay:3000"});
    CWhen early([&] { return f.Engine->PendingCode() == UDP_REQ_WPS_PBC; },
                [&] { PostMessage(&f.Form(), UM_UDP_EVENT, UDP_EVENT_WPS_STATUS, 34); });
    f.Log.Clear();
    BridgeFixture::Click(f.Page->BtnNext);
    ASSERT_TRUE(early.Done());
    const int ignored = f.Log.Find("TFrameWPSMethod::WndProc ignore UM_UDP_EVENT 150, 34");
    ASSERT_GE(ignored, 0);
    EXPECT_LT(ignored, f.Log.Find("TFormUDP::RecvSetConfig()"));
    // It changed nothing: the run went on to the device's own statuses and the read.
    EXPECT_EQ(f.Current(), PageId::Success);
    EXPECT_GT(f.Log.Find("TFrameWPSMethod::RecvWPSStatus 34=Configured"),
              f.Log.Find("TFormUDP::RecvSetConfig()"));
}

TEST(WpsPageRun, ComingBackKeepsTheMethodAndDoesNotReadThePinAgain) {
    WpsPage f(DEVICE_WBRIDGE, {});
    ASSERT_TRUE(f.WaitForDevicePin());
    BridgeFixture::Click(f.Page->RBtnPIN);
    ASSERT_TRUE(f.Form().SwitchFrame(f.Form().Page(PageId::Success), DIR_FORWARD, 0));
    ASSERT_TRUE(f.Form().SwitchFrame(f.Page, DIR_BACKWARD, 0));
    WizardFixture::Settle();
    EXPECT_TRUE(f.Page->RBtnPIN->isChecked());
    EXPECT_EQ(f.Page->LbDevPINCode->text(), "31415927");
    EXPECT_EQ(f.Log.Count("TFormUDP::SendStationGetConfig()"), 1);
    EXPECT_TRUE(f.Page->BtnNext->isEnabled());
}

// The session was dropped before the page was entered: the PIN read logs in first, as every page request
// does; a read that gets no answer leaves the dots and says so in the log.
TEST(WpsPageRun, ThePinReadLogsInFirstAndALostAnswerIsLogged) {
    for (const bool lost : {false, true}) {
        SCOPED_TRACE(lost ? "answer lost" : "answered");
        WpsPage f(DEVICE_WBRIDGE, lost ? QStringList{"--fault.station-get=drop"} : QStringList{});
        const char* const noPin = "TFrameWPSMethod::ReadStationPin() no PIN read (request 12)";
        // The read of the first entry ends first.
        ASSERT_TRUE(lost ? BridgeFixture::WaitFor([&] { return f.Log.Has(noPin); }) : f.WaitForDevicePin());
        ASSERT_TRUE(f.Form().SwitchFrame(f.Form().Page(PageId::Success), DIR_FORWARD, 0));
        f.Engine->SendLogout(0);
        ASSERT_FALSE(f.Engine->LoggedIn());
        f.Log.Clear();
        f.Enter(f.Page);
        if (lost) {
            ASSERT_TRUE(BridgeFixture::WaitFor([&] { return f.Log.Has(noPin); }));
            EXPECT_EQ(f.Page->LbDevPINCode->text(), kNoPin);
        } else {
            ASSERT_TRUE(f.WaitForDevicePin());
            EXPECT_EQ(f.Page->LbDevPINCode->text(), "31415927");
        }
        EXPECT_TRUE(f.Log.HasAfter("TFormUDP::SendLogin()", "TFormUDP::SendStationGetConfig()"));
        EXPECT_TRUE(f.Messages().empty());
    }
}

// ----- The WPS survey dialog -----

TEST(WpsSurveyDialog, SelectGivesOneAndCancelOrClosingTwo) {
    WizardFixture w;
    ASSERT_EQ(FormUDP, nullptr);
    struct Case {
        const char* Name;
        std::function<void(TFormWPSSurvey&)> Close;
        int Result;
    };
    for (const Case& c : {Case{"select", [](TFormWPSSurvey& d) { BridgeFixture::Click(d.BtnSelect); }, 1},
                          Case{"cancel", [](TFormWPSSurvey& d) { BridgeFixture::Click(d.BtnCancel); }, 2},
                          Case{"close", [](TFormWPSSurvey& d) { d.close(); }, 2}}) {
        TFormWPSSurvey dialog(w.Form.get());
        EXPECT_EQ(dialog.windowTitle(), "WPS AP site survey");
        EXPECT_EQ(dialog.size(), QSize(553, 250));
        QPoint placed;
        CWhen shown([&] { return dialog.isVisible(); },
                    [&] {
                        placed = dialog.pos();
                        c.Close(dialog);
                    });
        w.Form->show();
        EXPECT_EQ(dialog.ShowCenteredOver(w.Form->FrameWPSMethod1), c.Result) << c.Name;
        EXPECT_EQ(dialog.SelectedSSID().Text, "") << c.Name; // nothing listed, nothing selected
        const QRect h = w.Form->frameGeometry();
        EXPECT_EQ(placed, QPoint(h.left() + (h.width() - 553) / 2, h.top() + (h.height() - 250) / 2))
            << c.Name;
    }
}

// The dialog over the bridge's WPS page, opened by the page's Select handler; `inside` runs once the
// dialog's survey has ended.
void WithDialog(WpsPage& f, const std::function<void(TFormWPSSurvey&)>& inside) {
    BridgeFixture::Click(f.Page->RBtnPIN);
    int surveys = f.Log.Count("TFormUDP::RecvSiteSurvey()") + f.Log.Count("TFormUDP::TimerWaitTimer() 9");
    CWhen ready(
        [&] {
            TFormWPSSurvey* d = f.Page->SurveyDialog();
            return d && d->isVisible() && d->FrameWPSSiteSurvey1->BtnRefresh->isEnabled() &&
                   f.Log.Count("TFormUDP::RecvSiteSurvey()") + f.Log.Count("TFormUDP::TimerWaitTimer() 9") >
                       surveys;
        },
        [&] { inside(*f.Page->SurveyDialog()); },
        [&] {
            if (TFormWPSSurvey* d = f.Page->SurveyDialog()) d->close();
        });
    f.Page->BtnSelect->click(); // the row stays hidden; its handler is called as the button would
    EXPECT_TRUE(ready.Done());
    EXPECT_EQ(f.Page->SurveyDialog(), nullptr);
}

std::vector<std::string> Listed(TSurveyList* list) {
    std::vector<std::string> names;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        names.push_back(TSurveyList::EntryOf(list->Row(i))->SSID);
    return names;
}

TEST(WpsSurveyDialog, ListsOnlyWpsAccessPointsAndSelectTakesTheName) {
    WpsPage f(DEVICE_WBRIDGE, {});
    ASSERT_TRUE(f.WaitForDevicePin());
    f.Page->EdtSSID->setText(QStringLiteral("Before"));
    WithDialog(f, [&](TFormWPSSurvey& d) {
        TSurveyList* list = d.FrameWPSSiteSurvey1->SurveyList;
        EXPECT_EQ(Listed(list), (std::vector<std::string>{"HomeNet", "Office"}));
        EXPECT_EQ(list->Row(1)->text(SURVEY_COL_AUTH), ""); // WPA2 has no text here
        EXPECT_EQ(list->Row(0)->text(SURVEY_COL_AUTH), "WPA-PSK/WPA2-PSK");
        list->Row(1)->setSelected(true);
        BridgeFixture::Click(d.BtnSelect);
    });
    EXPECT_EQ(f.Page->EdtSSID->text(), "Office");
    EXPECT_TRUE(f.Log.Has("TFrameWPSSiteSurvey::BtnRefreshClick(TObject *Sender)"));

    // Select with nothing picked gives the empty name.
    WithDialog(f, [&](TFormWPSSurvey& d) { BridgeFixture::Click(d.BtnSelect); });
    EXPECT_EQ(f.Page->EdtSSID->text(), "");
}

// A WPS access point whose name is not UTF-8 is listed as the disc's code page shows it, and the name picked
// goes to the device as the bytes it came as.
TEST(WpsSurveyDialog, APickedNameIsShownByTheNameRuleAndSentAsItCame) {
    WpsPage f(DEVICE_WBRIDGE, {"--survey-ap=Caf\\xE9,00:11:22:33:44:09,99,6,0,0,0,1"});
    ASSERT_TRUE(f.WaitForDevicePin());
    WithDialog(f, [&](TFormWPSSurvey& d) {
        TSurveyList* list = d.FrameWPSSiteSurvey1->SurveyList;
        ASSERT_EQ(Listed(list).front(), "Caf\xE9");
        EXPECT_EQ(list->Row(0)->text(SURVEY_COL_SSID), QStringLiteral("Caf\u00E9"));
        list->Row(0)->setSelected(true);
        BridgeFixture::Click(d.BtnSelect);
    });
    EXPECT_EQ(f.Page->EdtSSID->text(), QStringLiteral("Caf\u00E9"));
    EXPECT_EQ(f.Page->EdtSSID->Bytes(), "Caf\xE9");
}

TEST(WpsSurveyDialog, ALateAnswerListsTheWpsEntriesTheEngineHoldsAndCancelKeepsTheName) {
    // Every survey answer leaves 8 s late: after the page's 10 s wait, but not after the dialog's 7 s.
    WpsPage f(DEVICE_WBRIDGE, {"--fault.survey=delay:8000"});
    ASSERT_TRUE(f.WaitForDevicePin());
    f.Engine->SendSiteSurvey(WAIT_SURVEY_PAGE);
    ASSERT_TRUE(BridgeFixture::WaitFor([&] { return f.Engine->PendingCode() == 0; }));
    ASSERT_TRUE(f.Log.Has("TFormUDP::RecvSiteSurvey()"));
    f.Log.Clear();
    WithDialog(f, [&](TFormWPSSurvey& d) {
        EXPECT_TRUE(f.Log.Has("TFormUDP::TimerWaitTimer() 9"));
        EXPECT_FALSE(f.Log.Has("TFormUDP::RecvSiteSurvey()"));
        EXPECT_EQ(Listed(d.FrameWPSSiteSurvey1->SurveyList), (std::vector<std::string>{"HomeNet", "Office"}));
        d.FrameWPSSiteSurvey1->SurveyList->Row(0)->setSelected(true);
        BridgeFixture::Click(d.BtnCancel);
    });
    EXPECT_EQ(f.Page->EdtSSID->text(), "HomeNet");
}

} // namespace
