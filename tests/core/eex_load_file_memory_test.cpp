// What an open reserves: the file's bytes and the tree, not the size limit.
// Under an address-space limit of what the process already uses plus 256 MB,
// a 1 MB scenario opens; a buffer sized by the limit instead of the file
// would not fit there.
#include "core/eex_reader.h"
#include "fixtures/scenario_generator.h"
#include "support/child_process.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace core;

namespace {

// The process's address space now, from /proc/self/status; -1 when unknown.
long long addressSpaceBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmSize:"))
            return line.mid(7).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

} // namespace

TEST(EexLoadFileMemory, OneMegabyteOpensWithinBaselinePlus256MegabytesOfAddressSpace)
{
    if (testsupport::kUnderAsan)
        GTEST_SKIP() << "the address sanitizer reserves address space of its own";
    fixtures::GeneratorOptions opt;
    opt.targetBytes = 1 << 20;
    const QByteArray bytes = fixtures::scenarioBytes(fixtures::ScenarioGenerator(11, opt).scenario());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("one.eex"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    // The child's exit status says what the open ended in.
    enum { Opened = 0, SetupFailed = 2, NotOpened = 3 };
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::alarm(60);
        const long long baseline = addressSpaceBytes();
        const rlimit limit{rlim_t(baseline + (256LL << 20)), rlim_t(baseline + (256LL << 20))};
        if (baseline <= 0 || ::setrlimit(RLIMIT_AS, &limit) != 0)
            ::_exit(SetupFailed);
        int status = NotOpened;
        try {
            DocTree tree;
            KeySerial serial = 0;
            const EexLoadResult r = eexLoadFile(path, tree, serial);
            if (r.ok && tree.root() != kNoNode && r.fileSize == bytes.size())
                status = Opened;
        } catch (...) {
        }
        ::_exit(status);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), int(Opened));
}
