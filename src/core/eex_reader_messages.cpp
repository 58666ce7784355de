/*
 * Turns the outcome of a load into the Korean texts the user reads. A failure maps, case by case,
 * to one sentence, most of them headed by the file's path, with sizes shown in binary units
 * alongside the grouped byte count. Warnings stay as fields until they are shown.
 * eexLoadWarningsText puts any Unsaveable warning first, merges warnings whose shown fields agree
 * into one line with a count, and makes text only for the lines it lists. It then adds up what a
 * save drops and adds through eexSaveByteChange.
 */
#include "core/eex_reader_messages.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <vector>

namespace core {

namespace {

// Numbers with thousands separators, whatever the desktop's locale.
QLocale groupedNumbers()
{
    // Resetting the C locale's number options turns on group separators, so 1234567 prints as
    // "1,234,567" on any desktop.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::DefaultNumberOptions);
    return c;
}

// "3.2 GB (3,435,973,836바이트)".
QString sizeText(std::int64_t bytes)
{
    const QLocale c = groupedNumbers();
    QString unit = QStringLiteral("바이트");
    double value = double(bytes);
    // The units are powers of 1024: 3,435,973,836 / 1024^3 gives 3.2, shown as "3.2 GB
    // (3,435,973,836바이트)".
    if (bytes >= 1024LL * 1024 * 1024) {
        value /= 1024.0 * 1024 * 1024;
        unit = QStringLiteral("GB");
    } else if (bytes >= 1024 * 1024) {
        value /= 1024.0 * 1024;
        unit = QStringLiteral("MB");
    } else if (bytes >= 1024) {
        value /= 1024.0;
        unit = QStringLiteral("KB");
    } else {
        // Under 1 KB only the count and the unit are shown, with no space and no brackets:
        // "512바이트".
        return c.toString(bytes) + unit;
    }
    return QStringLiteral("%1 %2 (%3바이트)").arg(c.toString(value, 'f', 1), unit, c.toString(qlonglong(bytes)));
}

} // namespace

QString eexLoadFailureMessage(const EexLoadResult &result, const QString &path)
{
    // Damaged and TooDeep do not use this head; they start with the SeekAdr text alone.
    const QString head = path + QStringLiteral("\r\n");
    switch (result.failure) {
    case EexLoadFailure::None:
    case EexLoadFailure::Cancelled:  // the user's own choice: nothing to say
        return {};
    case EexLoadFailure::Damaged:
        return eexLoadErrorMessage(result.errorOffset);
    case EexLoadFailure::TooDeep:
        // TooDeep is the SeekAdr line plus a second line naming the depth limit,
        // kMaxChildEventDepth.
        return eexLoadErrorMessage(result.errorOffset) + QStringLiteral("\r\n") +
               QStringLiteral("자사건이 %1단계보다 깊게 겹쳐 있어 열지 않았습니다. 자사건은 %1단계까지 열 수 있습니다.")
                   .arg(kMaxChildEventDepth);
    case EexLoadFailure::Missing:
        return head + QStringLiteral("존재하지 않는 파일입니다!");
    case EexLoadFailure::NotAFile:
        return head + QStringLiteral("파일이 아니라 폴더(또는 장치)라서 열 수 없습니다.");
    case EexLoadFailure::Unreadable:
        return head + QStringLiteral("파일을 읽을 수 없습니다. 읽기 권한이 있는지, 디스크에 문제가 없는지 확인해 주십시오.");
    case EexLoadFailure::TooLarge:
        // kMaxScenarioBytes is divided into whole megabytes for the limit, which prints as 256.
        return head + QStringLiteral("파일이 %1로 너무 커서 열지 않았습니다. 시나리오 파일은 %2MB까지 열 수 있습니다.")
                          .arg(sizeText(result.fileSize))
                          .arg(kMaxScenarioBytes / (1024 * 1024));
    case EexLoadFailure::NotEnoughMemory:
        // All three sizes are filled by one arg call, so their texts are substituted in a single
        // pass.
        return head + QStringLiteral("파일(%1)을 열려면 메모리가 약 %2 필요한데 시스템에 남은 메모리는 %3뿐이라 열지 "
                                     "않았습니다. 열려 있는 다른 문서는 그대로입니다. 다른 프로그램이나 문서를 닫고 "
                                     "다시 열어 보십시오.")
                          .arg(sizeText(result.fileSize), sizeText(result.memoryNeeded), sizeText(result.memoryAvailable));
    case EexLoadFailure::OutOfMemory:
        return head + QStringLiteral("메모리가 부족해 파일(%1)을 열지 못했습니다. 열려 있는 다른 문서는 그대로입니다.")
                          .arg(sizeText(result.fileSize));
    case EexLoadFailure::Overlapping: {
        // A repeatedScene of 0 or more means the Scene table names one Scene several times;
        // otherwise the overlap is placed by errorOffset. Both offsets print as upper-case hex
        // with no prefix.
        const QString why =
            result.repeatedScene >= 0
                ? QStringLiteral("Scene 표가 같은 Scene(위치 %1)을 %2번 가리켜 같은 바이트를 거듭 읽어야 합니다.")
                      .arg(QString::number(result.repeatedScene, 16).toUpper())
                      .arg(result.repeatedSceneTimes)
                : QStringLiteral("Scene이나 Section이 서로 겹쳐 같은 바이트를 거듭 읽어야 합니다(위치 %1).")
                      .arg(QString::number(result.errorOffset, 16).toUpper());
        // The read limit quoted here comes from eexReadBudget for this file's size, so the user
        // sees the same limit the reader applied.
        return head + why +
               QStringLiteral(" %1인 파일에서 %2 넘게 읽게 되는 손상된 파일이라 열지 않았습니다.")
                   .arg(sizeText(result.fileSize), sizeText(eexReadBudget(result.fileSize)));
    }
    case EexLoadFailure::ExtendedLayout:
        return head + QStringLiteral("이 파일은 파일 메뉴의 \"확장 형식으로 변환...\"이 쓰는 확장 형식이라 "
                                     "이 편집기에서 열 수 없습니다.");
    }
    // This is reached only for a value outside the enumerators, which gets no text.
    return {};
}

QString eexLoadErrorMessage(std::int64_t seekAdr)
{
    // The offset is upper-case hex, so 6699 prints as "1A2B".
    return QStringLiteral("EEX 파일 오류！ SeekAdr : ") + QString::number(seekAdr, 16).toUpper();
}

// The sign says what a save does with the bytes: an UnknownCode warning with byteCount 2 gives -2
// (dropped), BytesPastEnd with 16 gives +16 (added).
std::int64_t eexSaveByteChange(const EexLoadWarning &w)
{
    switch (w.kind) {
    case EexLoadWarning::Kind::UnknownCode:
    case EexLoadWarning::Kind::MarkerDropped:
    case EexLoadWarning::Kind::BytesAfterEnd:
    case EexLoadWarning::Kind::BytesSkipped:
        return -w.byteCount;
    case EexLoadWarning::Kind::MarkerAssumed:
    case EexLoadWarning::Kind::BytesReadTwice:
    case EexLoadWarning::Kind::BytesPastEnd:
        return w.byteCount;
    case EexLoadWarning::Kind::NestedLengthRepaired:
    case EexLoadWarning::Kind::Unsaveable:
        return 0;
    }
    return 0;
}

namespace {

QString warningText(const EexLoadWarning &w);

} // namespace

QString eexLoadWarningMessage(const EexLoadWarning &w)
{
    // A later pass reads the bytes as the earlier warnings left them.
    if (w.pass > 0)
        return QStringLiteral("(위 경고대로 고친 내용을 다시 읽은 %1번째 결과) ").arg(w.pass) + warningText(w);
    return warningText(w);
}

namespace {

QString warningText(const EexLoadWarning &w)
{
    // The count is grouped here; the placed lines at the end substitute w.byteCount ungrouped
    // instead.
    const QString count = groupedNumbers().toString(qlonglong(w.byteCount));
    const auto placeText = [](std::int64_t offset) {
        return QStringLiteral("위치 %1: ").arg(QString::number(offset, 16).toUpper());
    };
    QString what;
    switch (w.kind) {
    case EexLoadWarning::Kind::UnknownCode:
        // Kinds that set `what` keep %1 open and fall through to the placed line at the end; kinds
        // that return here show only an offset.
        what = QStringLiteral("알 수 없는 명령 코드 %1바이트를 건너뛰었습니다. 저장하면 이 바이트는 빠집니다.");
        break;
    case EexLoadWarning::Kind::MarkerDropped:
        what = QStringLiteral("중첩 목록이 없는 자사건설정 %1바이트를 건너뛰었습니다. 저장하면 이 바이트는 빠집니다.");
        break;
    case EexLoadWarning::Kind::MarkerAssumed:
        what = QStringLiteral("자사건설정을 추정해 %1바이트를 더했습니다. 저장하면 이 바이트가 더해집니다.");
        break;
    case EexLoadWarning::Kind::BytesAfterEnd:
        return placeText(w.offset) +
               QStringLiteral("마지막 Scene 뒤에 %1바이트가 더 있습니다. 저장하면 이 바이트는 빠집니다.").arg(count);
    case EexLoadWarning::Kind::BytesSkipped:
        if (w.section >= 0) {
            what = QStringLiteral("Section의 길이 안에 있지만 어느 명령에도 들지 않는 %1바이트를 건너뛰었습니다. "
                                  "저장하면 이 바이트는 빠집니다.");
            break;
        }
        return placeText(w.offset) +
               QStringLiteral("어느 Scene이나 Section에도 들지 않는 %1바이트를 건너뛰었습니다. 저장하면 이 바이트는 빠집니다.")
                   .arg(count);
    case EexLoadWarning::Kind::BytesReadTwice:
        // A stretch between 0 and byteCount means fewer bytes were each read more than twice. For
        // example, stretch 100 with byteCount 300 gives "100 bytes read several times, 300 added".
        if (w.stretch > 0 && w.stretch < w.byteCount)
            return placeText(w.offset) +
                   QStringLiteral("Scene이나 Section이 겹쳐 %1바이트를 여러 번 읽었습니다. 저장하면 이 바이트가 읽은 만큼 "
                                  "거듭 쓰여 %2바이트가 더해집니다.")
                       .arg(groupedNumbers().toString(qlonglong(w.stretch)), count);
        return placeText(w.offset) +
               QStringLiteral("Scene이나 Section이 겹쳐 %1바이트를 두 번 읽었습니다. 저장하면 이 바이트가 두 번 쓰여 더해집니다.")
                   .arg(count);
    case EexLoadWarning::Kind::BytesPastEnd:
        return placeText(w.offset) +
               QStringLiteral("파일이 목록 중간에서 끝나 그 뒤를 0으로 %1바이트 읽었습니다. 저장하면 이 바이트가 더해집니다.")
                   .arg(count);
    case EexLoadWarning::Kind::NestedLengthRepaired:
        what = QStringLiteral("자사건의 중첩 길이 %1이(가) 읽은 목록의 길이 %2와(과) 달라 %2(으)로 고쳤습니다. "
                              "저장하면 고친 길이가 쓰입니다.")
                   .arg(w.storedLength)
                   .arg(w.listLength);
        break;
    case EexLoadWarning::Kind::Unsaveable:
        // An Unsaveable line shows neither place nor count; its reason is already a sentence.
        return QStringLiteral("이 문서는 읽은 그대로는 저장할 수 없습니다. 저장하려 하면 다음 까닭으로 거부됩니다: ") + w.reason;
    }
    // Scene and section are shown 1-based. NestedLengthRepaired already filled both of its
    // numbers, so `what` is not filled again for it.
    return QStringLiteral("Scene %1, Section %2, 위치 %3: ")
               .arg(w.scene + 1)
               .arg(w.section + 1)
               .arg(QString::number(w.offset, 16).toUpper()) +
           (w.kind == EexLoadWarning::Kind::NestedLengthRepaired ? what : what.arg(w.byteCount));
}

} // namespace

namespace {

// What a warning's line shows, and nothing else: two warnings read alike
// exactly when these agree, so lines are merged without making their text.
struct ShownFields {
    int kind = 0;
    int pass = 0;
    int scene = 0;
    int section = 0;
    std::int64_t offset = 0;
    std::int64_t count = 0;
    std::int64_t stretch = 0;
    const QString *reason = nullptr;

