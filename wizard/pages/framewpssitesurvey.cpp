/*
 * Wraps a CSiteSurvey of the WPS kind as a frame sized to fill the survey dialog, exposing its
 * group box, list, search panel and refresh button as fields. Refresh starts a survey. UDP result
 * and timeout messages reach the survey before default handling. The destructor cancels any survey
 * still under way. SelectedSSID turns the selected list entry's name into a shown name through the
 * configured code page.
 */
#include "wizard/pages/framewpssitesurvey.h"

#include "app/debug.h"
#include "app/globalvar.h"
#include "controls/trifacebtn.h"
#include "link/messages_udp.h"
#include "wizard/base/framenavpage.h"
#include "wizard/base/sitesurvey.h"
#include "wizard/base/surveylist.h"

namespace {
// The frame fills the dialog's 553 x 250 client area; Refresh sits on the dialog's button row.
const CSiteSurvey::TLayout kLayout{"WPS AP List", QRect(8, 4, 537, 202), QRect(5, 18, 527, 176),
                                   QPoint(13, 218)};
} // namespace

TFrameWPSSiteSurvey::TFrameWPSSiteSurvey(QWidget* parent)
    : TFrameBase(parent), m_survey(std::make_unique<CSiteSurvey>(this, SURVEY_WPS_KIND, kLayout)) {
    resize(553, 250);
    GroupBox1 = m_survey->GroupBox1;
    SurveyList = m_survey->SurveyList;
    PlSearch = m_survey->PlSearch;
    BtnRefresh = m_survey->BtnRefresh;
    connect(BtnRefresh, &QPushButton::clicked, this, [this] { BtnRefreshClick(); });
}

TFrameWPSSiteSurvey::~TFrameWPSSiteSurvey() {
    m_survey->Cancel();
}

void TFrameWPSSiteSurvey::InitFrame() {
    ApplyPageSkin(this);
    TFrameBase::InitFrame();
}

void TFrameWPSSiteSurvey::WndProc(TMessage& msg) {
    if (msg.Msg == UM_UDP_RESULT || msg.Msg == UM_UDP_TIMEOUT) m_survey->Message(msg);
    DefaultHandler(msg);
}

void TFrameWPSSiteSurvey::BtnRefreshClick() {
    Log("TFrameWPSSiteSurvey::BtnRefreshClick(TObject *Sender)");
    m_survey->StartSurvey();
}

TShownName TFrameWPSSiteSurvey::SelectedSSID() const {
    const tag_AP_ROFIILE* entry = SurveyList->SelectedEntry();
    // With no entry selected an empty TShownName is returned.
    return entry ? ShowName(entry->SSID, g_Var.NameCodePage) : TShownName();
}
