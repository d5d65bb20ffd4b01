#include "cli/applylink.h"

#include "app/globalvar.h"
#include "link/devicesession.h"
#include "link/formudp.h"
#include "link/iphelp.h"
#include "link/messages_udp.h"

#include <QObject>

namespace {

// Hands one session's answers, time-outs and events to its device run.
class CLinkReceiver final : public QObject, public CMessageReceiver {
public:
    std::function<void(TMessage&)> Handler;

    void WndProc(TMessage& msg) override {
        if (msg.Msg == UM_UDP_RESULT || msg.Msg == UM_UDP_TIMEOUT || msg.Msg == UM_UDP_EVENT) {
            // A copy: the step may replace the handler while it runs.
            const auto handler = Handler;
            if (handler) handler(msg);
        }
        DefaultHandler(msg);
    }

protected:
    bool event(QEvent* e) override { return DispatchMessageEvent(e) || QObject::event(e); }
};

// A device of its own on the shared port: its login, key and records live in its session, so as many links
// run at once as the run allows, each answer reaching its own device's run.
class CSessionLink final : public IApplyLink {
public:
    CSessionLink(TFormUDP& port, const tag_DEVICE_INFO& device, const std::string& password)
        : m_session(port, &m_receiver), m_localIP(HostToDotted(device.LocalIP)) {
        // What a device has not reported reads as the wizard's defaults, as on the device list page's choice.
        g_Var.ResetIPSetting(m_state.IP);
        g_Var.ResetWlProfile(m_state.Wireless);
        m_session.BindRecords({&m_state.Mode, &m_state.IP, &m_state.Wireless, nullptr});
        m_session.SetDevice(device);
        m_session.SetKey(password);
    }
    ~CSessionLink() override { m_receiver.Handler = nullptr; }

    IRequestEngine& Requests() override { return m_session; }
    bool SendSetMode(std::uint32_t wait, int mode) override { return m_session.SendSetMode(wait, mode); }
    bool SendIPSetting(std::uint32_t wait, const tag_IP_SETTING& ip) override {
        return m_session.SendIPSetting(wait, ip);
    }
    bool SendWireless(std::uint32_t wait, bool station, const tag_WL_PROFILE& profile) override {
        return station ? m_session.SendWlStationSetting(wait, profile)
                       : m_session.SendWlSetting(wait, profile);
    }
    TDeviceState Reported() const override { return m_state; }
    std::string LocalIP() const override { return m_localIP; }
    void OnMessage(std::function<void(TMessage&)> handler) override {
        m_receiver.Handler = std::move(handler);
    }

private:
    // Declared before the session, which posts to them and writes them: the session goes first.
    CLinkReceiver m_receiver;
    TDeviceState m_state;
    CDeviceSession m_session;
    std::string m_localIP;
};

} // namespace

std::size_t ApplyLinkLimit() {
    // The port serves every session on it; --parallel bounds the run.
    return 1024;
}

std::unique_ptr<IApplyLink> OpenApplyLink(TFormUDP& engine, CCliMainForm&, const tag_DEVICE_INFO& device,
                                          const std::string& password) {
    return std::make_unique<CSessionLink>(engine, device, password);
}