    // Scene and section are kept only for kinds whose line shows them. For the rest they stay 0,
    // so warnings that differ only in Scene still merge into one line.
    explicit ShownFields(const EexLoadWarning &w) : kind(int(w.kind)), pass(w.pass)
    {
        using K = EexLoadWarning::Kind;
        const bool placed = w.kind == K::UnknownCode || w.kind == K::MarkerDropped || w.kind == K::MarkerAssumed ||
                            w.kind == K::NestedLengthRepaired || (w.kind == K::BytesSkipped && w.section >= 0);
        if (placed) {
            scene = w.scene;
            section = w.section;
        }
        switch (w.kind) {
        case K::Unsaveable:
            reason = &w.reason;
            // Unsaveable returns before offset is set, so two of them merge only when their
            // reasons agree.
            return;
        case K::NestedLengthRepaired:
            count = w.storedLength;
            stretch = w.listLength;
            break;
        case K::BytesReadTwice:
            count = w.byteCount;
            stretch = w.stretch > 0 && w.stretch < w.byteCount ? w.stretch : 0;
            break;
        case K::BytesSkipped:
            count = w.byteCount;
            // Outside a Section, -1 stays apart from every inside case, because those two lines
            // read differently.
            section = w.section >= 0 ? w.section : -1;  // inside a Section or not reads differently
            break;
        default:
            count = w.byteCount;
            break;
        }
        offset = w.offset;
    }

