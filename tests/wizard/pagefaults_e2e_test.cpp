// Every page that talks to the device, against the simulated device's faults: the password, set-up method,
// IP configuration, device mode and confirmation pages, the site survey page, the WPS page in both modes and
// the WPS survey dialog. Each row drives the wizard to its page as a user does, makes the device fail the way
// the row says and presses the page's button; then it checks the message shown, that it came within the waits
// the page may spend (product time), that the window is still usable (the page on show, no further box, Back
// works) and which requests the device received, in order and byte for byte.
#include "wirelessfixture.h"

#include "controls/centeredit.h"
#include "controls/ipeditrect.h"
#include "support/when.h"
#include "wizard/base/framenavpage.h"
#include "wizard/base/surveylist.h"
#include "wizard/formwpssurvey.h"
#include "wizard/pages/framedevipcfg.h"
#include "wizard/pages/framesetupmethod.h"
#include "wizard/pages/framesetwlmethod.h"
#include "wizard/pages/framesitesurvey.h"
#include "wizard/pages/framewpsmethod.h"
#include "wizard/pages/framewpssitesurvey.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QRadioButton>
#include <QTimer>

#include <functional>
#include <ostream>

namespace {

// The login failure with the reason beneath it: the login had no answer, or the device refused it.
const char* const kLoginNoAnswer = "Unable to login the deivce.\n\nThe device did not answer the login: the "
                                   "password is wrong, or the device "
                                   "is busy. Check the password and try again.";
const char* const kLoginRefused =
    "Unable to login the deivce.\n\nThe device refused the login: the password is wrong. Check the password "
    "and try again.";
// The device ends an idle login after 30 s: the tests reach the page well within that, then wait for it.
const QString kSessionEnds = "--session-timeout=30000";
// What the machine may add to the waits in product time (a quarter of a second of real time).
constexpr long kSlack = 10000;

// The page whose request a row disturbs.
enum class At {
    Password,      // Login
    SetupMethod,   // Configure with DHCP on a device with a fixed address
    IPConfig,      // Configure with a typed address
    DeviceMode,    // Next with the bridge chosen on an access point
    Confirm,       // the access point's wireless settings
    ConfirmBridge, // the bridge's profile for a picked access point
    SiteSurvey,    // Refresh
    WpsAp,         // Connect, push button, access-point mode
    WpsBridge,     // Connect, push button, bridge mode
    WpsDialog,     // the WPS survey dialog opened over the bridge's WPS page
};

class PageFaults;

struct FaultRow {
    std::string Name;
    At Page;
    QStringList SimArgs;
    bool SessionEnds;                  // the device ends the login while the user is on the page
    const char* Message;               // the one message shown; nullptr: none
    PageId EndsOn;                     // the page on show afterwards
    std::vector<std::string> Received; // request kinds the device received from the press on, in order
    const char* Payload;               // every copy of the page's request as received; nullptr: not checked
    long MustWait;                     // product ms of waits and pauses that run out before the end
    long Allowed;                      // the sum of the waits of the requests sent and of the pauses
    std::function<void(PageFaults&)> Check = {};  // after the end
    std::function<void(PageFaults&)> Before = {}; // on the page, before the press
};

// A row is named by its name in test listings.
void PrintTo(const FaultRow& row, std::ostream* os) {
    *os << row.Name;
}

class PageFaults : public WirelessWizardTest, public ::testing::WithParamInterface<FaultRow> {
public:
    // The simulator as the page needs it, then the wizard taken to the page by clicks.
    void Reach(const FaultRow& row) {
        QStringList args = {"--verbose=1"};
        switch (row.Page) {
        case At::SetupMethod:
        case At::IPConfig:
            args += QStringList{"--mode=ap"} + kStaticDevice;
            break;
        case At::ConfirmBridge:
        case At::SiteSurvey:
        case At::WpsBridge:
        case At::WpsDialog:
            args += QStringList{"--mode=bridge"} + kNeighbours;
            break;
        default:
            args += "--mode=ap";
        }
        args += row.SimArgs;
        if (row.SessionEnds) args += kSessionEnds;
        S = std::make_unique<WizardSim>(args, kScale, WizardSim::kDeviceIni);
        Form = &S->Form();
        Engine = S->Engine.get();
        Prompt = &S->Prompt();
        // A search lasts 100 ms of real time here; on a busy machine the answer may miss it, and the user
        // searches again.
        int found = S->AwaitList();
        for (int again = 0; found == 0 && again < 3; ++again) {
            Click(Form->FrameDevList1->BtnRefresh);
            found = S->AwaitList();
        }
        ASSERT_GE(found, 1);
        S->ChooseDevice(0);
        Click(Form->FrameDevList1->BtnNext);
        ASSERT_EQ(S->Current(), PageId::Password);
        if (row.Page == At::Password) return;
        S->Login(QStringLiteral("pylon"));
        ASSERT_EQ(S->Current(), PageId::WlModeSel);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Engine->PendingCode() == 0; }, 5000));
        WizardFixture::Settle(); // the answer's message, posted as the engine went idle, reaches the page

        switch (row.Page) {
        case At::DeviceMode:
            Click(Form->FrameWlModeSel1->RBtnWirelessBridge);
            break;
        case At::SetupMethod:
            Click(Next());
            break;
        case At::IPConfig: {
            Click(Next());
            Click(Form->FrameSetupMethod1->RBtnSetIP);
            Click(Next());
            ASSERT_EQ(S->Current(), PageId::DevIPCfg);
            TFrameDevIPCfg* page = Form->FrameDevIPCfg1;
            page->IPEditIP->OctetEdits[0]->setFocus(Qt::TabFocusReason);
            WizardFixture::TypeKeys(QStringLiteral("192.168.1.30"));
            break;
        }
        case At::Confirm:
        case At::WpsAp:
            Click(Next());
            ASSERT_EQ(S->Current(), PageId::SetupMethod);
            Click(Next()); // DHCP, which the device has: nothing is sent
            ASSERT_EQ(S->Current(), PageId::SetWlMethod);
            if (row.Page == At::WpsAp) {
                Click(Form->FrameSetWlMethod1->RBtnWPS);
                Click(Next());
                break;
            }
            Click(Next()); // Manual
            Click(Next()); // the device's network name, untouched
            Click(Next()); // the 802.11 mode as read
            Click(Next()); // the security as read
            ASSERT_EQ(ShownInner(), InnerId::Confirm);
            break;
        case At::ConfirmBridge:
        case At::SiteSurvey:
        case At::WpsBridge:
        case At::WpsDialog: {
            Click(Next());
            TFrameSiteSurvey* survey = Form->FrameSiteSurvey1;
            ASSERT_EQ(S->Current(), PageId::SiteSurvey);
            ASSERT_TRUE(QTest::qWaitFor([&] { return survey->BtnRefresh->isEnabled(); }, 10000));
            if (row.Page == At::SiteSurvey) break;
            const int pick = row.Page == At::ConfirmBridge ? 1 : 0; // "Weak" (open) or "Strong" (WPS)
            const QRect r = survey->SurveyList->visualItemRect(survey->SurveyList->Row(pick));
            QTest::mouseClick(survey->SurveyList->viewport(), Qt::LeftButton, {}, r.center());
            if (row.Page == At::ConfirmBridge) {
                Click(survey->BtnNext);
                Click(Next());
                Click(Next());
                Click(Next());
                ASSERT_EQ(ShownInner(), InnerId::Confirm);
            } else {
                Click(survey->BtnWPS);
                ASSERT_EQ(S->Current(), PageId::WPSMethod);
                // The device's own PIN, read on entry: answered or timed out.
                ASSERT_TRUE(QTest::qWaitFor([&] { return Engine->PendingCode() == 0; }, 5000));
                WizardFixture::Settle();
            }
            break;
        }
        default:
            break;
        }
        ASSERT_TRUE(Prompt->Shown.empty()) << Prompt->Shown.front().Text;
    }

    // The request kinds the device received after the first `from` characters of its log, in order.
    std::vector<std::string> KindsSince(std::size_t from) {
        std::vector<std::string> out;
        const std::string log = SimLog();
        const std::string mark = "received ";
        for (std::size_t at = log.find(mark, from); at != std::string::npos; at = log.find(mark, at + 1)) {
            const std::size_t end = log.find(" payload:", at);
            if (end == std::string::npos) break;
            out.push_back(log.substr(at + mark.size(), end - at - mark.size()));
        }
        return out;
    }
    // The payloads of the requests of `kind` received after the first `from` characters of the log.
    std::vector<std::string> PayloadsSince(std::size_t from, const std::string& kind) {
        std::vector<std::string> out;
        const std::string log = SimLog();
        const std::string mark = "received " + kind + " payload:";
        for (std::size_t at = log.find(mark, from); at != std::string::npos; at = log.find(mark, at + 1)) {
            const std::size_t begin = at + mark.size();
            out.push_back(log.substr(begin, log.find('\n', begin) - begin));
        }
        return out;
    }

    static const char* RequestOf(At page) {
        switch (page) {
        case At::Password:
            return "login";
        case At::SetupMethod:
        case At::IPConfig:
            return "ip-setting";
        case At::DeviceMode:
            return "set-mode";
        case At::Confirm:
            return "wl-setting";
        case At::ConfirmBridge:
            return "station-set";
        case At::SiteSurvey:
        case At::WpsDialog:
            return "survey";
        default:
            return "wps-pbc";
        }
    }

    // The survey list on show: the page's, or the open dialog's.
    TSurveyList* Listed = nullptr;
    std::vector<std::string> ListedNames;
    void TakeList(TSurveyList* list) {
        Listed = list;
        ListedNames.clear();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            ListedNames.push_back(TSurveyList::EntryOf(list->Row(i))->SSID);
    }
};

