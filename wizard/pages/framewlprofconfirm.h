// TFrameWlProfConfirm: the last page of the profile sub-wizard - the summary of what will be sent, saved or
// printed on request; Next sends the profile (a wireless setting to an access point, a station setting to a
// bridge) and reads the configuration back.
#pragma once

#include "wizard/base/framenavpage.h"
#include "wizard/logic/profilesummary.h"

#include <array>

class QGroupBox;
class TEllipsisLabel;

class TFrameWlProfConfirm : public TFrameNavPage {
    Q_OBJECT
public:
    explicit TFrameWlProfConfirm(QWidget* parent = nullptr);

    // Empties the three optional rows.
    void ClearInfoLabels();
    // Whether the network rows are part of this summary.
    bool NetworkBlockShown() const { return m_networkShown; }
    // The summary as shown: the captions of the page's labels.
    TSummary Summary() const;

    QGroupBox* GBoxConfirm;
    QLabel* LbNetworkInfo;
    QLabel* LbIP;
    QLabel* LblIP;
    QLabel* LbMask;
    QLabel* LblMask;
    QLabel* LbGateway;
    QLabel* LblGateway;
    QLabel* LbWirelessInfo;
    QLabel* LbSSID;
    TEllipsisLabel* LblSSID;
    QLabel* LbWirelessMode;
    QLabel* LblWirelessMode;
    QLabel* LbSecurity;
    QLabel* LblSecurity;
    QLabel* LbInfo1;
    QLabel* LblInfo1;
    QLabel* LbInfo2;
    QLabel* LblInfo2;
    QLabel* LbInfo3;
    QLabel* LblInfo3;
    QLabel* LbComfirmMsg;
    TTrifaceBtn* BtnSave;
    TTrifaceBtn* BtnPrint;

protected:
    // Going forward: the summary is filled afresh.
    void EnterForward() override;
    void BtnNextClick() override;
    void BtnSaveClick();
    void BtnPrintClick();

private:
    void FillSummary();
    void PlaceRows();
    // Row captions of this page's own ini section.
    std::string PageText(const char* key, const char* def) const;

    // The rows of the wireless block below its heading, top to bottom.
    std::array<QLabel*, 6> m_rowLabels{};
    std::array<QLabel*, 6> m_rowValues{};
    bool m_networkShown = true;
};
