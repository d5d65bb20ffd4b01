// TFrameDevList: the device list page - searches the local networks for devices and lets the user pick one.
#pragma once

#include "wizard/base/framenavpage.h"

class QGroupBox;
class QLabel;
class QTreeWidgetItem;
class TSortListView;
class TTimer;
struct tag_DEVICE_INFO;

class TFrameDevList : public TFrameNavPage {
    Q_OBJECT
public:
    explicit TFrameDevList(QWidget* parent = nullptr);

    void InitFrame() override;
    void DoneFrame() override;
    // The search starts once the page is shown, so a message about the adapters stands over this page.
    void AfterEnter(TFrameBase* from, int direction, LPARAM param) override;

    // The device a row stands for (the row's own copy), or null for a row of no device.
    static const tag_DEVICE_INFO* DeviceOf(const QTreeWidgetItem* item);

    QGroupBox* GBoxDevList;
    QLabel* LbDevListInfo;
    TSortListView* LvDevList;
    TTrifaceBtn* BtnRefresh;
    QLabel* PlSearch;
    // Over the empty list after a search that no device answered: the likely causes.
    QLabel* LbNoDevice;
    // Below the list: the interfaces left out of the search because another program holds the client port
    // there, and who holds it.
    QLabel* LbPortInUse;
    // The forward button, "Configure".
    TTrifaceBtn* BtnCfg;
    // The backstop of a search: the list fills when the engine's discovery wait ends, at the latest when
    // this fires.
    TTimer* TimerSearch;

protected:
    // Going forward the list starts empty (the search follows once the page is shown); coming back it keeps
    // the list and its selection.
    void EnterForward() override;
    void BtnNextClick() override;
    // The end of the engine's discovery wait (or of any wait) ends a running search at once.
    void IdleMessage(TMessage& msg) override;

private:
    void BtnRefreshClick();
    void TimerSearchTimer();
    void LvDevListSelectItem();
    void ClearList();
    void ShowNoDevice(bool show);
    void FillList(const std::vector<tag_DEVICE_INFO>& devices);
};