// The spoiled answers failed the engine's checks and the second copies were taken for answers to nothing.
void SpoiledDroppedCopiesIgnored(PageFaults& t) {
    int failed = 0;
    for (const std::string& line : t.S->Log.Lines)
        if (line.rfind("TFormUDP::ProcRecvData() FAIL", 0) == 0) ++failed;
    EXPECT_GE(failed, 1);
    EXPECT_TRUE(t.S->Log.Has("  ignore data"));
}

// Rows of the pages that wait in the progress window, made from what sets them apart.
struct Waiting {
    At Page;
    const char* Request;           // the page's request kind
    long Wait;                     // its wait
    bool Logout;                   // a lost request is followed by a logout before the new login
    long PauseBefore;              // the pause after an accepted request, before the configuration read
    long PauseAfter;               // the pause after the configuration answer
    PageId Next;                   // where success leads
    std::vector<std::string> Then; // requests the next page sends on entry
    const char* Payload;
};

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// No answer once (recovered), twice (the message), a refused login inside the wait, the configuration read
// lost after the change was accepted, the login ended by the device before the press (a login first), and
// spoiled and doubled answers that change nothing.
std::vector<FaultRow> WaitRows(const char* name, const Waiting& w) {
    const std::string r = w.Request;
    const QString lost = QString("--fault.%1=drop").arg(w.Request);
    const std::vector<std::string> retry =
        w.Logout ? std::vector<std::string>{r, "logout", "login"} : std::vector<std::string>{r, "login"};
    const long read = w.PauseBefore + 15000 + w.PauseAfter;
    const PageId stays = w.Page == At::Confirm ? PageId::WlProfile : PageId::WPSMethod;
    const PageId here = w.Page == At::SetupMethod  ? PageId::SetupMethod
                        : w.Page == At::IPConfig   ? PageId::DevIPCfg
                        : w.Page == At::DeviceMode ? PageId::WlModeSel
                                                   : stays;
    auto named = [name](const char* what) { return std::string(name) + what; };
    return {
        {named("NoAnswerOnce"),
         w.Page,
         {lost + ",times:1"},
         false,
         nullptr,
         w.Next,
         Join(Join(retry, {r, "get-config"}), w.Then),
         w.Payload,
         w.Wait + w.PauseBefore + w.PauseAfter,
         w.Wait + 5000 + w.Wait + read},
        {named("NoAnswerTwice"),
         w.Page,
         {lost},
         false,
         kConnectFailed,
         here,
         Join(retry, {r}),
         w.Payload,
         2 * w.Wait,
         2 * w.Wait + 5000},
        {named("LoginRefusedInsideTheWait"),
         w.Page,
         {lost, "--fault.login=result0,after:1"},
         false,
         kConnectFailed,
         here,
         retry,
         w.Payload,
         w.Wait,
         w.Wait + 5000},
        {named("ConfigurationReadLost"),
         w.Page,
         {"--fault.get-config=drop,after:1"},
         false,
         kConnectFailed,
         here,
         {r, "get-config"},
         w.Payload,
         w.PauseBefore + 15000,
         w.Wait + w.PauseBefore + 15000},
        {named("SessionEnded"),
         w.Page,
         {},
         true,
         nullptr,
         w.Next,
         Join({"login", r, "get-config"}, w.Then),
         w.Payload,
         w.PauseBefore + w.PauseAfter,
         5000 + w.Wait + read},
        {named("SpoiledAndDoubledAnswers"),
         w.Page,
         {QString("--fault.%1=duplicate").arg(w.Request), "--fault.get-config=magic,then-valid,after:1"},
         false,
         nullptr,
         w.Next,
         Join({r, "get-config"}, w.Then),
         w.Payload,
         w.PauseBefore + w.PauseAfter,
         w.Wait + read,
         SpoiledDroppedCopiesIgnored},
    };
}

