// The open's warning message merges lines that read alike without making the
// text of every warning: what it shows must be what merging the texts shows.
#include "core/eex_reader.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QLocale>

#include <random>

using namespace core;

namespace {

using Kind = EexLoadWarning::Kind;

// The lines as merging the warnings' own texts gives them: first place, count.
QStringList linesByText(const std::vector<EexLoadWarning> &warnings, int listed)
{
    std::vector<const EexLoadWarning *> order;
    for (const EexLoadWarning &w : warnings)
        if (w.kind == Kind::Unsaveable)
            order.push_back(&w);
    for (const EexLoadWarning &w : warnings)
        if (w.kind != Kind::Unsaveable)
            order.push_back(&w);
    QStringList distinct;
    std::vector<int> times;
    QHash<QString, int> seen;
    for (const EexLoadWarning *w : order) {
        const QString line = eexLoadWarningMessage(*w);
        if (seen.contains(line)) {
            ++times[std::size_t(seen[line])];
            continue;
        }
        seen.insert(line, int(distinct.size()));
        distinct << line;
        times.push_back(1);
    }
    QStringList lines;
    for (qsizetype i = 0; i < distinct.size() && i < listed; ++i)
        lines << (times[std::size_t(i)] > 1 ? distinct[i] + QStringLiteral(" (%1번)").arg(times[std::size_t(i)])
                                            : distinct[i]);
    if (distinct.size() > listed) {
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::DefaultNumberOptions);
        lines << QStringLiteral("… 그 밖에 %1건이 더 있습니다.").arg(c.toString(qlonglong(distinct.size() - listed)));
    }
    return lines;
}

} // namespace

// Warnings of every kind drawn from few values, so that many read alike, some
// only in fields their line does not show (a Section outside one, a stretch
// a line of bytes read twice leaves out).
TEST(EexLoadWarningsText, MergesExactlyTheLinesThatReadAlike)
{
    std::mt19937 rng(5);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int round = 0; round < 40; ++round) {
        std::vector<EexLoadWarning> warnings;
        const int count = pick(1, 300);
        for (int i = 0; i < count; ++i) {
            EexLoadWarning w;
            w.kind = Kind(pick(0, int(Kind::Unsaveable)));
            w.scene = pick(-1, 1);
            w.section = pick(-1, 1);
            w.offset = pick(0, 3) * 16;
            w.byteCount = pick(1, 3) * 2;
            w.stretch = pick(0, 8);
            w.storedLength = pick(0, 2);
            w.listLength = pick(0, 2);
            w.pass = pick(0, 1);
            if (w.kind == Kind::Unsaveable)
                w.reason = pick(0, 1) ? QStringLiteral("까닭 가") : QStringLiteral("까닭 나");
            warnings.push_back(w);
        }
        for (int listed : {0, 5, 20, 1000}) {
            QStringList expected = linesByText(warnings, listed);
            QStringList got = eexLoadWarningsText(warnings, listed).split(QStringLiteral("\r\n"));
            if (count > 1 && got.last().startsWith(u"모두 합해"))
                got.removeLast();
            EXPECT_EQ(got, expected) << round << " " << listed;
        }
    }
}
