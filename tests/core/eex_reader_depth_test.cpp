// The depth of child events: the editor opens them nested up to its limit,
// refuses a file nested deeper with a message naming the limit, and the
// batch converter converts exactly what the editor opens.
#include "core/eex_converter.h"
#include "core/eex_reader.h"
#include "core/eex_writer.h"
#include "fixtures/hex_bytes.h"

#include <gtest/gtest.h>

using namespace core;
using fixtures::hexBytes;
using fixtures::u16;
using fixtures::u32;

namespace {

// A body list of child events nested `depth` deep (block command 0x03),
// with its end record.
QByteArray nestedBody(int depth)
{
    QByteArray list = hexBytes("00 00");
    for (int i = 0; i < depth; ++i)
        list = hexBytes("01 00 03 00") + u16(int(list.size())) + list + hexBytes("00 00");
    return list;
}

// The same with `unknown` bytes of unknown codes (FF 00 each) at the head of
// every level's list, counted in the nested lengths as the file holds them;
// the nested length of level `offLevel` (1 the outermost) 2 bytes too long.
QByteArray nestedBodyWithUnknown(int depth, int unknown, int offLevel = 0)
{
    QByteArray codes;
    for (int i = 0; i < unknown; i += 2)
        codes += hexBytes("FF 00");
    QByteArray list = codes + hexBytes("00 00");
    for (int level = depth; level >= 1; --level) {
        const int n = int(list.size()) + (level == offLevel ? 2 : 0);
        list = codes + hexBytes("01 00 03 00") + u16(n) + list + hexBytes("00 00");
    }
    return list;
}

// Header and table (14), Section count and length (4), head list (2), body
// length (2).
constexpr int kBodyStart = 22;

// One Scene, one Section with an empty head list and `body`.
QByteArray oneSectionFile(const QByteArray &body)
{
    const QByteArray head = hexBytes("00 00");
    return hexBytes("45 45 58 00 01 02 00 00 00 00") + u32(14) + u16(1) + u16(int(head.size() + 2 + body.size())) + head + u16(int(body.size())) + body;
}

} // namespace

TEST(ChildEventDepth, OpensToTheLimitAndRefusesDeeperNamingIt)
{
    struct Case {
        int depth;
        bool opens;
    };
    for (const Case c : {Case{1, true}, Case{kMaxChildEventDepth, true}, Case{kMaxChildEventDepth + 1, false},
                         Case{kMaxChildEventDepth + 50, false}}) {
        const QByteArray file = oneSectionFile(nestedBody(c.depth));
        DocTree tree;
        KeySerial serial = 0;
        const EexLoadResult r = eexLoad(file, QStringLiteral("/x/deep.eex"), tree, serial);
        EXPECT_EQ(r.ok, c.opens) << c.depth;
        if (c.opens) {
            EXPECT_TRUE(r.warnings.empty()) << c.depth;
            const EexSerializeResult saved = eexSerializeChecked(tree);
            ASSERT_TRUE(saved.ok) << c.depth << saved.message.toStdString();
            EXPECT_EQ(saved.bytes, file) << c.depth;
            continue;
        }
        EXPECT_EQ(r.failure, EexLoadFailure::TooDeep) << c.depth;
        // The marker of the first level past the limit: 6 bytes a level
        // (marker, block command, nested length) behind the body's start.
        EXPECT_EQ(r.errorOffset, kBodyStart + 6 * kMaxChildEventDepth) << c.depth;
        const QString text = eexLoadFailureMessage(r, QStringLiteral("/x/deep.eex"));
        EXPECT_EQ(text, QStringLiteral("EEX 파일 오류！ SeekAdr : %1\r\n"
                                       "자사건이 400단계보다 깊게 겹쳐 있어 열지 않았습니다. "
                                       "자사건은 400단계까지 열 수 있습니다.")
                            .arg(QString::number(r.errorOffset, 16).toUpper()));
    }
}

// The converter converts every depth the editor opens, and stops past it
// with a reason that names the same limit.
TEST(ChildEventDepth, ConverterConvertsWhatTheEditorOpensAndNamesTheLimitPastIt)
{
    EXPECT_EQ(kMaxChildEventDepth, 400);
    const EexConversion atLimit = convertEexBytes(oneSectionFile(nestedBody(kMaxChildEventDepth)));
    EXPECT_TRUE(atLimit.ok) << atLimit.reason.toStdString();
    const EexConversion past = convertEexBytes(oneSectionFile(nestedBody(kMaxChildEventDepth + 1)));
    ASSERT_FALSE(past.ok);
    EXPECT_EQ(past.reason, QStringLiteral("자사건이 400단계보다 깊게 겹쳐 있습니다. 자사건은 400단계까지 변환합니다."));
    EXPECT_EQ(past.errorOffset, kBodyStart + 6 * kMaxChildEventDepth);
}

// Unknown codes are dropped at every level; every enclosing nested length
// follows the bytes dropped inside it, so a file whose lengths counted them
// opens without a repair, and one wrong length is repaired alone, at its level.
TEST(ChildEventDepth, DroppedBytesMoveEveryEnclosingNestedLength)
{
    struct Case {
        int depth;
        int unknown;   // bytes of unknown codes at the head of each list
        int offLevel;  // 0: every length right
    };
    for (const Case c : {Case{1, 2, 0}, Case{3, 4, 0}, Case{3, 4, 2}, Case{kMaxChildEventDepth, 2, 0},
                         Case{kMaxChildEventDepth, 2, 399}, Case{kMaxChildEventDepth, 4000, 0}}) {
        SCOPED_TRACE(testing::Message() << c.depth << " " << c.unknown << " " << c.offLevel);
        const QByteArray file = oneSectionFile(nestedBodyWithUnknown(c.depth, c.unknown, c.offLevel));
        DocTree tree;
        KeySerial serial = 0;
        const EexLoadResult r = eexLoad(file, QStringLiteral("/x/deep.eex"), tree, serial);
        ASSERT_TRUE(r.ok);
        int repaired = 0;
        for (const EexLoadWarning &w : r.warnings) {
            if (w.kind != EexLoadWarning::Kind::NestedLengthRepaired) {
                EXPECT_EQ(w.kind, EexLoadWarning::Kind::UnknownCode);
                EXPECT_EQ(w.byteCount, c.unknown);
                continue;
            }
            ++repaired;
            // Level L's list: its inner levels and its end records, less the
            // unknown codes: 8 bytes a level below it, and its own end.
            const int listBytes = 8 * (c.depth - c.offLevel) + 2;
            EXPECT_EQ(w.listLength, listBytes);
            EXPECT_EQ(w.storedLength, listBytes + 2 + c.unknown * (c.depth - c.offLevel + 1));
        }
        EXPECT_EQ(repaired, c.offLevel ? 1 : 0);
        const EexSerializeResult saved = eexSerializeChecked(tree);
        ASSERT_TRUE(saved.ok) << saved.message.toStdString();
        EXPECT_EQ(saved.bytes, oneSectionFile(nestedBody(c.depth)));
    }
}