// The WPS page's run: the request, the device's status events a second apart, then by the statuses.
std::vector<FaultRow> WpsRows(const char* name, At page, bool ap) {
    auto named = [name](const char* what) { return std::string(name) + what; };
    const std::vector<std::string> read =
        ap ? std::vector<std::string>{"get-config"} : std::vector<std::string>{};
    // "Configured" ends a bridge's run at once; an access point pauses 10 s and reads its configuration.
    const long configured = 2000 + (ap ? 10000 : 0);
    const long configuredAllowed = configured + (ap ? 15000 : 0);
    return {
        {named("RequestTimesOutOnce"),
         page,
         {"--fault.wps-pbc=drop,times:1"},
         false,
         nullptr,
         PageId::Success,
         Join({"wps-pbc", "logout", "login", "wps-pbc"}, read),
         " 6B 00",
         10000 + configured,
         10000 + 5000 + 10000 + configuredAllowed},
        {named("RequestTimesOutTwice"),
         page,
         {"--fault.wps-pbc=drop"},
         false,
         kConnectFailed,
         PageId::WPSMethod,
         {"wps-pbc", "logout", "login", "wps-pbc"},
         " 6B 00",
         20000,
         25000},
        {named("LoginRefusedInsideTheWait"),
         page,
         {"--fault.wps-pbc=drop", "--fault.login=result0,after:1"},
         false,
         kConnectFailed,
         PageId::WPSMethod,
         {"wps-pbc", "logout", "login"},
         " 6B 00",
         10000,
         15000},
        {named("ConfigurationReadLostAfterIdle"),
         page,
         {"--wps-status=3,1", "--fault.get-config=drop,after:1"},
         false,
         kConnectFailed,
         PageId::WPSMethod,
         {"wps-pbc", "get-config"},
         " 6B 00",
         2000 + 25000 + 15000,
         10000 + 2000 + 25000 + 15000},
        {named("SessionEnded"),
         page,
         {},
         true,
         nullptr,
         PageId::Success,
         Join({"login", "wps-pbc"}, read),
         " 6B 00",
         configured,
         5000 + 10000 + configuredAllowed},
        {named("SpoiledAndDoubledAnswers"),
         page,
         {"--fault.wps-pbc=duplicate,short,then-valid", "--fault.get-config=magic,then-valid,after:1"},
         false,
         nullptr,
         PageId::Success,
         Join({"wps-pbc"}, read),
         " 6B 00",
         configured,
         10000 + configuredAllowed,
         SpoiledDroppedCopiesIgnored},
    };
}

