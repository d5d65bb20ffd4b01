// CSiteSurvey: the site survey that the survey page and the WPS survey dialog share - its controls on the
// owner (group box, list, "Searching..." panel, Refresh button) and the survey run: a login first when the
// engine is not logged in, then the survey request; its answer or any time-out lists what the engine holds
// from the last survey answer. The owner states its differences: the kind of list, the Refresh handler, its
// own steps after a survey.
#pragma once

#include "platform/message.h"
#include "wizard/logic/surveyrows.h"

#include <QPoint>
#include <QRect>
#include <functional>
#include <memory>

class CRequestPattern;
class QGroupBox;
class QLabel;
class QWidget;
class TSurveyList;
class TTrifaceBtn;

class CSiteSurvey {
public:
    // Where the controls lie on the owner; the list's bounds are inside the group box.
    struct TLayout {
        const char* GroupCaption;
        QRect Group;
        QRect List;
        QPoint Refresh;
    };

    CSiteSurvey(QWidget* owner, const TSurveyKind& kind, const TLayout& layout);
    ~CSiteSurvey();
    CSiteSurvey(const CSiteSurvey&) = delete;
    CSiteSurvey& operator=(const CSiteSurvey&) = delete;

    // Logs in first when needed; then Refresh off, the list emptied, "Searching..." shown, the survey sent.
    void StartSurvey();
    // The engine's survey entries (only the WPS ones for that kind) listed and sorted; Refresh back on and
    // the panel hidden; then the owner's OnDone.
    void SurveyDone();
    // The engine messages the owner receives: the survey's answers and time-outs.
    void Message(const TMessage& msg);
    // Forgets a survey still under way (the owner is going away).
    void Cancel();

    std::function<void()> OnDone;

    QGroupBox* GroupBox1;
    TSurveyList* SurveyList;
    QLabel* PlSearch;
    TTrifaceBtn* BtnRefresh;

private:
    void SendSurvey();

    TSurveyKind m_kind;
    std::unique_ptr<CRequestPattern> m_pattern;
};
