#include "cli/applylink.h"

#include "app/globalvar.h"
#include "cli/climainform.h"
#include "link/formudp.h"

namespace {

// The engine's one device: the chosen device, its password and the records read live in the program's
// state, so only one such link may be open at a time.
class CSharedEngineLink final : public IApplyLink {
public:
    CSharedEngineLink(TFormUDP& engine, CCliMainForm& mainForm, const tag_DEVICE_INFO& device,
                      const std::string& password)
        : m_engine(engine), m_main(mainForm) {
        // As the device list page does on a choice.
        g_Var.DevInfo = device;
        g_Var.Password = password;
        g_Var.ResetIPSetting(g_Var.IPSetting);
        g_Var.ResetIPSetting(g_Var.NewIPSetting);
        g_Var.ResetWlProfile(g_Var.WlProfile);
        g_Var.ResetWlProfile(g_Var.NewWlProfile);
        g_Var.DeviceMode = DEVICE_AP;
    }
    ~CSharedEngineLink() override { m_main.Handler = nullptr; }

    IRequestEngine& Requests() override { return m_engine; }
    bool SendSetMode(std::uint32_t wait, int mode) override { return m_engine.SendSetMode(wait, mode); }
    bool SendIPSetting(std::uint32_t wait, const tag_IP_SETTING& ip) override {
        g_Var.NewIPSetting = ip;
        return m_engine.SendIPSetting(wait);
    }
    bool SendWireless(std::uint32_t wait, bool station, const tag_WL_PROFILE& profile) override {
        g_Var.NewWlProfile = profile;
        return station ? m_engine.SendWlStationSetting(wait) : m_engine.SendWlSetting(wait);
    }
    TDeviceState Reported() const override { return {g_Var.DeviceMode, g_Var.IPSetting, g_Var.WlProfile}; }
    std::string LocalIP() const override { return m_engine.LastLocalIP(); }
    void OnMessage(std::function<void(TMessage&)> handler) override { m_main.Handler = std::move(handler); }

private:
    TFormUDP& m_engine;
    CCliMainForm& m_main;
};

} // namespace

std::size_t ApplyLinkLimit() {
    return 1;
}

std::unique_ptr<IApplyLink> OpenApplyLink(TFormUDP& engine, CCliMainForm& mainForm,
                                          const tag_DEVICE_INFO& device, const std::string& password) {
    return std::make_unique<CSharedEngineLink>(engine, mainForm, device, password);
}