std::vector<FaultRow> AllRows() {
    std::vector<FaultRow> rows = {
        // The password page: one login and one configuration read, no retry of its own.
        {"Password_NoAnswer",
         At::Password,
         {"--fault.login=drop"},
         false,
         kLoginNoAnswer,
         PageId::Password,
         {"login"},
         nullptr,
         5000,
         5000},
        {"Password_LoginRefused",
         At::Password,
         {"--fault.login=result0"},
         false,
         kLoginRefused,
         PageId::Password,
         {"login"},
         nullptr,
         0,
         5000},
        {"Password_ConfigurationReadLost",
         At::Password,
         {"--fault.get-config=drop"},
         false,
         kLoginFailed,
         PageId::Password,
         {"login", "get-config"},
         nullptr,
         15000,
         20000},
        {"Password_SpoiledAndDoubledAnswers",
         At::Password,
         {"--fault.login=duplicate,version,then-valid", "--fault.get-config=total-length,then-valid"},
         false,
         nullptr,
         PageId::WlModeSel,
         {"login", "get-config", "get-mode"},
         nullptr,
         0,
         20000,
         SpoiledDroppedCopiesIgnored},

        // The confirmation page after the device ended the login while the user was on the profile pages.
        {"Confirm_SessionEndedLoginRefused",
         At::Confirm,
         {"--fault.login=result0,after:1"},
         true,
         kConnectFailed,
         PageId::WlProfile,
         {"login"},
         nullptr,
         0,
         5000},
        {"Confirm_SessionEndedNoLoginAnswer",
         At::Confirm,
         {"--fault.login=drop,after:1"},
         true,
         kConnectFailed,
         PageId::WlProfile,
         {"login"},
         nullptr,
         5000,
         5000},
        // The bridge's profile, lost twice: sent again byte for byte after a new login.
        {"ConfirmBridge_NoAnswerTwice",
         At::ConfirmBridge,
         {"--fault.station-set=drop"},
         false,
         kConnectFailed,
         PageId::WlProfile,
         {"station-set", "logout", "login", "station-set"},
         " 50 04 57 65 61 6B 59 01 01 54 01 09 60 01 00",
         120000,
         125000},

        // The site survey page: no message; a lost answer lists what the engine holds from the last survey.
        {"SiteSurvey_NoAnswer",
         At::SiteSurvey,
         {"--fault.survey=drop,after:1"},
         false,
         nullptr,
         PageId::SiteSurvey,
         {"survey"},
         "",
         10000,
         10000,
         [](PageFaults& t) {
             EXPECT_EQ(t.ListedNames, (std::vector<std::string>{"Strong", "Weak"}));
             EXPECT_TRUE(t.Form->FrameSiteSurvey1->BtnWPS->isEnabled());
             EXPECT_FALSE(t.Form->FrameSiteSurvey1->BtnNext->isEnabled()); // nothing picked yet
         }},
        {"SiteSurvey_SessionEnded",
         At::SiteSurvey,
         {},
         true,
         nullptr,
         PageId::SiteSurvey,
         {"login", "survey"},
         "",
         0,
         15000,
         [](PageFaults& t) {
             EXPECT_EQ(t.ListedNames, (std::vector<std::string>{"Strong", "Weak"}));
         }},
        {"SiteSurvey_SessionEndedLoginRefused",
         At::SiteSurvey,
         {"--fault.login=result0,after:1"},
         true,
         nullptr,
         PageId::SiteSurvey,
         {"login"},
         nullptr,
         0,
         5000,
         [](PageFaults& t) {
             EXPECT_TRUE(t.Form->FrameSiteSurvey1->BtnRefresh->isEnabled());
             EXPECT_TRUE(t.Form->FrameSiteSurvey1->BtnManual->isEnabled());
             EXPECT_TRUE(t.Form->FrameSiteSurvey1->PlSearch->isHidden());
         }},
        {"SiteSurvey_SessionEndedNoLoginAnswer",
         At::SiteSurvey,
         {"--fault.login=drop,after:1"},
         true,
         nullptr,
         PageId::SiteSurvey,
         {"login"},
         nullptr,
         5000,
         5000,
         [](PageFaults& t) {
             // Listed again from what the engine holds: WPS is on again after Refresh turned it off.
             EXPECT_EQ(t.ListedNames, (std::vector<std::string>{"Strong", "Weak"}));
             EXPECT_TRUE(t.Form->FrameSiteSurvey1->BtnWPS->isEnabled());
         }},
        {"SiteSurvey_SpoiledAndDoubledAnswers",
         At::SiteSurvey,
         {"--fault.survey=duplicate,short,then-valid"},
         false,
         nullptr,
         PageId::SiteSurvey,
         {"survey"},
         "",
         0,
         10000,
         [](PageFaults& t) {
             EXPECT_EQ(t.ListedNames, (std::vector<std::string>{"Strong", "Weak"}));
             SpoiledDroppedCopiesIgnored(t);
         }},

        // The bridge's own PIN never comes: the dots stay, PIN cannot connect, the push button still does.
        {"WpsBridge_NoDevicePinAnswer",
         At::WpsBridge,
         {"--fault.station-get=drop"},
         false,
         nullptr,
         PageId::Success,
         {"wps-pbc"},
         " 6B 00",
         2000,
         12000,
         {},
         [](PageFaults& t) {
             TFrameWPSMethod* page = t.Form->FrameWPSMethod1;
             EXPECT_EQ(page->LbDevPINCode->text(), "................");
             WizardFixture::Click(page->RBtnPIN);
             EXPECT_FALSE(page->BtnNext->isEnabled());
             WizardFixture::Click(page->RBtnPBC);
             EXPECT_TRUE(page->BtnNext->isEnabled());
         }},

        // The WPS survey dialog: no message; a lost answer lists the WPS entries the engine holds.
        {"WpsDialog_NoAnswer",
         At::WpsDialog,
         {"--fault.survey=drop,after:1"},
         false,
         nullptr,
         PageId::WPSMethod,
         {"survey"},
         "",
         7000,
         7000,
         [](PageFaults& t) { EXPECT_EQ(t.ListedNames, std::vector<std::string>{"Strong"}); }},
        {"WpsDialog_SessionEnded",
         At::WpsDialog,
         {},
         true,
         nullptr,
         PageId::WPSMethod,
         {"login", "survey"},
         "",
         0,
         12000,
         [](PageFaults& t) { EXPECT_EQ(t.ListedNames, std::vector<std::string>{"Strong"}); }},
        {"WpsDialog_SessionEndedLoginRefused",
         At::WpsDialog,
         {"--fault.login=result0,after:1"},
         true,
         nullptr,
         PageId::WPSMethod,
         {"login"},
         nullptr,
         0,
         5000,
         [](PageFaults& t) { EXPECT_TRUE(t.ListedNames.empty()); }},
        {"WpsDialog_SpoiledAndDoubledAnswers",
         At::WpsDialog,
         {"--fault.survey=duplicate,magic,then-valid"},
         false,
         nullptr,
         PageId::WPSMethod,
         {"survey"},
         "",
         0,
         7000,
         [](PageFaults& t) {
             EXPECT_EQ(t.ListedNames, std::vector<std::string>{"Strong"});
             SpoiledDroppedCopiesIgnored(t);
         }},
    };
    const Waiting waits[] = {
        {At::SetupMethod, "ip-setting", 35000, true, 3000, 0, PageId::SetWlMethod, {}, " 30 01 01"},
        {At::IPConfig,
         "ip-setting",
         32000,
         true,
         3000,
         0,
         PageId::SetWlMethod,
         {},
         " 30 01 00 31 04 C0 A8 01 1E 32 04 FF FF FF 00 33 04 C0 A8 01 01"},
        {At::DeviceMode, "set-mode", 28000, false, 0, 3000, PageId::SiteSurvey, {"survey"}, " 00 01 02"},
        {At::Confirm,
         "wl-setting",
         60000,
         true,
         3000,
         0,
         PageId::Success,
         {},
         " 50 06 53 69 6D 4E 65 74 53 01 00 54 01 09 60 01 00"},
    };
    const char* names[] = {"SetupMethod_", "IPConfig_", "DeviceMode_", "Confirm_"};
    for (std::size_t i = 0; i < std::size(waits); ++i)
        for (FaultRow& row : WaitRows(names[i], waits[i]))
            rows.push_back(std::move(row));
    for (FaultRow& row : WpsRows("WpsAp_", At::WpsAp, true))
        rows.push_back(std::move(row));
    for (FaultRow& row : WpsRows("WpsBridge_", At::WpsBridge, false))
        rows.push_back(std::move(row));
    // "Configured" in access-point mode, then the configuration read lost.
    rows.push_back({"WpsAp_ConfigurationReadLostAfterConfigured",
                    At::WpsAp,
                    {"--fault.get-config=drop,after:1"},
                    false,
                    kConnectFailed,
                    PageId::WPSMethod,
                    {"wps-pbc", "get-config"},
                    " 6B 00",
                    2000 + 10000 + 15000,
                    10000 + 2000 + 10000 + 15000});
    return rows;
}

