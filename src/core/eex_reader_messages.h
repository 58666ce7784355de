#pragma once
// The texts a load shows: why a file did not open, and its warnings.
#include "core/eex_reader_result.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace core {

// What the user is shown for a failed load of `path`: the damaged-file text
// below, or a Korean sentence saying what kept the file from opening.
QString eexLoadFailureMessage(const EexLoadResult &result, const QString &path);

// "EEX 파일 오류！ SeekAdr : 1A2B" - what the user is shown for a failed load.
QString eexLoadErrorMessage(std::int64_t seekAdr);
// One line per warning, for the message shown after a load with warnings.
QString eexLoadWarningMessage(const EexLoadWarning &warning);
// The message shown after a load with warnings, lines joined by CR LF: the
// first `listed` warnings (one that the document cannot be saved first), how
// many more there are, and the bytes a save drops and adds for all of them.
QString eexLoadWarningsText(const std::vector<EexLoadWarning> &warnings, int listed = 20);

} // namespace core
