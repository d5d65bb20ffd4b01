#include "wizard/base/sitesurvey.h"

#include "controls/trifacebtn.h"
#include "link/formudp.h"
#include "link/messages_udp.h"
#include "link/pagerequests.h"
#include "link/requestpattern.h"
#include "wizard/base/framenavpage.h"
#include "wizard/base/surveylist.h"
#include "wizard/base/whitegroupbox.h"

#include <QGroupBox>
#include <QLabel>
#include <QPalette>

CSiteSurvey::CSiteSurvey(QWidget* owner, const TSurveyKind& kind, const TLayout& layout) : m_kind(kind) {
    GroupBox1 = MakeWhiteGroupBox(owner, "GroupBox1", layout.GroupCaption, layout.Group);
    SurveyList = new TSurveyList(GroupBox1, kind);
    SurveyList->setGeometry(layout.List);

    // A plain white panel over the list while the device scans.
    PlSearch = new QLabel(QStringLiteral("Searching..."), GroupBox1);
    PlSearch->setObjectName(QStringLiteral("PlSearch"));
    PlSearch->setGeometry(layout.List);
    PlSearch->setAlignment(Qt::AlignCenter);
    PlSearch->setAutoFillBackground(true);
    QPalette white = PlSearch->palette();
    white.setColor(QPalette::Window, Qt::white);
    PlSearch->setPalette(white);
    PlSearch->hide();

    BtnRefresh = MakePageButton(owner, "BtnRefresh", "Refresh", layout.Refresh.x(), layout.Refresh.y());
}

CSiteSurvey::~CSiteSurvey() = default;

void CSiteSurvey::StartSurvey() {
    // Without an engine there is nothing to ask; the list shows nothing.
    if (!FormUDP) {
        SurveyDone();
        return;
    }
    TFormUDP& engine = *FormUDP;
    m_pattern = std::make_unique<CRequestPattern>(
        engine, [this] { SendSurvey(); }, SurveyRequest(m_kind.Wait).Options);
    m_pattern->Start([this](const TPatternEnd& end) {
        // A refused login ends here: Refresh stays on for another try.
        if (end.Result == 1) SurveyDone();
    });
}

void CSiteSurvey::SendSurvey() {
    BtnRefresh->setEnabled(false);
    SurveyList->ClearList();
    PlSearch->show();
    PlSearch->raise();
    SurveyRequest(m_kind.Wait).Send(*FormUDP);
}

void CSiteSurvey::SurveyDone() {
    std::vector<tag_AP_ROFIILE> entries;
    if (FormUDP) {
        if (m_kind.WpsOnly)
            FormUDP->GetWPSSurveyList(entries);
        else
            FormUDP->GetSurveyList(entries);
    }
    SurveyList->ClearList();
    SurveyList->FillList(entries);
    BtnRefresh->setEnabled(true);
    PlSearch->hide();
    if (OnDone) OnDone();
}

void CSiteSurvey::Message(const TMessage& msg) {
    if (msg.Msg == UM_UDP_TIMEOUT) {
        // A lost login or survey answer: list what the engine holds from the last survey it received.
        if (m_pattern) m_pattern->Cancel();
        SurveyDone();
    } else if (msg.Msg == UM_UDP_RESULT && m_pattern) {
        TMessage copy = msg;
        m_pattern->Handle(copy);
    }
}

void CSiteSurvey::Cancel() {
    if (m_pattern) m_pattern->Cancel();
}