    int compare(const ShownFields &o) const
    {
        // The kinds, places and counts decide the order first. Only Unsaveable carries a reason,
        // so when both kinds agree either both reasons are set or neither is.
        const auto tie = [](const ShownFields &f) {
            return std::tuple(f.kind, f.pass, f.offset, f.scene, f.section, f.count, f.stretch);
        };
        if (tie(*this) != tie(o))
            return tie(*this) < tie(o) ? -1 : 1;
        if (!reason || !o.reason)
            return 0;
        return reason->compare(*o.reason);
    }
};

} // namespace

QString eexLoadWarningsText(const std::vector<EexLoadWarning> &warnings, int listed)
{
    // The order of the lines: one that the document cannot be saved first.
    std::vector<std::uint32_t> order;
    // Two passes: the first collects the Unsaveable indices, and the second sums byte changes over
    // all warnings while appending the rest. File order is kept within each group.
    order.reserve(warnings.size());
    for (std::size_t i = 0; i < warnings.size(); ++i)
        if (warnings[i].kind == EexLoadWarning::Kind::Unsaveable)
            order.push_back(std::uint32_t(i));
    std::int64_t dropped = 0, added = 0;
    for (std::size_t i = 0; i < warnings.size(); ++i) {
        const std::int64_t change = eexSaveByteChange(warnings[i]);
        (change < 0 ? dropped : added) += change < 0 ? -change : change;
        if (warnings[i].kind != EexLoadWarning::Kind::Unsaveable)
            order.push_back(std::uint32_t(i));
    }
    // Warnings that read alike are one line, at the place of the first, with
    // how often they occur: sorted by what they show, places breaking ties.
    std::vector<std::uint32_t> byFields(order.size());
    for (std::size_t p = 0; p < byFields.size(); ++p)
        byFields[p] = std::uint32_t(p);
    // The sort is over positions in `order`, with ties broken by position, so the first element of
    // each run of alike warnings is the one listed earliest.
    std::sort(byFields.begin(), byFields.end(), [&](std::uint32_t a, std::uint32_t b) {
        const int c = ShownFields(warnings[order[a]]).compare(ShownFields(warnings[order[b]]));
        return c != 0 ? c < 0 : a < b;
    });
    // Only a run's first position gets its count. Warnings at positions 2, 5 and 9 that read alike
    // give times[2] = 3, and 5 and 9 stay 0.
    std::vector<std::uint32_t> times(order.size(), 0);  // at a line's first place: how often it occurs
    qsizetype distinct = 0;
    for (std::size_t i = 0; i < byFields.size();) {
        const ShownFields first(warnings[order[byFields[i]]]);
        std::size_t j = i + 1;
        while (j < byFields.size() && first.compare(ShownFields(warnings[order[byFields[j]]])) == 0)
            ++j;
        times[byFields[i]] = std::uint32_t(j - i);
        ++distinct;
        i = j;
    }
    // The sorted positions are freed before any text is made.
    byFields = {};

    // Only the lines shown are made.
    const QLocale numbers = groupedNumbers();
    // A negative `listed` counts as 0, so only the "more" line and the totals remain.
    const qsizetype shown = std::min<qsizetype>(distinct, std::max(listed, 0));
    QStringList lines;
    // This walks in `order`, so a merged line stands where its first warning does.
    for (std::size_t p = 0; p < order.size() && lines.size() < shown; ++p) {
        if (times[p] == 0)
            continue;
        const QString line = eexLoadWarningMessage(warnings[order[p]]);
        lines.append(times[p] > 1 ? line + QStringLiteral(" (%1번)").arg(times[p]) : line);
    }
    if (distinct > shown)
        lines.append(QStringLiteral("… 그 밖에 %1건이 더 있습니다.").arg(numbers.toString(qlonglong(distinct - shown))));
    // The totals appear only for more than one warning, since a single line already states its own
    // change.
    if (warnings.size() > 1 && (dropped > 0 || added > 0))
        lines.append(QStringLiteral("모두 합해 저장하면 %1바이트가 빠지고 %2바이트가 더해집니다.")
                         .arg(numbers.toString(qlonglong(dropped)), numbers.toString(qlonglong(added))));
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace core
