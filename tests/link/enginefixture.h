// Fixtures for engine tests. EngineTest: the real engine on the in-memory transport under the scaled tick
// clock (no sockets, no real-time waits); the test plays the device by handing hand-built answers to the
// engine. UdpEngineTest: the engine on its UDP sockets, on injected loopback adapters, against a tiny in-test
// device socket.
#pragma once

#include "support/memtransport.h"
#include "support/rununtil.h"

#include "app/globalvar.h"
#include "link/fakeadapters.h"
#include "link/formudp.h"
#include "link/golden_vectors.h"
#include "link/netutil.h"
#include "link/rc4encry.h"
#include "platform/application.h"
#include "platform/tickclock.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using TBytes = std::vector<std::uint8_t>;

// A datagram as a device sends it: header built by hand, payload enciphered unless it is a discovery answer.
inline TBytes DeviceDatagram(std::uint8_t opCode, const TBytes& payload, const std::uint8_t* mac,
                             std::string_view password) {
    TBytes d = {'S', 'W', 'P', '1', '2', '3', '4', '5', 2};
    d.insert(d.end(), mac, mac + 6);
    d.push_back(opCode);
    d.push_back(static_cast<std::uint8_t>(payload.size() >> 8));
    d.push_back(static_cast<std::uint8_t>(payload.size()));
    d.insert(d.end(), payload.begin(), payload.end());
    if (opCode != 0) rc4encry::Crypt(password, d.data() + 18, payload.size());
    return d;
}

inline TBytes PayloadOf(const TBytes& datagram) {
    return datagram.size() >= 18 ? TBytes(datagram.begin() + 18, datagram.end()) : TBytes{};
}

// A login answer: the result and the command port.
inline TBytes LoginAnswer(int result, std::uint16_t port) {
    return {0x91,
            1,
            static_cast<std::uint8_t>(result),
            0x92,
            2,
            static_cast<std::uint8_t>(port >> 8),
            static_cast<std::uint8_t>(port)};
}

// What every engine test shares: the recording main window, the global state of the golden device, and the
// engine on the adapters the test names.
class EngineTestBase : public ::testing::Test {
protected:
    void SetUp() override {
        TApplication::Instance().SetMainForm(&Main);
        g_Var.Password = "pylon";
        std::memcpy(g_Var.DevInfo.MacAddr, golden::DeviceMac, 6);
    }
    void TearDown() override {
        Engine.reset();
        TApplication::Instance().SetMainForm(nullptr);
        TickClock::SetTimeScale(1);
    }

    // `reads` (when given) counts the engine's reads of the adapter list.
    void MakeEngine(std::vector<TAdapter> adapters, ITransport* transport, int* reads = nullptr) {
        Engine.reset();
        Help = LoopbackHelp(std::move(adapters), reads);
        Engine = std::make_unique<TFormUDP>(nullptr, Help.get(), transport);
        Engine->SetPorts(ClientPort, DevicePort);
    }

    int Results(int code) const {
        int n = 0;
        for (const auto& m : Main.Of(UM_UDP_RESULT))
            n += static_cast<int>(m.WParam) == code;
        return n;
    }

    CMessageRecorder Main;
    std::unique_ptr<CIPHelp> Help;
    std::unique_ptr<TFormUDP> Engine;
    std::uint16_t ClientPort = UDP_CLIENT_PORT, DevicePort = UDP_DEVICE_PORT;
};

class EngineTest : public EngineTestBase {
protected:
    void SetUp() override {
        EngineTestBase::SetUp();
        TickClock::SetTimeScale(1000);       // a 15 s wait runs out after 15 ms
        MakeEngine({LoopbackAdapter(0x01)}); // the golden client address
    }
    void TearDown() override {
        Main.OnMessage = nullptr;
        EngineTestBase::TearDown();
    }
    void MakeEngine(std::vector<TAdapter> adapters, int* reads = nullptr) {
        EngineTestBase::MakeEngine(std::move(adapters), &Net, reads);
    }

    // Opens the endpoints with a discovery that nobody answers before the test goes on.
    void Discover(std::uint32_t wait = 600000) {
        ASSERT_TRUE(Engine->SendDiscover(wait, true));
        ASSERT_FALSE(Net.TakeSent().empty());
    }
    // Discovers and logs in to the golden device; later requests go to `commandPort` (default: the device
    // port).
    void LogIn(std::uint16_t commandPort = 0) {
        Discover();
        Engine->SendLogin(600000);
        Net.TakeSent();
        Answer(1, LoginAnswer(1, commandPort ? commandPort : DevicePort));
        ASSERT_TRUE(Engine->LoggedIn());
        Main.Messages.clear();
    }

    // The datagrams sent since the last look, payloads deciphered.
    std::vector<CMemTransport::TSent> Sent(std::string_view password = "pylon") {
        std::vector<CMemTransport::TSent> sent = Net.TakeSent();
        for (auto& s : sent)
            if (s.Bytes.size() > 18) rc4encry::Crypt(password, s.Bytes.data() + 18, s.Bytes.size() - 18);
        return sent;
    }
    // The one request sent since the last look (through the only endpoint), deciphered; empty unless exactly
    // one was sent.
    TBytes NextRequest(std::string_view password = "pylon") {
        const auto sent = Sent(password);
        return sent.size() == 1 ? sent[0].Bytes : TBytes{};
    }

    // The device answers; the engine handles it and posts its messages before this returns.
    void Answer(std::uint8_t opCode, const TBytes& payload, const std::uint8_t* mac = golden::DeviceMac,
                std::size_t endpoint = 0) {
        SendRaw(DeviceDatagram(opCode, payload, mac, g_Var.Password), endpoint);
    }
    void SendRaw(const TBytes& datagram, std::size_t endpoint = 0) {
        ASSERT_TRUE(Net.Inject(datagram, endpoint, DeviceIP, DevicePort));
        DeliverPosted();
    }

    CMemTransport Net;
    std::string DeviceIP = "127.0.0.1";
};

class UdpEngineTest : public EngineTestBase {
protected:
    void SetUp() override {
        EngineTestBase::SetUp();
        ClientPort = FreeUdpPort();
        DevicePort = FreeUdpPort();
        Device = std::make_unique<CPeerSocket>(DevicePort, "0.0.0.0");
        MakeEngine({LoopbackAdapter(0x01)});
    }
    void MakeEngine(std::vector<TAdapter> adapters) {
        EngineTestBase::MakeEngine(std::move(adapters), nullptr);
    }

    // Opens the sockets with a discovery that nobody answers before the test goes on.
    void Discover() {
        ASSERT_TRUE(Engine->SendDiscover(60000, true));
        ASSERT_FALSE(Device->Receive().empty());
    }
    // The next request the device hears, deciphered; empty when none came.
    TBytes NextRequest(std::string_view password = "pylon", CPeerSocket* at = nullptr) {
        TBytes d = (at ? at : Device.get())->Receive();
        if (d.size() > 18) rc4encry::Crypt(password, d.data() + 18, d.size() - 18);
        return d;
    }
    void Answer(std::uint8_t opCode, const TBytes& payload, const std::uint8_t* mac = golden::DeviceMac,
                const char* to = "127.0.0.1") {
        ASSERT_TRUE(Device->SendTo(DeviceDatagram(opCode, payload, mac, g_Var.Password), ClientPort, to));
    }

    std::unique_ptr<CPeerSocket> Device;
};
