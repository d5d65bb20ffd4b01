/*
 * Checks the lock-file named mutex and the file lock against a LockHolder, which takes a lock of
 * the given kind ("mutex" or "file") on a name and reports through State whether it got it
 * ("held") or found it taken ("exists"). The tests cover which side wins when both ask, that
 * different names do not collide, that slashes cannot move a lock file out of its folder, and that
 * a lock in /tmp is tied to the user. They also check that a locked log file cannot be opened and
 * a new one is never created over an existing name.
 */
#include "platform/filelock.h"
#include "platform/namedmutex.h"
#include "support/lockholder.h"
#include "support/tempdir.h"

#include <QCoreApplication>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {
// The process id keeps names apart between test runs on one machine.
std::string uniqueName(const char* tag) {
    return std::string("corvana-test-") + tag + "-" + std::to_string(getpid());
}
} // namespace

TEST(NamedMutex, SecondProcessSeesItExistsUntilTheFirstEnds) {
    // While the holder lives, Create reports the name as taken and leaves this object without the
    // lock.
    const std::string name = uniqueName("mutex") + "_Mutex";
    {
        LockHolder holder("mutex", name);
        ASSERT_EQ(holder.State(), "held");
        CNamedMutex mine;
        EXPECT_EQ(mine.Create(name), CNamedMutex::Result::AlreadyExists);
        EXPECT_FALSE(mine.Held());
    }
    // Once the holder's scope has ended the name is free again, and now the new holder is the one
    // that finds it taken.
    CNamedMutex mine;
    EXPECT_EQ(mine.Create(name), CNamedMutex::Result::Created);
    LockHolder other("mutex", name);
    EXPECT_EQ(other.State(), "exists");
}

TEST(NamedMutex, DifferentNamesDoNotMeet) {
    CNamedMutex a, b;
    EXPECT_EQ(a.Create(uniqueName("a")), CNamedMutex::Result::Created);
    EXPECT_EQ(b.Create(uniqueName("b")), CNamedMutex::Result::Created);
}

TEST(NamedMutex, NamesWithSlashesStayInTheLockFolder) {
    // A name with "/../" in it must not make the lock path climb out of the lock folder.
    const std::string path = CNamedMutex::LockFilePath("a/../b");
    EXPECT_EQ(path.find("/../"), std::string::npos);
}

// /tmp is shared by every user: there the lock file carries the user id, and a copy of the same product that
// another user runs (or a lock file it left) never stops this user's copy.
TEST(NamedMutex, WithoutRuntimeDirTheLockInTmpBelongsToTheUser) {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    qunsetenv("XDG_RUNTIME_DIR");
    const std::string name = uniqueName("user") + "_Mutex";
    const std::string mine = CNamedMutex::LockFilePath(name);
    EXPECT_EQ(mine.rfind("/tmp/", 0), 0u) << mine;
    EXPECT_NE(mine.find(QStringLiteral(".%1.").arg(getuid()).toStdString()), std::string::npos) << mine;

    // Any uid other than our own will do; 65534 is used unless it is ours.
    const unsigned otherUid = getuid() == 65534 ? 65533 : 65534;
    const std::string theirs = CNamedMutex::LockFilePath(name, otherUid);
    const std::string productOnly = "/tmp/" + name + ".lock"; // a name without any user in it
    ASSERT_NE(theirs, mine);
    for (const std::string& path : {theirs, productOnly}) {
        const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
        ASSERT_GE(fd, 0) << path;
        // Only root can give the file to the other uid; otherwise the file stays ours and the test
        // goes on.
        if (geteuid() == 0) { // left by that user, private to them
            EXPECT_EQ(fchown(fd, otherUid, otherUid), 0);
        }
        close(fd);
    }
    {
        // Neither the other user's lock nor a lock file without a uid is the path this user's name
        // maps to, so Create still succeeds.
        LockHolder other("file", theirs), older("file", productOnly);
        ASSERT_EQ(other.State(), "held");
        ASSERT_EQ(older.State(), "held");
        CNamedMutex me;
        EXPECT_EQ(me.Create(name), CNamedMutex::Result::Created);
    }
    for (const std::string& path : {theirs, productOnly, mine})
        unlink(path.c_str());
    // isNull tells an unset variable from an empty one, so the variable is put back only if it was
    // set before.
    if (!runtime.isNull()) qputenv("XDG_RUNTIME_DIR", runtime);
}

TEST(FileLock, OnlyOneProcessWritesTheFile) {
    TestDir dir;
    dir.Write("x.Log", "");
    LockHolder holder("file", dir.Path("x.Log"));
    ASSERT_EQ(holder.State(), "held");
    // -1 while another holder has the file locked.
    EXPECT_EQ(FileLock::OpenExistingLocked(dir.Path("x.Log")), -1);
    const int fd = FileLock::CreateNewLocked(dir.Path("y.Log"));
    EXPECT_GE(fd, 0);
    EXPECT_EQ(FileLock::CreateNewLocked(dir.Path("y.Log")), -1); // never reuses an existing name
    close(fd);
}
