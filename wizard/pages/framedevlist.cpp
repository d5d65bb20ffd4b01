/*
 * Searches the local networks for devices and lets the user pick the one to configure. Going
 * forward, AfterEnter starts a search through BtnRefreshClick, which empties the list, asks
 * FormUDP to send a discovery, covers the list with the "Searching..." panel and starts
 * TimerSearch. The search ends in TimerSearchTimer, reached either when the timer fires or when
 * IdleMessage sees UM_UDP_TIMEOUT while the timer still runs; it fills the list from the engine's
 * results. Each row carries its own copy of a device, which DeviceOf recovers and BtnNextClick
 * hands to ChooseDevice before the page moves on.
 */
#include "wizard/pages/framedevlist.h"

#include "app/globalvar.h"
#include "app/messages.h"
#include "app/utils.h"
#include "controls/sortlistview.h"
#include "controls/trifacebtn.h"
#include "link/chosendevice.h"
#include "link/formudp.h"
#include "link/pagewaits.h"
#include "platform/timer.h"
#include "wizard/base/navigation.h"
#include "wizard/base/pagecontrols.h"

#include <QGroupBox>
#include <QLabel>
#include <QPalette>

namespace {

// A row of the list owns the device it stands for; the copy goes with the row.
class TDeviceItem : public QTreeWidgetItem {
public:
    explicit TDeviceItem(const tag_DEVICE_INFO& device) : Device(device) {}
    tag_DEVICE_INFO Device;
};

// The list area inside the group box; the "Searching..." panel lies over it.
constexpr QRect kListBounds(30, 40, 489, 162);
// The no-device text inside the list, below its column header.
constexpr QRect kNoDeviceBounds(kListBounds.x() + 10, kListBounds.y() + 28, kListBounds.width() - 20,
                                kListBounds.height() - 36);
// The port note under the list, left of Refresh.
constexpr QRect kPortNoteBounds(kListBounds.x(), kListBounds.bottom() + 5, kListBounds.width() - 85 - 10, 56);

// ShowNoDevice puts the client port in place of the "%s"; the page's ini entry LbNoDevice can
// replace this whole text.
const char* const kNoDeviceDefault =
    "No device answered. Check that the device is switched on and connected to the same network as this "
    "computer, then click Refresh. A firewall on this computer may also drop the device's answers: let "
    "incoming UDP to port %s through on the interface that faces the device.";

} // namespace

// BtnCfg is the base page's forward button under another name, so enabling it enables Next.
TFrameDevList::TFrameDevList(QWidget* parent) : TFrameNavPage(parent, "BtnCfg", "Configure") {
    BtnCfg = BtnNext;
    GBoxDevList = AddContentBox("GBoxDevList", "", kDeviceBoxHeight);
    LbDevListInfo =
        MakeLabel(GBoxDevList, "LbDevListInfo", "Search for device on the network", QRect(30, 16, 489, 16));

    LvDevList = new TSortListView(GBoxDevList);
    LvDevList->setObjectName(QStringLiteral("LvDevList"));
    LvDevList->setGeometry(kListBounds);
    LvDevList->AddColumn(QStringLiteral("Name"), 300);
    LvDevList->AddColumn(QStringLiteral("MAC Address"), 168);
    LvDevList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LvDevList->SetGridLines(true);
    // The chosen row stays marked while the focus is on a button.
    QPalette pal = LvDevList->palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        pal.setColor(QPalette::Inactive, role, pal.color(QPalette::Active, role));
    LvDevList->setPalette(pal);
    connect(LvDevList, &QTreeWidget::itemSelectionChanged, this, [this] { LvDevListSelectItem(); });

    // The panel has the list's bounds and a white filled background, so while shown it hides the
    // rows beneath it.
    PlSearch = MakeLabel(GBoxDevList, "PlSearch", "Searching...", kListBounds);
    PlSearch->setAlignment(Qt::AlignCenter);
    PlSearch->setFrameShape(QFrame::Box);
    PlSearch->setAutoFillBackground(true);
    QPalette white = PlSearch->palette();
    white.setColor(QPalette::Window, Qt::white);
    PlSearch->setPalette(white);
    PlSearch->hide();

    LbNoDevice = MakeLabel(GBoxDevList, "LbNoDevice", kNoDeviceDefault, kNoDeviceBounds, true);
    LbNoDevice->hide();

    LbPortInUse = MakeLabel(GBoxDevList, "LbPortInUse", "", kPortNoteBounds, true);
    LbPortInUse->hide();

    // Right edge aligned with the list's, using the same 85 that the port note leaves free: with
    // the current bounds x = 25 + 519 - 85 = 459 and y = 8 + 202 + 12 = 222.
    BtnRefresh = AddButton("BtnRefresh", "Refresh", 25 + kListBounds.right() + 1 - 85,
                           8 + kListBounds.bottom() + 1 + 12);
    connect(BtnRefresh, &QPushButton::clicked, this, [this] { BtnRefreshClick(); });

    // Started only by BtnRefreshClick; TimerSearchTimer and InitFrame stop it.
    TimerSearch = new TTimer(this, DISCOVER_BACKSTOP, false);
    TimerSearch->OnTimer = [this](TTimer*) { TimerSearchTimer(); };
}

const tag_DEVICE_INFO* TFrameDevList::DeviceOf(const QTreeWidgetItem* item) {
    // The cast yields null for a null item or for a row that is not a TDeviceItem.
    const auto* row = dynamic_cast<const TDeviceItem*>(item);
    return row ? &row->Device : nullptr;
}

