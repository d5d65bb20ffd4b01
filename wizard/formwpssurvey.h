// TFormWPSSurvey: the small modal dialog in which the user picks an access point that offers WPS. It
// receives no engine messages by itself: the page that opened it passes them on with ForwardMessage.
#pragma once

#include "app/nametext.h"
#include "platform/message.h"

#include <QDialog>

class TFrameWPSSiteSurvey;
class TTrifaceBtn;

class TFormWPSSurvey : public QDialog {
    Q_OBJECT
public:
    explicit TFormWPSSurvey(QWidget* owner = nullptr);
    ~TFormWPSSurvey() override;

    // Centred over the window that holds `control` (the main window without one), shown modally: 1 Select,
    // 2 Cancel, 0 when it could not be shown.
    int ShowCenteredOver(QWidget* control);
    // The network name of the selected row, as read and as shown; empty when none is selected.
    TShownName SelectedSSID() const;
    // Posts an engine message to the survey frame.
    void ForwardMessage(const TMessage& msg);

    // Made when the dialog is first shown (null before).
    TFrameWPSSiteSurvey* FrameWPSSiteSurvey1 = nullptr;
    TTrifaceBtn* BtnSelect = nullptr;
    TTrifaceBtn* BtnCancel = nullptr;

    void setVisible(bool visible) override;

protected:
    // Every showing reloads the frame and starts a survey.
    void showEvent(QShowEvent* event) override;
    // Closed by the window manager or Escape: as Cancel.
    void reject() override;

private:
    void MakeContents();
    void BtnSelectClick();
    void BtnCancelClick();
};

// The dialog created hidden at start-up.
extern TFormWPSSurvey* FormWPSSurvey;
