// TFrameWPSSiteSurvey: the site survey list of the WPS survey dialog - only the access points that offer
// WPS. A page-base frame that no wizard moves; its owner passes it the engine's messages.
#pragma once

#include "app/nametext.h"
#include "wizard/base/framebase.h"

#include <memory>

class CSiteSurvey;
class QGroupBox;
class QLabel;
class TSurveyList;
class TTrifaceBtn;

class TFrameWPSSiteSurvey : public TFrameBase {
    Q_OBJECT
public:
    explicit TFrameWPSSiteSurvey(QWidget* parent = nullptr);
    ~TFrameWPSSiteSurvey() override;

    // The skin's faces on Refresh, then the texts.
    void InitFrame() override;
    void WndProc(TMessage& msg) override;

    // Starts a survey, logged as the button's click.
    void BtnRefreshClick();
    // The network name of the selected row, as read and as shown; empty when none is selected.
    TShownName SelectedSSID() const;

    QGroupBox* GroupBox1;
    TSurveyList* SurveyList;
    QLabel* PlSearch;
    TTrifaceBtn* BtnRefresh;

private:
    std::unique_ptr<CSiteSurvey> m_survey;
};
