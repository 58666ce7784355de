/*
 * Turns the children of a node into a DuelScript. childrenOf reads each child's command number and
 * key, and scriptOf finds the first duel start (0x68) and reads its two persons from the key.
 * stepOf then reads each later command's fields into a DuelStep. Keys are hex text: fields are
 * read by 1-based position, and speech is read as hex digit pairs from position 17 onwards.
 */
#include "commands/duel/duel_script.h"

#include "commands/duel/duel_lists.h"
#include "core/key_codec.h"
#include "core/tree_queries.h"

namespace commands::duel {

namespace {

constexpr int kTextPos = 17;

int field(const QString &key, int pos, int width = 2)
{
    return core::keyField(key, pos, width);
}

// Values outside 0..last become 0; for example bounded(-1, n) and bounded(n + 1, n) both give 0.
int bounded(int value, int last)
{
    return value >= 0 && value <= last ? value : 0;
}

// pos is the 1-based position of the high digit, so pos 17 reads indexes 16 and 17. The result is
// -1 when the low digit lies past the record or either digit is not hex.
int byteAt(QStringView record, int pos)
{
    if (pos + 1 > record.size())
        return -1;
    const int hi = core::hexDigitValue(record[pos - 1]);
    const int lo = core::hexDigitValue(record[pos]);
    return hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
}

} // namespace

// For example, code 0x62 with flag 1 gives fighter 1, while code 0x63 gives 1 for flag 0 and 0 for
// flag 1.
int fighterOf(int code, int flag)
{
    if (code == 0x62)
        return flag == 1 ? 1 : 0;
    return flag == 0 ? 1 : 0;
}

GameText speechText(const QString &key, int *endPos)
{
    const QStringView record = core::recordPart(key);
    GameText out;
    int pos = kTextPos;
    for (;;) {
        const int b = byteAt(record, pos);
        if (b < 0)
            break;
        // A lead 0xB0 followed by a trail 0xA1 gives the single code 0xB0A1, and pos moves by 4
        // hex digits.
        if (b >= 0x81 && b <= 0xFE) {
            const int trail = byteAt(record, pos + 2);
            // A lead byte at the record's end ends the text without a 00.
            if (trail < 0) {
                pos += 2;
                break;
            }
            out << std::uint32_t(b * 256 + trail);
            pos += 4;
            continue;
        }
        pos += 2;
        if (b == 0x0A) {
            out << kCarriageReturn << kLineFeed;
            continue;
        }
        out << std::uint32_t(b);
        if (b == 0)
            break;
    }
    if (endPos)
        *endPos = pos;
    return out;
}

std::optional<DuelStep> stepOf(int code, const QString &key)
{
    DuelStep s;
    const int flag = field(key, 9);
    s.fighter = fighterOf(code, flag);
    switch (code) {
    case 0x60: {
        s.kind = StepKind::Advent;
        int end = 0;
        s.text = speechText(key, &end);
        // end + 4 skips the one byte after the terminating 00.
        s.value = bounded(field(key, end + 4), kLastAction);
        s.flag = true;
        return s;
    }
    case 0x61:
        // Reset, so a label or delay always carries fighter 0 and no text.
        s = DuelStep{};
        s.kind = StepKind::Label;
        return s;
    case 0x62:
        s.kind = StepKind::Die;
        return s;
    case 0x63: {
        s.kind = StepKind::Say;
        int end = 0;
        s.text = speechText(key, &end);
        s.flag = field(key, end + 4) == 1;
        return s;
    }
    case 0x64:
        s.kind = StepKind::Active;
        s.value = bounded(field(key, 17), kLastAction);
        return s;
    case 0x65:
        s.kind = StepKind::Attack1;
        s.value = bounded(field(key, 17), kLastAttackResult);
        s.flag = field(key, 25) == 1;
        return s;
    case 0x66:
        s.kind = StepKind::Attack2;
        s.value = bounded(field(key, 17), kLastAttackKind);
        s.flag = field(key, 25) != 1;
        return s;
    case 0x09:
        s = DuelStep{};
        s.kind = StepKind::Delay;
        s.count = core::keyField(key, 9, 4);
        return s;
    default:
        return std::nullopt;
    }
}

std::optional<DuelScript> scriptOf(const std::vector<ScriptNode> &children)
{
    const int n = int(children.size());
    for (int p = 0; p < n; ++p) {
        if (children[p].code != 0x68)
            continue;
        DuelScript script;
        script.startIndex = p;
        script.persons[0] = field(children[p].key, 9);
        script.persons[1] = field(children[p].key, 17);
        // Commands before the start are ignored, codes stepOf does not know are skipped, and the
        // last child is never read.
        for (int i = p + 1; i < n - 1; ++i)
            if (auto step = stepOf(children[i].code, children[i].key))
                script.steps.push_back(std::move(*step));
        return script;
    }
    return std::nullopt;
}

std::vector<ScriptNode> childrenOf(const core::DocTree &tree, core::NodeId parent)
{
    std::vector<ScriptNode> out;
    for (core::NodeId c = tree.firstChild(parent); c != core::kNoNode; c = tree.next(c))
        out.push_back({core::nodeNumber(tree, c), tree.key(c)});
    return out;
}

} // namespace commands::duel
