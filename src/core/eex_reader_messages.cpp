#include "core/eex_reader_messages.h"

#include <QHash>
#include <QLocale>
#include <QStringList>

#include <algorithm>

namespace core {

namespace {

// Numbers with thousands separators, whatever the desktop's locale.
QLocale groupedNumbers()
{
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
        return c.toString(bytes) + unit;
    }
    return QStringLiteral("%1 %2 (%3바이트)").arg(c.toString(value, 'f', 1), unit, c.toString(qlonglong(bytes)));
}

} // namespace

QString eexLoadFailureMessage(const EexLoadResult &result, const QString &path)
{
    const QString head = path + QStringLiteral("\r\n");
    switch (result.failure) {
    case EexLoadFailure::None:
    case EexLoadFailure::Cancelled:  // the user's own choice: nothing to say
        return {};
    case EexLoadFailure::Damaged:
        return eexLoadErrorMessage(result.errorOffset);
    case EexLoadFailure::TooDeep:
        return eexLoadErrorMessage(result.errorOffset) + QStringLiteral("\r\n") +
               QStringLiteral("자식 사건이 %1단계보다 깊게 중첩되어 있어 열지 않았습니다. 자식 사건은 %1단계까지 열 수 있습니다.")
                   .arg(kMaxChildEventDepth);
    case EexLoadFailure::Missing:
        return head + QStringLiteral("존재하지 않는 파일입니다!");
    case EexLoadFailure::NotAFile:
        return head + QStringLiteral("파일이 아니라 폴더(또는 장치)라서 열 수 없습니다.");
    case EexLoadFailure::Unreadable:
        return head + QStringLiteral("파일을 읽을 수 없습니다. 읽기 권한이 있는지, 디스크에 문제가 없는지 확인해 주십시오.");
    case EexLoadFailure::TooLarge:
        return head + QStringLiteral("파일이 %1로 너무 커서 열지 않았습니다. 시나리오 파일은 %2MB까지 열 수 있습니다.")
                          .arg(sizeText(result.fileSize))
                          .arg(kMaxScenarioBytes / (1024 * 1024));
    case EexLoadFailure::OutOfMemory:
        return head + QStringLiteral("메모리가 부족해 파일(%1)을 열지 못했습니다. 열려 있는 다른 문서는 그대로입니다.")
                          .arg(sizeText(result.fileSize));
    case EexLoadFailure::Overlapping: {
        const QString why =
            result.repeatedScene >= 0
                ? QStringLiteral("Scene 표가 같은 Scene(위치 %1)을 %2번 가리켜 같은 바이트를 거듭 읽어야 합니다.")
                      .arg(QString::number(result.repeatedScene, 16).toUpper())
                      .arg(result.repeatedSceneTimes)
                : QStringLiteral("Scene이나 Section이 서로 겹쳐 같은 바이트를 거듭 읽어야 합니다(위치 %1).")
                      .arg(QString::number(result.errorOffset, 16).toUpper());
        return head + why +
               QStringLiteral(" %1인 파일에서 %2 넘게 읽게 되는 손상된 파일이라 열지 않았습니다.")
                   .arg(sizeText(result.fileSize), sizeText(eexReadBudget(result.fileSize)));
    }
    case EexLoadFailure::ExtendedLayout:
        return head + QStringLiteral("이 파일은 파일 메뉴의 \"확장 형식으로 변환...\"이 쓰는 확장 형식이라 "
                                     "이 편집기에서 열 수 없습니다.");
    }
    return {};
}

QString eexLoadErrorMessage(std::int64_t seekAdr)
{
    return QStringLiteral("EEX 파일 오류！ SeekAdr : ") + QString::number(seekAdr, 16).toUpper();
}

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
    const QString count = groupedNumbers().toString(qlonglong(w.byteCount));
    const auto placeText = [](std::int64_t offset) {
        return QStringLiteral("위치 %1: ").arg(QString::number(offset, 16).toUpper());
    };
    QString what;
    switch (w.kind) {
    case EexLoadWarning::Kind::UnknownCode:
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
        return QStringLiteral("이 문서는 읽은 그대로는 저장할 수 없습니다. 저장하려 하면 다음 까닭으로 거부됩니다: ") + w.reason;
    }
    return QStringLiteral("Scene %1, Section %2, 위치 %3: ")
               .arg(w.scene + 1)
               .arg(w.section + 1)
               .arg(QString::number(w.offset, 16).toUpper()) +
           (w.kind == EexLoadWarning::Kind::NestedLengthRepaired ? what : what.arg(w.byteCount));
}

} // namespace

QString eexLoadWarningsText(const std::vector<EexLoadWarning> &warnings, int listed)
{
    std::vector<const EexLoadWarning *> order;
    for (const EexLoadWarning &w : warnings)
        if (w.kind == EexLoadWarning::Kind::Unsaveable)
            order.push_back(&w);
    std::int64_t dropped = 0, added = 0;
    for (const EexLoadWarning &w : warnings) {
        const std::int64_t change = eexSaveByteChange(w);
        (change < 0 ? dropped : added) += change < 0 ? -change : change;
        if (w.kind != EexLoadWarning::Kind::Unsaveable)
            order.push_back(&w);
    }
    // Warnings that read alike are one line, with how often they occur.
    QStringList distinct;
    std::vector<int> times;
    QHash<QString, int> seen;
    for (const EexLoadWarning *w : order) {
        const QString line = eexLoadWarningMessage(*w);
        const auto found = seen.constFind(line);
        if (found != seen.constEnd()) {
            ++times[std::size_t(*found)];
            continue;
        }
        seen.insert(line, int(distinct.size()));
        distinct.append(line);
        times.push_back(1);
    }
    const QLocale numbers = groupedNumbers();
    const qsizetype shown = std::min<qsizetype>(distinct.size(), std::max(listed, 0));
    QStringList lines;
    for (qsizetype i = 0; i < shown; ++i)
        lines.append(times[std::size_t(i)] > 1 ? distinct[i] + QStringLiteral(" (%1번)").arg(times[std::size_t(i)])
                                               : distinct[i]);
    if (distinct.size() > shown)
        lines.append(QStringLiteral("… 그 밖에 %1건이 더 있습니다.").arg(numbers.toString(qlonglong(distinct.size() - shown))));
    if (warnings.size() > 1 && (dropped > 0 || added > 0))
        lines.append(QStringLiteral("모두 합해 저장하면 %1바이트가 빠지고 %2바이트가 더해집니다.")
                         .arg(numbers.toString(qlonglong(dropped)), numbers.toString(qlonglong(added))));
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace core
