// TFrameSiteSurvey: the site survey page of bridge mode - the device scans on every showing, the user picks
// the access point to join and goes on by Connect (the profile for it), WPS or Manual.
#pragma once

#include "wizard/base/framenavpage.h"

#include <memory>

class CSiteSurvey;
class QGroupBox;
class QLabel;
class TSurveyList;

class TFrameSiteSurvey : public TFrameNavPage {
    Q_OBJECT
public:
    explicit TFrameSiteSurvey(QWidget* parent = nullptr);
    ~TFrameSiteSurvey() override;

    void DoneFrame() override;

    QGroupBox* GroupBox1;
    TSurveyList* SurveyList;
    QLabel* PlSearch;
    TTrifaceBtn* BtnRefresh;
    TTrifaceBtn* BtnManual;
    TTrifaceBtn* BtnWPS;

protected:
    // Either direction: the earlier pick is forgotten and a new survey starts.
    void ShowAfresh() override;
    // Connect.
    void BtnNextClick() override;
    void IdleMessage(TMessage& msg) override;

private:
    void BtnRefreshClick();
    void BtnWPSClick();
    void BtnManualClick();
    void SurveyListSelectItem();
    // After a survey: WPS on; in demonstration mode Connect too.
    void SurveyDone();

    std::unique_ptr<CSiteSurvey> m_survey;
};