TEST_P(PageFaults, EndAsThePageSaysAndLeaveTheWindowUsable) {
    const FaultRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(Reach(row));
    if (row.SessionEnds) {
        // The user lingers until the device has ended the login.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Engine->LoggedIn(); }, 10000));
    }
    if (row.Before) row.Before(*this);
    QTest::qWait(50); // the device's log of what came before the press has arrived
    const std::size_t mark = SimLog().size();
    long endedAt = -1;
    Prompt->OnShow = [&](const CScriptedPrompt::Record&) {
        if (endedAt < 0) endedAt = static_cast<long>(TickClock::GetTickCount());
    };
    const long pressedAt = static_cast<long>(TickClock::GetTickCount());
    // Every request of the row has reached the device: a page that is idle now has handled its last answer
    // (Refresh stays on while a login runs, so an idle look alone could come between the login and the
    // survey).
    auto Sent = [&] { return KindsSince(mark).size() >= row.Received.size(); };
    switch (row.Page) {
    case At::Password:
        Click(Form->FramePassword1->BtnLogin);
        break;
    case At::SiteSurvey: {
        TFrameSiteSurvey* page = Form->FrameSiteSurvey1;
        Click(page->BtnRefresh);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return Sent() && page->BtnRefresh->isEnabled() && Engine->PendingCode() == 0; }, 10000));
        endedAt = static_cast<long>(TickClock::GetTickCount());
        WizardFixture::Settle(); // a time-out's message, posted as the engine went idle
        TakeList(page->SurveyList);
        break;
    }
    case At::WpsDialog: {
        TFrameWPSMethod* page = Form->FrameWPSMethod1;
        Click(page->RBtnPIN);
        CWhen ended(
            [&] {
                TFormWPSSurvey* d = page->SurveyDialog();
                return d && d->isVisible() && Sent() && d->FrameWPSSiteSurvey1->BtnRefresh->isEnabled() &&
                       Engine->PendingCode() == 0;
            },
            [&] {
                endedAt = static_cast<long>(TickClock::GetTickCount());
                TFormWPSSurvey* d = page->SurveyDialog();
                TakeList(d->FrameWPSSiteSurvey1->SurveyList);
                EXPECT_TRUE(d->FrameWPSSiteSurvey1->PlSearch->isHidden());
                WizardFixture::Click(d->BtnCancel);
            });
        page->BtnSelectClick(); // the row stays hidden; its handler runs as the button's would
        WizardFixture::Settle();
        EXPECT_TRUE(ended.Done());
        EXPECT_EQ(page->SurveyDialog(), nullptr);
        Click(page->RBtnPBC);
        break;
    }
    default:
        Click(Next()); // the whole wait runs inside the click
        break;
    }
    if (endedAt < 0) endedAt = static_cast<long>(TickClock::GetTickCount());
    const long took = endedAt - pressedAt;

    // Whatever still runs after the failure has its time; nothing more may come of it.
    QTest::qWait(300);
    std::vector<std::string> shown = S->Messages();
    if (row.Message) {
        EXPECT_EQ(shown, std::vector<std::string>{row.Message});
    } else {
        EXPECT_TRUE(shown.empty()) << shown.front();
    }
    EXPECT_GE(took, row.MustWait * 9 / 10) << "product ms from the press to the end";
    EXPECT_LE(took, row.Allowed + kSlack) << "product ms from the press to the end";
    RecordProperty("product_ms", static_cast<int>(took));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    if (row.Message) {
        // The user may try again at once.
        auto* page = qobject_cast<TFrameNavPage*>(ShownPage());
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->BtnNext->isEnabled());
    }
    EXPECT_TRUE(Form->isVisible());
    EXPECT_EQ(S->Current(), row.EndsOn);
    if (row.EndsOn == PageId::WlProfile) {
        EXPECT_EQ(ShownInner(), InnerId::Confirm);
    }

    // What the device received, in order; the page's request byte for byte, every copy alike.
    EXPECT_TRUE(QTest::qWaitFor([&] { return KindsSince(mark).size() >= row.Received.size(); }, 3000));
    EXPECT_EQ(KindsSince(mark), row.Received);
    if (row.Payload) {
        for (const std::string& payload : PayloadsSince(mark, RequestOf(row.Page)))
            EXPECT_EQ(payload, row.Payload);
    }
    if (row.Check) row.Check(*this);

    // Back still works from the page the user was left on.
    if (row.EndsOn != PageId::Success) {
        TFrameBase* before = ShownPage();
        Click(Button("BtnBack"));
        EXPECT_NE(ShownPage(), before);
        QTest::qWait(100);
        EXPECT_EQ(S->Messages(), shown) << "no further box after Back";
    }
}

INSTANTIATE_TEST_SUITE_P(Wizard, PageFaults, ::testing::ValuesIn(AllRows()),
                         [](const auto& info) { return info.param.Name; });

} // namespace
