// The site survey page against a simulated bridge on loopback, driven by clicks: the device's access points
// listed strongest first, the three ways on, the login first, lost answers, and the demonstration mode.
#include "bridgefixture.h"
#include "controls/trifacebtn.h"
#include "wizard/base/surveylist.h"
#include "wizard/pages/framesitesurvey.h"

#include <QGroupBox>
#include <QLabel>

namespace {

// Three access points: a WPA-PSK TKIP one, a WPA2-PSK AES one offering WPS, and an open head row.
const QStringList kBridge = {
    "--mode=bridge", "--survey=none", "--survey-ap=Mid,00:11:22:33:44:01,40,11,2,2,0,0",
    "--survey-ap=Strong,00:11:22:33:44:02,90,6,3,3,1,1", "--survey-ap=Weak,00:11:22:33:44:03,10,1,0,0,0,0,1"};

// Reads each row's SSID through the entry attached to it, in the order shown, so comparing against
// a list checks the sort too.
std::vector<std::string> Listed(const TSurveyList* list) {
    std::vector<std::string> names;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        names.push_back(TSurveyList::EntryOf(list->Row(i))->SSID);
    return names;
}

// Clicks the row's centre in the viewport, so the selection goes through the mouse handling the
// page reacts to rather than being set directly.
void ClickRow(TSurveyList* list, int row) {
    const QRect r = list->visualItemRect(list->Row(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
}

// Fixture whose simulated bridge gets kBridge unless a test passes other arguments; the device
// mode is set to bridge before any page is entered.
struct SurveyPage : BridgeFixture {
    explicit SurveyPage(const QStringList& args = kBridge) : BridgeFixture(args) {
        g_Var.DeviceMode = DEVICE_WBRIDGE;
        Page = Form().FrameSiteSurvey1;
    }
    // Enters the page going forward and waits for its survey to end.
    void EnterAndSurvey() {
        Survey([&] { Enter(Page); });
    }
    void RefreshAndSurvey() {
        Survey([&] { Click(Page->BtnRefresh); });
    }
    // Counts the survey requests already logged before `start`, then waits for a new one along
    // with the panel hidden and Refresh enabled. Without the count, a page already idle from an
    // earlier survey would satisfy the wait at once.
    template <class F> void Survey(F start) {
        const int sent = Log.Count("TFormUDP::SendSiteSurvey()");
        start();
        EXPECT_TRUE(WaitFor([&] {
            return Log.Count("TFormUDP::SendSiteSurvey()") > sent && !Page->PlSearch->isVisible() &&
                   Page->BtnRefresh->isEnabled();
        }));
    }
    PageId Current() const { return Form().IdOf(Form().CurFrame()); }
    TFrameSiteSurvey* Page;
};

using Names = std::vector<std::string>;

TEST(SiteSurveyPage, ListsStrongestFirstAndConnectTakesThePickIntoTheProfile) {
    SurveyPage f;
    ASSERT_TRUE(f.LoggedIn);
    // Enter rather than EnterAndSurvey, so the surveying state can be seen before it ends.
    f.Enter(f.Page);
    // Surveying: the panel over the list, Refresh, Connect and WPS off.
    EXPECT_TRUE(f.Page->PlSearch->isVisible());
    EXPECT_FALSE(f.Page->BtnRefresh->isEnabled());
    EXPECT_FALSE(f.Page->BtnNext->isEnabled());
    EXPECT_FALSE(f.Page->BtnWPS->isEnabled());
    ASSERT_TRUE(BridgeFixture::WaitFor([&] { return !f.Page->PlSearch->isVisible(); }));
    // Sorted by signal, as given in kBridge: Strong 90, Mid 40, Weak 10. This is not the order the
    // simulator was given them in, which has Mid first.
    EXPECT_EQ(Listed(f.Page->SurveyList), (Names{"Strong", "Mid", "Weak"}));
    EXPECT_EQ(f.Page->SurveyList->Row(0)->text(SURVEY_COL_CIPHER), "AES");
    EXPECT_EQ(f.Page->SurveyList->Row(0)->text(SURVEY_COL_AUTH), "WPA2-PSK");
    EXPECT_EQ(f.Page->SurveyList->Row(2)->text(SURVEY_COL_BSSID), "00:11:22:33:44:03");
    // Weak's extra ninth field in kBridge sets the head flag on its entry.
    EXPECT_EQ(TSurveyList::EntryOf(f.Page->SurveyList->Row(2))->HeadFlag, 1);
    EXPECT_TRUE(f.Page->BtnRefresh->isEnabled());
    EXPECT_TRUE(f.Page->BtnWPS->isEnabled());
    EXPECT_FALSE(f.Page->BtnNext->isEnabled());

    // Connect with nothing picked stays.
    f.Page->BtnNext->setEnabled(true);
    BridgeFixture::Click(f.Page->BtnNext);
    EXPECT_EQ(f.Current(), PageId::SiteSurvey);

    ClickRow(f.Page->SurveyList, 0);
    EXPECT_TRUE(f.Page->BtnNext->isEnabled());
    BridgeFixture::Click(f.Page->BtnNext);
    EXPECT_EQ(f.Current(), PageId::WlProfile);
    // WlMethod 1 marks Connect; the next test shows that Manual sets 2 and WPS sets 0.
    EXPECT_EQ(g_Var.WlMethod, 1);
    EXPECT_EQ(g_Var.SurveyAP.SSID, "Strong");
    EXPECT_EQ(g_Var.SurveyAP.Cipher, 3);
    EXPECT_EQ(g_Var.SurveyAP.AuthType, 3);
    EXPECT_EQ(g_Var.SurveyAP.Signal, 90);
    EXPECT_EQ(g_Var.SurveyAP.Channel, 6);
    EXPECT_EQ(g_Var.SurveyAP.WpsFlag, 1);
    // The last octet of 00:11:22:33:44:02, Strong's BSSID.
    EXPECT_EQ(g_Var.SurveyAP.BSSID[5], 0x02);

    // Back from the profile: the pick is forgotten and the device scans again.
    ASSERT_TRUE(f.Form().SwitchFrame(f.Page, DIR_BACKWARD, 0));
    EXPECT_TRUE(g_Var.SurveyAP.SSID.empty());
    EXPECT_EQ(g_Var.SurveyAP.Signal, 0);
    EXPECT_EQ(f.Log.Count("TFormUDP::SendSiteSurvey()"), 2);
    EXPECT_TRUE(BridgeFixture::WaitFor([&] { return f.Page->SurveyList->topLevelItemCount() == 3; }));
}

TEST(SiteSurveyPage, ManualGoesToTheSetUpMethodAndWpsGoesOnWithoutAPick) {
    SurveyPage f;
    f.EnterAndSurvey();
    BridgeFixture::Click(f.Page->BtnManual);
    EXPECT_EQ(f.Current(), PageId::SetupMethod);
    EXPECT_EQ(g_Var.WlMethod, 2);

    f.EnterAndSurvey();
    BridgeFixture::Click(f.Page->BtnWPS);
    EXPECT_EQ(f.Current(), PageId::WPSMethod);
    EXPECT_EQ(g_Var.WlMethod, 0);
    EXPECT_TRUE(g_Var.SurveyAP.SSID.empty());

    // WPS with a pick takes it along.
    f.EnterAndSurvey();
    // After sorting, row 1 is Mid, with signal 40.
    ClickRow(f.Page->SurveyList, 1);
    BridgeFixture::Click(f.Page->BtnWPS);
    EXPECT_EQ(f.Current(), PageId::WPSMethod);
    EXPECT_EQ(g_Var.SurveyAP.SSID, "Mid");
}

TEST(SiteSurveyPage, LogsInFirstAndListsWhatTheEngineHoldsWhenAnAnswerIsLost) {
    SurveyPage f;
    f.EnterAndSurvey();
    ASSERT_EQ(f.Page->SurveyList->topLevelItemCount(), 3);

    // Logged out: the page logs in, then surveys.
    f.Engine->SendLogout(0);
    ASSERT_FALSE(f.Engine->LoggedIn());
    f.Log.Clear();
    f.RefreshAndSurvey();
    // The login request must be logged before the survey request.
    EXPECT_TRUE(f.Log.HasAfter("TFormUDP::SendLogin()", "TFormUDP::SendSiteSurvey()"));
    EXPECT_EQ(f.Page->SurveyList->topLevelItemCount(), 3);

    // A login that gets no answer (the device cannot read it): after its time-out the list shows the entries
    // of the last survey answer, once each.
    f.Engine->SendLogout(0);
    g_Var.Password = "not the password";
    f.Log.Clear();
    BridgeFixture::Click(f.Page->BtnRefresh);
    // While the login is pending no survey has started, so the search panel stays hidden and
    // Refresh is not disabled.
    EXPECT_FALSE(f.Page->PlSearch->isVisible()); // no survey yet: Refresh stays on while logging in
    EXPECT_TRUE(f.Page->BtnRefresh->isEnabled());
    EXPECT_FALSE(f.Page->BtnWPS->isEnabled());
    ASSERT_TRUE(BridgeFixture::WaitFor([&] { return f.Page->BtnWPS->isEnabled(); }));
    EXPECT_TRUE(f.Log.Has("TFormUDP::TimerWaitTimer() 2"));
    // Three rows, not six: after the time-out the entries of the last answer are listed again
    // without duplicates.
    EXPECT_EQ(f.Page->SurveyList->topLevelItemCount(), 3);
    EXPECT_EQ(f.Log.Count("TFormUDP::SendSiteSurvey()"), 0);
    EXPECT_TRUE(f.Page->BtnWPS->isEnabled());
    EXPECT_TRUE(f.Page->BtnRefresh->isEnabled());
}

// With the simulator refusing a wrong key, the wait ends on a logged zero result or on the engine
// no longer pending, and Settle lets the page handle that. The page never surveyed, so the list is
// empty and WPS stays off.
TEST(SiteSurveyPage, ARefusedLoginEndsTheTryWithRefreshStillOn) {
    SurveyPage f(kBridge + QStringList{"--wrong-key=refuse"});
    f.Engine->SendLogout(0);
    g_Var.Password = "not the password";
    f.Enter(f.Page);
    ASSERT_TRUE(
        BridgeFixture::WaitFor([&] { return f.Log.Has("  Result=0") || f.Engine->PendingCode() == 0; }));
    WizardFixture::Settle();
    EXPECT_EQ(f.Log.Count("TFormUDP::SendSiteSurvey()"), 0);
    EXPECT_FALSE(f.Page->PlSearch->isVisible());
    EXPECT_TRUE(f.Page->BtnRefresh->isEnabled());
    EXPECT_FALSE(f.Page->BtnWPS->isEnabled());
    EXPECT_EQ(f.Page->SurveyList->topLevelItemCount(), 0);
}

TEST(SiteSurveyPage, ALostSurveyAnswerListsNothingNewAndRefreshTriesAgain) {
    // times:1 drops only the first survey answer, so the Refresh at the end gets the full list.
    SurveyPage f(kBridge + QStringList{"--fault.survey=drop,times:1"});
    f.Enter(f.Page);
    ASSERT_TRUE(BridgeFixture::WaitFor([&] { return !f.Page->PlSearch->isVisible(); }));
    EXPECT_TRUE(f.Log.Has("TFormUDP::TimerWaitTimer() 9"));
    // The dropped answer leaves the list empty, yet WPS is on, since it goes on without a pick.
    EXPECT_EQ(f.Page->SurveyList->topLevelItemCount(), 0);
    EXPECT_TRUE(f.Page->BtnWPS->isEnabled());
    EXPECT_FALSE(f.Page->BtnNext->isEnabled());
    BridgeFixture::Click(f.Page->BtnRefresh);
    ASSERT_TRUE(BridgeFixture::WaitFor([&] { return f.Page->SurveyList->topLevelItemCount() == 3; }));
}

// Runs without a device: NonWorking=1 leaves FormUDP unset. The ini's [TFrameSiteSurvey] section
// renames columns 1 and 6 and the group box, while column 3 keeps its own header.
TEST(SiteSurveyPage, DemonstrationModeConnectsToTheTestEntryAndTheIniNamesTheColumns) {
    WizardFixture w(
        "[Product]\nLicense=License.txt\n[Setting]\nNonWorking=1\n"
        "[TFrameSiteSurvey]\nSurveyList_Col1=Netz\nSurveyList_Col6=Adresse\nGroupBox1=Umgebung\n");
    ASSERT_EQ(FormUDP, nullptr);
    w.Form->show();
    g_Var.DeviceMode = DEVICE_WBRIDGE;
    TFrameSiteSurvey* page = w.Form->FrameSiteSurvey1;
    EXPECT_EQ(page->SurveyList->headerItem()->text(1), "Netz");
    EXPECT_EQ(page->SurveyList->headerItem()->text(6), "Adresse");
    EXPECT_EQ(page->SurveyList->headerItem()->text(3), "Signal");
    // The title shows the ini's text padded with one space on each side.
    EXPECT_EQ(page->GroupBox1->title(), " Umgebung ");
    ASSERT_TRUE(w.Form->SwitchFrame(page, DIR_FORWARD, 0));
    // Connect and WPS are on at entry without any survey, and Connect lands on the profile with
    // the fixed test entry, whose AuthType is 0.
    EXPECT_TRUE(page->BtnNext->isEnabled());
    EXPECT_TRUE(page->BtnWPS->isEnabled());
    BridgeFixture::Click(page->BtnNext);
    EXPECT_EQ(w.Form->IdOf(w.Form->CurFrame()), PageId::WlProfile);
    EXPECT_EQ(g_Var.WlMethod, 1);
    EXPECT_EQ(g_Var.SurveyAP.SSID, "NonWorkingTestMode");
    EXPECT_EQ(g_Var.SurveyAP.AuthType, 0);
}

} // namespace
