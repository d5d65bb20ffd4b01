// The protocol engine on its UDP sockets over loopback, against a tiny in-test device: what only real sockets
// show - answers by broadcast, the command port, two sockets sharing the client port, the receiving socket's
// address. The engine's logic is covered on the in-memory transport (test_formudp.cpp).
#include "link/enginefixture.h"
#include "link/logcapture.h"

namespace {

TEST_F(UdpEngineTest, DiscoveryHearsUnicastAndBroadcastAnswersWithTheReceivingAddress) {
    CLogCapture log;
    Discover();
    Answer(0, golden::Bytes(golden::DiscoverAnswerEmptyName.Hex), golden::DeviceMac, "127.255.255.255");
    const std::uint8_t other[6] = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x60};
    Answer(0, {0x01, 1, 'x'}, other);
    std::vector<tag_DEVICE_INFO> devices;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        devices.clear();
        Engine->GetDevList(devices);
        return devices.size() == 2;
    }));
    EXPECT_STREQ(devices[0].DevName, "");
    EXPECT_STREQ(devices[1].DevName, "x");
    EXPECT_EQ(devices[1].LocalIP, DottedToHost("127.0.0.1"));
    EXPECT_EQ(devices[1].DeviceIP, DottedToHost("127.0.0.1"));
    EXPECT_TRUE(log.Has("Local IP:127.0.0.1"));
    EXPECT_EQ(Engine->LastLocalIP(), "127.0.0.1");
}

TEST_F(UdpEngineTest, AfterTheLoginRequestsGoToTheCommandPort) {
    Discover();
    CPeerSocket command(FreeUdpPort(), "0.0.0.0");
    ASSERT_TRUE(Engine->SendLogin(5000));
    EXPECT_EQ(PayloadOf(NextRequest()), golden::Bytes(golden::LoginRequest.Hex));
    Answer(1, LoginAnswer(1, command.Port));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Engine->LoggedIn(); }));
    Engine->SendGetConfig(15000);
    EXPECT_EQ(PayloadOf(NextRequest("pylon", &command)), golden::Bytes(golden::GetConfigRequest.Hex));
    Answer(3, golden::Bytes(golden::ConfigAnswer.Hex));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Results(UDP_REQ_GET_CONFIG) == 1; }));
}

TEST_F(UdpEngineTest, TwoAdaptersSendTwoCopiesDifferingOnlyInTheAddress) {
    MakeEngine({LoopbackAdapter(0x01), LoopbackAdapter(0x02)});
    ASSERT_TRUE(Engine->SendDiscover(60000, true));
    ASSERT_EQ(Engine->Endpoints().size(), 2u) << "both sockets share the client port";
    Engine->SendGetConfig(15000);
    TBytes copies[3] = {Device->Receive(), Device->Receive(), Device->Receive()}; // discovery x2, config
    TBytes a = Device->Receive();
    ASSERT_EQ(copies[2].size(), 21u);
    ASSERT_EQ(a.size(), 21u);
    EXPECT_NE(copies[2][14], a[14]);
    a[14] = copies[2][14];
    EXPECT_EQ(a, copies[2]);
}

} // namespace
