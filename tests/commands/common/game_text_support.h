#pragma once
// Texts for the previews' tests written as characters: one code each.
#include "commands/common/dialogue_pages.h"

#include <QStringList>

namespace texttest {

inline commands::GameText codes(const QString &text)
{
    return commands::gameTextOf(text);
}

inline commands::GameLines lines(const QStringList &texts)
{
    commands::GameLines out;
    for (const QString &t : texts)
        out << commands::gameTextOf(t);
    return out;
}

} // namespace texttest
