// Who holds a UDP port: the socket table's text, a made-up /proc, and this process's own socket.
#include "link/portholder.h"
#include "support/tempdir.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// The table as the system writes it; port 5433 is 0x1539.
const char* const kUdpTable =
    "   sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode ref "
    "pointer drops\n"
    "  101: 00000000:1539 00000000:0000 07 00000000:00000000 00:00000000 00000000  1000        0 4711 2 "
    "0000000000000000 0\n"
    "  102: 0100007F:1538 00000000:0000 07 00000000:00000000 00:00000000 00000000  1000        0 4712 2 "
    "0000000000000000 0\n"
    "  103: 0100007F:1539 00000000:0000 07 00000000:00000000 00:00000000 00000000     0        0 4713 2 "
    "0000000000000000 0\n"
    "  104: garbage\n"
    "  105: 0100007F:15390 00000000:0000 07 00000000:00000000 00:00000000 00000000  0   0 4714 2 0 0\n";

// Rows match on the port of the local address, whatever its host part, so 4711 and 4713 both hold
// 5433. The garbage row is passed over, and the row whose port has five hex digits matches neither
// port.
TEST(PortHolder, TheTableGivesTheSocketsOfThePort) {
    EXPECT_EQ(UdpPortInodes(kUdpTable, 5433), (std::vector<unsigned long>{4711, 4713}));
    EXPECT_EQ(UdpPortInodes(kUdpTable, 5432), std::vector<unsigned long>{4712});
    EXPECT_TRUE(UdpPortInodes(kUdpTable, 80).empty());
    EXPECT_TRUE(UdpPortInodes("", 5433).empty());
}

// Only process 4242 holds an inode that the table lists for port 5433. Process 77 holds inode
// 9999, which appears in no row, so it is not reported.
TEST(PortHolder, TheProcessWithTheSocketAmongItsFiles) {
    TestDir proc;
    for (const char* folder : {"net", "77/fd", "4242/fd", "self/fd"})
        QDir().mkpath(QString::fromStdString(proc.Path(folder)));
    proc.Write("net/udp", kUdpTable);
    symlink("socket:[4713]", proc.Path("4242/fd/5").c_str());
    symlink("socket:[9999]", proc.Path("77/fd/3").c_str());
    symlink("socket:[4711]", proc.Path("self/fd/3").c_str()); // not a process number: passed over
    proc.Write("4242/comm", "corvana-setup\n");
    // The root is passed without the last character of Path(""). The name comes from the process's
    // comm file with its newline dropped.
    const auto holders = FindUdpPortHolders(5433, proc.Path("").substr(0, proc.Path("").size() - 1));
    EXPECT_EQ(holders, (std::vector<TPortHolder>{{4242, "corvana-setup"}}));
    EXPECT_EQ(PortHoldersText(holders, "another program"), "corvana-setup (process 4242)");
    EXPECT_EQ(PortHoldersText({}, "another program"), "another program");
    // A root that does not exist gives an empty list rather than a failure.
    EXPECT_TRUE(FindUdpPortHolders(5433, proc.Path("no-such-folder")).empty());
}

// The zeroed address binds to port zero, so the system picks a free port, and getsockname reads it
// back. The search runs before close, so the socket is still listed.
TEST(PortHolder, ThisProcessOnTheRealSystem) {
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    const auto holders = FindUdpPortHolders(ntohs(a.sin_port));
    ::close(fd);
    ASSERT_EQ(holders.size(), 1u);
    EXPECT_EQ(holders[0].Pid, getpid());
    EXPECT_FALSE(holders[0].Name.empty());
}

} // namespace
