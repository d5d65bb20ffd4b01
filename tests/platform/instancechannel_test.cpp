#include "platform/instancechannel.h"
#include "platform/namedmutex.h"

#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <future>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
std::string channelName(const char* tag) {
    return std::string("CorvanaChannelTest") + tag + std::to_string(getpid());
}

// Asks from another thread, as a second copy would from another process, while this one runs its events.
bool askWhileRunning(const std::string& name, int timeoutMs = 2000) {
    auto asked =
        std::async(std::launch::async, [&] { return CInstanceChannel::AskToRaise(name, timeoutMs); });
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return asked.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 10000));
    return asked.get();
}
} // namespace

TEST(InstanceChannel, ASecondCopyIsHeardAndAnswered) {
    const std::string name = channelName("A");
    EXPECT_FALSE(CInstanceChannel::AskToRaise(name, 200)) << "nobody listens yet";
    int raised = 0;
    {
        CInstanceChannel channel;
        channel.OnRaise = [&] { ++raised; };
        ASSERT_TRUE(channel.Listen(name));
        EXPECT_TRUE(askWhileRunning(name));
        EXPECT_TRUE(askWhileRunning(name));
        EXPECT_EQ(raised, 2);
    }
    // The socket goes with the channel.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(CInstanceChannel::SocketPath(name))));
    EXPECT_FALSE(CInstanceChannel::AskToRaise(name, 200));
}

// A socket left by a crashed copy does not stop the next one (it holds the marker, so none runs).
TEST(InstanceChannel, ASocketLeftBehindIsReplaced) {
    const std::string name = channelName("B");
    const std::string path = CInstanceChannel::SocketPath(name);
    {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::snprintf(a.sun_path, sizeof a.sun_path, "%s", path.c_str());
        ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        close(fd); // the file stays, nobody listens
    }
    CInstanceChannel channel;
    bool raised = false;
    channel.OnRaise = [&] { raised = true; };
    ASSERT_TRUE(channel.Listen(name));
    EXPECT_TRUE(askWhileRunning(name));
    EXPECT_TRUE(raised);
}

// A connection that never says anything, or says something else, raises nothing and does not stop the next
// copy from being heard.
TEST(InstanceChannel, OnlyTheRequestRaises) {
    const std::string name = channelName("C");
    CInstanceChannel channel;
    int raised = 0;
    channel.OnRaise = [&] { ++raised; };
    ASSERT_TRUE(channel.Listen(name));
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::snprintf(a.sun_path, sizeof a.sun_path, "%s", CInstanceChannel::SocketPath(name).c_str());
    const int silent = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(::connect(silent, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    const int other = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(::connect(other, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(write(other, "hello\n", 6), 6);
    QTest::qWait(100);
    EXPECT_TRUE(askWhileRunning(name));
    EXPECT_EQ(raised, 1);
    // The silent one is dropped after its time.
    char byte;
    EXPECT_TRUE(QTest::qWaitFor([&] { return recv(silent, &byte, 1, MSG_DONTWAIT) == 0; }, 5000));
    close(silent);
    close(other);
}

TEST(InstanceChannel, TheSocketLiesBesideTheMarkerAndFitsWhateverTheName) {
    const std::string lock = CNamedMutex::LockFilePath("QVN-514WBR_Mutex");
    EXPECT_EQ(CInstanceChannel::SocketPath("QVN-514WBR_Mutex"), lock.substr(0, lock.size() - 4) + "sock");
    const std::string longName(250, 'n');
    const std::string path = CInstanceChannel::SocketPath(longName);
    EXPECT_LT(path.size(), sizeof(sockaddr_un{}.sun_path));
    EXPECT_EQ(path.substr(0, path.rfind('/')), lock.substr(0, lock.rfind('/')));
    // Names the marker tells apart (it keeps their first 200 bytes) get sockets of their own.
    EXPECT_NE(path, CInstanceChannel::SocketPath("m" + longName));
    EXPECT_NE(path.find("." + std::to_string(getuid()) + ".sock"), std::string::npos);
}
