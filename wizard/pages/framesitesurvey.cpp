/*
 * Runs the bridge-mode site survey page. A CSiteSurvey built with this page's layout owns the
 * group box, list, search label and refresh button, and the constructor copies them into the
 * page's fields; the page adds its own Manual and WPS buttons. Every showing clears the stored
 * access point and the list, then starts a new scan. Idle messages go to the survey object, whose
 * OnDone callback enables WPS. Each way on sets g_Var.WlMethod (1 Connect, 0 WPS, 2 Manual), and
 * Connect and WPS also store the chosen entry in g_Var.SurveyAP before the base navigation runs.
 */
#include "wizard/pages/framesitesurvey.h"

#include "app/globalvar.h"
#include "controls/trifacebtn.h"
#include "wizard/base/sitesurvey.h"
#include "wizard/base/surveylist.h"

namespace {
// The last point is worked out from the list rectangle: x = 25 + 7 + 536 - 85 = 483 and y = 8 + 20
// + 210 + 10 = 248, which is ten pixels below the list's bottom edge at 20 + 210.
const CSiteSurvey::TLayout kLayout{"Site Survey", ContentBox(kDeviceBoxHeight), QRect(7, 20, 536, 210),
                                   QPoint(25 + 7 + 536 - 85, 8 + 20 + 210 + 10)};
} // namespace

TFrameSiteSurvey::TFrameSiteSurvey(QWidget* parent)
    : TFrameNavPage(parent, "BtnNext", "Connect"),
      m_survey(std::make_unique<CSiteSurvey>(this, SURVEY_PAGE_KIND, kLayout)) {
    GroupBox1 = m_survey->GroupBox1;
    SurveyList = m_survey->SurveyList;
    PlSearch = m_survey->PlSearch;
    BtnRefresh = m_survey->BtnRefresh;
    BtnManual = AddButton("BtnManual", "Manual", 210);
    BtnWPS = AddButton("BtnWPS", "WPS", 300);
    m_survey->OnDone = [this] { SurveyDone(); };
    connect(BtnRefresh, &QPushButton::clicked, this, [this] { BtnRefreshClick(); });
    connect(BtnManual, &QPushButton::clicked, this, [this] { BtnManualClick(); });
    connect(BtnWPS, &QPushButton::clicked, this, [this] { BtnWPSClick(); });
    connect(SurveyList, &QTreeWidget::itemSelectionChanged, this, [this] { SurveyListSelectItem(); });
    // Connect and WPS stay off until a survey ends or an item is picked.
    BtnNext->setEnabled(false);
    BtnWPS->setEnabled(false);
}

TFrameSiteSurvey::~TFrameSiteSurvey() = default;

void TFrameSiteSurvey::DoneFrame() {
    m_survey->Cancel();
    SurveyList->ClearList();
    TFrameNavPage::DoneFrame();
}

void TFrameSiteSurvey::ShowAfresh() {
    g_Var.SurveyAP = tag_AP_ROFIILE{};
    SurveyList->ClearList();
    BtnRefreshClick();
}

void TFrameSiteSurvey::IdleMessage(TMessage& msg) {
    m_survey->Message(msg);
}

void TFrameSiteSurvey::BtnRefreshClick() {
    SurveyList->clearSelection();
    BtnNext->setEnabled(false);
    BtnWPS->setEnabled(false);
    m_survey->StartSurvey();
}

void TFrameSiteSurvey::SurveyDone() {
    BtnWPS->setEnabled(true);
    // In demonstration mode Connect needs no pick, because BtnNextClick then uses DemoSurveyEntry
    // instead of the list.
    if (g_Var.NonWorking) {
        BtnNext->setEnabled(true);
        BtnWPS->setEnabled(true);
    }
}

void TFrameSiteSurvey::SurveyListSelectItem() {
    BtnNext->setEnabled(true);
}

void TFrameSiteSurvey::BtnNextClick() {
    // WlMethod is set before the pick check, so a click with nothing picked returns but still
    // leaves WlMethod at 1.
    g_Var.WlMethod = 1;
    if (g_Var.NonWorking) {
        g_Var.SurveyAP = DemoSurveyEntry();
    } else if (const tag_AP_ROFIILE* entry = SurveyList->SelectedEntry()) {
        g_Var.SurveyAP = *entry;
    } else {
        return; // Connect needs a picked access point
    }
    TFrameNavPage::BtnNextClick();
}

void TFrameSiteSurvey::BtnWPSClick() {
    g_Var.WlMethod = 0;
    if (g_Var.NonWorking)
        g_Var.SurveyAP = DemoSurveyEntry();
    else if (const tag_AP_ROFIILE* entry = SurveyList->SelectedEntry())
        g_Var.SurveyAP = *entry;
    // Without a pick WPS still goes on, with no access point named.
    TFrameNavPage::BtnNextClick();
}

void TFrameSiteSurvey::BtnManualClick() {
    g_Var.WlMethod = 2;
    TFrameNavPage::BtnNextClick();
}