void TFrameDevList::InitFrame() {
    TimerSearch->SetEnabled(false);
    PlSearch->hide();
    ClearList();
    TFrameNavPage::InitFrame();
}

void TFrameDevList::DoneFrame() {
    ClearList();
    TFrameNavPage::DoneFrame();
}

void TFrameDevList::EnterForward() {
    ClearList();
    ShowNoDevice(false);
    LbPortInUse->hide();
}

void TFrameDevList::AfterEnter(TFrameBase* from, int direction, LPARAM param) {
    TFrameNavPage::AfterEnter(from, direction, param);
    // The base runs first, so the page is already on screen when the search, and any adapter
    // message, begins.
    if (direction == DIR_FORWARD) BtnRefreshClick();
}

void TFrameDevList::BtnRefreshClick() {
    ClearList();
    ShowNoDevice(false);
    LbPortInUse->hide();
    // The engine shows the adapter message when it cannot open one; without an engine there is none to open.
    if (!FormUDP) {
        ShowMessage("ER_Ethr_Interface");
        return;
    }
    // When the discovery cannot be sent, the list stays empty, Refresh stays enabled and no
    // no-device text appears.
    if (!FormUDP->SendDiscover(WAIT_DISCOVER, true)) return;
    if (!FormUDP->BusyInterfaces().empty()) {
        LbPortInUse->setText(QString::fromStdString(FormUDP->PortInUseText()));
        LbPortInUse->show();
    }
    // Refresh stays disabled until TimerSearchTimer ends the search, so a second search cannot
    // start on top of a running one.
    BtnRefresh->setEnabled(false);
    PlSearch->show();
    PlSearch->raise();
    TimerSearch->Tag = 0;
    TimerSearch->SetEnabled(true);
}

void TFrameDevList::TimerSearchTimer() {
    // Stopping the timer first makes IdleMessage's check fail from here on, so a late timeout
    // message cannot fill the list a second time.
    TimerSearch->SetEnabled(false);
    std::vector<tag_DEVICE_INFO> devices;
    // Without an engine the list stays empty and the no-device text is shown.
    if (FormUDP) FormUDP->GetDevList(devices);
    FillList(devices);
    BtnRefresh->setEnabled(true);
    PlSearch->hide();
    ShowNoDevice(devices.empty());
    // The one device found is the one to configure.
    if (LvDevList->topLevelItemCount() == 1) LvDevList->setCurrentItem(LvDevList->topLevelItem(0));
    // In the NonWorking state Configure works even with an empty list; BtnNextClick then passes a
    // null device on.
    if (g_Var.NonWorking) BtnCfg->setEnabled(true);
}

void TFrameDevList::ShowNoDevice(bool show) {
    if (show) {
        const std::string text = g_Var.ReadIni(SectionName().c_str(), "LbNoDevice", kNoDeviceDefault);
        const std::string port = std::to_string(FormUDP ? FormUDP->ClientPort() : UDP_CLIENT_PORT);
        // Only the first "%s" is replaced: with client port 5000, "port %s" becomes "port 5000",
        // and a text without the mark is shown unchanged.
        const std::size_t mark = text.find("%s");
        LbNoDevice->setText(QString::fromStdString(
            mark == std::string::npos ? text : text.substr(0, mark) + port + text.substr(mark + 2)));
        LbNoDevice->raise();
    }
    LbNoDevice->setVisible(show);
}

void TFrameDevList::IdleMessage(TMessage& msg) {
    if (msg.Msg == UM_UDP_TIMEOUT && TimerSearch->Enabled()) TimerSearchTimer();
}

void TFrameDevList::LvDevListSelectItem() {
    // In the NonWorking state the button keeps the state TimerSearchTimer gave it.
    if (!g_Var.NonWorking) BtnCfg->setEnabled(!LvDevList->selectedItems().isEmpty());
}

void TFrameDevList::BtnNextClick() {
    const QList<QTreeWidgetItem*> selected = LvDevList->selectedItems();
    const tag_DEVICE_INFO* device = selected.isEmpty() ? nullptr : DeviceOf(selected.front());
    // Outside the NonWorking state a click with no row chosen does nothing.
    if (!device && !g_Var.NonWorking) return;
    ChooseDevice(device);
    TFrameNavPage::BtnNextClick();
}

void TFrameDevList::ClearList() {
    BtnCfg->setEnabled(false);
    // Repaints are held off while the rows go and are allowed again afterwards.
    LvDevList->setUpdatesEnabled(false);
    LvDevList->clear(); // the rows go, and with them their devices
    LvDevList->setUpdatesEnabled(true);
}

void TFrameDevList::FillList(const std::vector<tag_DEVICE_INFO>& devices) {
    LvDevList->setUpdatesEnabled(false);
    for (const tag_DEVICE_INFO& device : devices) {
        auto* row = new TDeviceItem(device);
        // The name as the device sent it, cut to the record's field: a character cut in two is left out.
        row->setText(0,
                     ShowName(FieldText(device.DevName), g_Var.NameCodePage, sizeof device.DevName - 1).Text);
        row->setText(1, QString::fromStdString(MacToStr(device.MacAddr)));
        LvDevList->addTopLevelItem(row);
    }
    LvDevList->setUpdatesEnabled(true);
}
