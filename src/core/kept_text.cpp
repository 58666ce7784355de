#include "core/kept_text.h"

#include "platform/cp949.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace core {

namespace {

constexpr QChar kReplacement(u'\uFFFD');
// Earlier texts of a box remembered for its undo; older ones are forgotten.
constexpr std::size_t kRememberedStates = 100;

bool isLeadByte(char b)
{
    const auto u = quint8(b);
    return u >= 0x81 && u <= 0xFE;
}

// A box's line breaks, whatever the box made of them: one line feed each (a
// CR LF the user brings in is one line break, like a CR alone).
QString lineFeeds(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (QChar &c : text)
        if (c == u'\r' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = u'\n';
    return text;
}

} // namespace

WrittenText joinStretches(const QByteArray &stored, const QList<TextStretch> &stretches)
{
    const qsizetype n = stored.size();
    // Neighbouring stored stretches are one, and so are neighbouring added
    // bytes: only where they meet something else is there a seam.
    QList<TextStretch> parts;
    for (const TextStretch &s : stretches) {
        const bool kept = s.from < s.to;
        if (!kept && s.added.isEmpty())
            continue;
        if (!parts.isEmpty()) {
            TextStretch &last = parts.back();
            const bool lastKept = last.from < last.to;
            if (kept && lastKept && last.to == s.from) {
                last.to = s.to;
                continue;
            }
            if (!kept && !lastKept) {
                last.added += s.added;
                continue;
            }
        }
        parts.append(s);
    }

    // How the box reads the stored bytes (where each character starts) and
    // how the game reads them (a lead byte takes the next byte, whatever it is).
    QList<qsizetype> starts;
    platform::Cp949::decode(stored, &starts);
    std::vector<char> unitStart(std::size_t(n) + 2, 0), gameStart(std::size_t(n) + 2, 0);
    for (qsizetype q : starts)
        unitStart[std::size_t(q)] = 1;
    for (qsizetype i = 0; i < n; i += isLeadByte(stored[i]) ? 2 : 1)
        gameStart[std::size_t(i)] = 1;
    // A byte that is a character of its own from 80 on: no CP949 character.
    const auto lone = [&](qsizetype q) {
        return q >= 0 && q < n && quint8(stored[q]) >= 0x80 && unitStart[std::size_t(q)] && unitStart[std::size_t(q + 1)];
    };

    // A lone lead byte at a stretch's start that the game read as the second
    // byte of a code would now take the byte after it.
    std::vector<char> dropFirst(std::size_t(parts.size()), 0);
    for (qsizetype k = 0; k < parts.size(); ++k) {
        const TextStretch &p = parts[k];
        const bool seamBefore = k > 0 || p.from > 0;
        dropFirst[std::size_t(k)] = p.from < p.to && seamBefore && lone(p.from) && isLeadByte(stored[p.from]) &&
                                    !gameStart[std::size_t(p.from)];
    }
    // The first byte each part is written with.
    const auto firstByte = [&](qsizetype k) -> int {
        const TextStretch &p = parts[k];
        if (p.from >= p.to)
            return quint8(p.added[0]);
        return dropFirst[std::size_t(k)] ? '?' : quint8(stored[p.from]);
    };

    WrittenText out;
    out.bytes.reserve(n + 16);
    for (qsizetype k = 0; k < parts.size(); ++k) {
        const TextStretch &p = parts[k];
        if (p.from >= p.to) {
            out.bytes += p.added;
            continue;
        }
        const qsizetype at = out.bytes.size();
        out.bytes.append(stored.constData() + p.from, p.to - p.from);
        std::vector<qsizetype> dropped;
        if (dropFirst[std::size_t(k)])
            dropped.push_back(p.from);
        const bool seamAfter = k + 1 < parts.size() || p.to < n;
        const qsizetype last = p.to - 1;
        if (seamAfter && lone(last) && isLeadByte(stored[last]) && !(dropFirst[std::size_t(k)] && last == p.from)) {
            if (gameStart[std::size_t(last)]) {
                // The game would read it with the new byte after it.
                dropped.push_back(last);
            } else if (k + 1 < parts.size()) {
                // The game reads it with the lone lead byte before it, but the
                // box would read it with the new byte after it; as "?" it
                // would leave that lead byte to take the "?".
                const char pair[2] = {stored[last], char(firstByte(k + 1))};
                if (!platform::Cp949::decode(QByteArray(pair, 2)).contains(kReplacement)) {
                    dropped.push_back(last);
                    if (last - 1 >= p.from && lone(last - 1))
                        dropped.push_back(last - 1);
                }
            }
        }
        for (qsizetype q : dropped)
            out.bytes[at + q - p.from] = '?';
        out.unreadableReplaced = out.unreadableReplaced || !dropped.empty();
        for (qsizetype q = p.from; q < p.to && !out.keptUnreadable; ++q)
            out.keptUnreadable = lone(q) && std::find(dropped.begin(), dropped.end(), q) == dropped.end();
    }
    return out;
}

// --- TextOwners ----------------------------------------------------------------

TextOwners::TextOwners(const QString &shown) : m_text(shown), m_owners(shown.size())
{
    std::iota(m_owners.begin(), m_owners.end(), qsizetype(0));
    changed(false);
}

TextOwners::TextOwners(const QString &text, const QList<qsizetype> &owners) : m_text(text), m_owners(owners)
{
    m_owners.resize(text.size(), qsizetype(-1));
    changed(false);
}

void TextOwners::replace(qsizetype at, qsizetype removed, const QString &added)
{
    at = std::clamp<qsizetype>(at, 0, m_text.size());
    removed = std::clamp<qsizetype>(removed, 0, m_text.size() - at);
    if (removed == 0 && added.isEmpty())
        return;
    m_text.replace(at, removed, added);
    m_owners.remove(at, removed);
    m_owners.insert(at, added.size(), qsizetype(-1));
    changed(!added.isEmpty());
}

void TextOwners::reported(qsizetype at, qsizetype removed, qsizetype added, const QString &now)
{
    Q_UNUSED(added);
    const QString &old = m_text;
    qsizetype rem = 0, add = 0;
    bool fits = at >= 0 && at <= old.size() && at <= now.size() && removed >= 0;
    if (fits) {
        // A document counts its closing paragraph mark too: the report may
        // reach one past the end.
        rem = std::min(removed, old.size() - at);
        add = now.size() - old.size() + rem;
        fits = add >= 0 && add <= now.size() - at && QStringView(old).left(at) == QStringView(now).left(at) &&
               QStringView(old).mid(at + rem) == QStringView(now).mid(at + add);
    }
    if (!fits) {
        at = 0;
        rem = old.size();
        add = now.size();
    }
    // A report may take in characters that stayed (a change of colour, or a
    // paste reported up to the end of the document): they keep their stored
    // bytes. Such a report runs on past the change, so its end is trimmed
    // first.
    while (rem > 0 && add > 0 && old[at + rem - 1] == now[at + add - 1]) {
        --rem;
        --add;
    }
    while (rem > 0 && add > 0 && old[at] == now[at]) {
        ++at;
        --rem;
        --add;
    }
    replace(at, rem, now.mid(at, add));
}

void TextOwners::follow(const QString &now, qsizetype cursor)
{
    const QString &old = m_text;
    const qsizetype tail = now.size() - cursor;
    if (cursor < 0 || tail < 0 || tail > old.size() || QStringView(now).mid(cursor) != QStringView(old).right(tail)) {
        reported(0, old.size(), now.size(), now);
        return;
    }
    const qsizetype most = std::min(cursor, old.size() - tail);
    qsizetype head = 0;
    while (head < most && old[head] == now[head])
        ++head;
    replace(head, old.size() - tail - head, now.mid(head, cursor - head));
}

void TextOwners::changed(bool added)
{
    // Only an edit that brings characters in can be an undo of a removal;
    // a removal never takes another text's owners (which of two look-alikes
    // went is the box's report).
    if (added) {
        for (const auto &[text, owners] : m_states) {
            if (text == m_text) {
                m_owners = owners;
                break;
            }
        }
    }
    m_states.emplace_front(m_text, m_owners);
    if (m_states.size() > kRememberedStates)
        m_states.pop_back();
}

// --- KeptText ------------------------------------------------------------------

KeptText::KeptText(const QByteArray &stored) : m_stored(stored)
{
    QList<qsizetype> starts;
    const QString decoded = platform::Cp949::decode(stored, &starts);
    m_shown.reserve(decoded.size());
    m_groupStart.reserve(decoded.size() + 1);
    qsizetype group = 0;  // where the pending carriage returns begin
    for (qsizetype i = 0; i < decoded.size(); ++i) {
        if (decoded[i] == u'\r')
            continue;
        m_shown += decoded[i];
        m_groupStart.append(group);
        group = starts[i + 1];
    }
    m_groupStart.append(group);
}

KeptText::Written KeptText::write(const QString &text, const QList<qsizetype> &owners) const
{
    Written w;
    QList<TextStretch> parts;
    QString fresh;
    const auto flush = [&] {
        if (fresh.isEmpty())
            return;
        const QString lines = lineFeeds(fresh);
        w.replaced = w.replaced || !platform::Cp949::canEncode(lines);
        parts.append({0, 0, platform::Cp949::encode(lines)});
        fresh.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype o = owners.value(i, -1);
        if (o >= 0 && o < m_shown.size() && m_shown[o] == text[i]) {
            flush();
            parts.append({m_groupStart[o], m_groupStart[o + 1], {}});
        } else {
            fresh += text[i];
        }
    }
    flush();
    if (m_groupStart.back() < m_stored.size())
        parts.append({m_groupStart.back(), m_stored.size(), {}});
    w.text = joinStretches(m_stored, parts);
    return w;
}

QByteArray KeptText::bytesFor(const QString &text, const QList<qsizetype> &owners) const
{
    return write(text, owners).text.bytes;
}

TextLoss KeptText::loss(const QString &text, const QList<qsizetype> &owners) const
{
    const Written w = write(text, owners);
    return {w.replaced, w.text.keptUnreadable, w.text.unreadableReplaced};
}

QList<qsizetype> KeptText::guessOwners(const QString &loaded, const QString &edited) const
{
    TextOwners owners(loaded);
    owners.reported(0, loaded.size(), edited.size(), edited);
    return owners.owners();
}

QByteArray KeptText::bytesFor(const QString &loaded, const QString &edited) const
{
    if (edited == loaded)
        return m_stored;
    if (loaded != m_shown)
        return platform::Cp949::encode(lineFeeds(edited));
    return bytesFor(edited, guessOwners(loaded, edited));
}

TextLoss KeptText::loss(const QString &loaded, const QString &edited) const
{
    if (edited == loaded)
        return {false, m_shown.contains(kReplacement), false};
    if (loaded != m_shown)
        return {!platform::Cp949::canEncode(lineFeeds(edited)), false, false};
    return loss(edited, guessOwners(loaded, edited));
}

} // namespace core
