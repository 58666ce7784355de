/*
 * Builds an invented game folder in memory and writes it to disk. Person, item and troop names are
 * made from the small word lists by index and packed into fixed-width CP949 records. Those tables,
 * filler tables and generated JPEG and palette-index pictures are wrapped into E5 archives by
 * buildE5Archive with the identity dictionary. demoItemName reads demoItemType, so the two must
 * agree on which type ranges are weapons, armour and the rest. writeDemoGameFolder gathers every
 * archive, the executable image and the font and map files, then writes them one by one and stops
 * at the first failure.
 */
#include "core/game/demo_game_folder.h"

#include "core/game/demo_font_files.h"
#include "core/game/demo_map_files.h"
#include "core/game/e5_writer.h"
#include "platform/cp949.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QSaveFile>

#include <algorithm>

#include <cstring>

namespace core::game {

namespace {

const char16_t *const kFamily[] = {u"가", u"누", u"다", u"로", u"미", u"보", u"수", u"오", u"주", u"차", u"키", u"토", u"피", u"하"};
const char16_t *const kGiven[] = {u"람", u"솔", u"별", u"결", u"빛", u"들", u"샘", u"온", u"윤", u"하늘", u"바람", u"여울", u"나래", u"슬기", u"가온", u"새벽"};
const char16_t *const kWeaponKinds[] = {u"검", u"창", u"도끼", u"활", u"부채", u"철퇴", u"단검", u"장궁", u"쌍검", u"언월도"};
const char16_t *const kArmourKinds[] = {u"갑옷", u"투구", u"방패", u"가죽옷", u"비늘갑", u"두루마기"};
const char16_t *const kAssistKinds[] = {u"환약", u"부적", u"책", u"반지", u"거울", u"구슬", u"피리", u"깃발"};
const char16_t *const kMaterials[] = {u"나무", u"구리", u"쇠", u"은", u"금", u"옥", u"별빛", u"달빛"};
const char16_t *const kTroopKinds[] = {u"보병", u"궁병", u"기병", u"창병", u"도적", u"책사", u"무희", u"수군", u"포병", u"장수", u"군악", u"의원"};

// The index wraps modulo the list length. For example, i = 17 on the 14-entry kFamily gives entry
// 3, "로".
template <size_t N>
QString pick(const char16_t *const (&list)[N], int i)
{
    return QString::fromUtf16(list[size_t(i) % N]);
}

// Encodes to CP949 and cuts to `width` bytes, with no terminator written. Bytes past the text keep
// what the caller's zero-filled buffer held. There is no bounds check, so pos + width must lie
// inside `bytes`.
void putField(QByteArray &bytes, qint64 pos, const QString &text, int width)
{
    const QByteArray enc = platform::Cp949::encode(text).left(width);
    std::memcpy(bytes.data() + pos, enc.constData(), size_t(enc.size()));
}

// A 25-byte record: the name in bytes 0–16, the type in byte 17, and bytes 18–24 filled from
// (n*7+k) & 0x3F, so each is 0–63.
QByteArray itemRecord(int n)
{
    QByteArray r(25, '\0');
    putField(r, 0, demoItemName(n), 17);
    r[17] = char(demoItemType(n));
    for (int k = 18; k < 25; ++k)
        r[k] = char((n * 7 + k) & 0x3F);
    return r;
}

// An 8-bit pixel picture (palette indexes) with a simple recognisable pattern.
QByteArray pixelImage(int width, int height, int seed)
{
    QByteArray px(qsizetype(width) * height, '\0');
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // "inside" is the middle half of the width and rows 9–55 of every 64-row band. For
            // width 48 that is x 13–35. Inside pixels get indexes 16–215 that change every 16
            // rows; all others are 0.
            const bool inside = x > width / 4 && x < 3 * width / 4 && (y % 64) > 8 && (y % 64) < 56;
            px[qsizetype(y) * width + x] = char(inside ? 16 + ((seed * 13 + y / 16) % 200) : 0);
        }
    return px;
}

bool writeFile(const QString &path, const QByteArray &bytes, QString *error)
{
    QDir().mkpath(QFileInfo(path).absolutePath());  // files may lie in subfolders
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves no half-written file.
    QSaveFile f(path);
    if (f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit())
        return true;
    if (error)
        *error = QStringLiteral("%1 파일을 쓰지 못했습니다: %2").arg(path, f.errorString());
    return false;
}

} // namespace

QString demoPersonName(int j)
{
    // Family from j % 14, given name from (j / 14) % 16, and a third syllable only from j = 224
    // on. For example, j = 230 gives "수" + "람" + kGiven[230/224 + 3 = 4] "빛", making "수람빛".
    return pick(kFamily, j) + pick(kGiven, j / 14) + (j >= 14 * 16 ? pick(kGiven, j / (14 * 16) + 3) : QString());
}

quint8 demoItemType(int n)
{
    // Only n 104–115 may take this branch, since the table has 12 entries; those are the items
    // demoStarFile writes.
    if (n >= 104) {
        static const quint8 star[12] = {3, 12, 21, 25, 30, 44, 71, 80, 19, 22, 60, 27};
        return star[n - 104];
    }
    // Ranges: n < 36 gives types 0–19, n 36–53 gives 20–25, n 54–63 gives 71–80, and n 64–103
    // gives 26–65.
    if (n < 36)
        return quint8(n % 20);
    if (n < 54)
        return quint8(20 + n % 6);
    if (n < 64)
        return quint8(71 + (n - 54)); // items of no equipment list
    return quint8(26 + n % 40);
}

QString demoItemName(int n)
{
    // The type picks the kind list (below 20 weapons, 20–25 armour, else assist items), and n / 8
    // picks within it. For example, n = 10 gives type 10, so "쇠" + "창".
    const quint8 t = demoItemType(n);
    const QString material = pick(kMaterials, n);
    if (t < 20)
        return material + pick(kWeaponKinds, n / 8);
    if (t <= 25)
        return material + pick(kArmourKinds, n / 8);
    return material + pick(kAssistKinds, n / 8);
}

QString demoTroopName(int i)
{
    // Kind from i % 12, number from i / 12 + 1. For example, i = 13 gives "궁병2".
    return pick(kTroopKinds, i) + QString::number(i / 12 + 1);
}

QByteArray demoPersonTable()
{
    // 1024 records of 32 bytes each. The name takes bytes 0–11 and byte 12 stays zero. j % 16 goes
    // little-endian into bytes 13–14. Byte 15 is j % 8, bytes 16–25 are (j+k) % 100, byte 26 is j
    // % 240, and the rest stay zero.
    QByteArray t(1024 * 32, '\0');
    for (int j = 0; j < 1024; ++j) {
        const qint64 at = qint64(j) * 32;
        putField(t, at, demoPersonName(j), 12);
        const quint16 face = quint16(j % 16);
        t[at + 13] = char(face & 0xFF);
        t[at + 14] = char(face >> 8);
        t[at + 15] = char(j % 8);
        for (int k = 16; k < 26; ++k)
            t[at + k] = char((j + k) % 100);
        t[at + 26] = char(j % 240);
    }
    return t;
}

QByteArray demoItemTable()
{
    QByteArray t;
    for (int n = 0; n < 104; ++n)
        t += itemRecord(n);
    return t;
}

QList<QByteArray> demoDataEntries()
{
    // The order is the person table, then the item table, then four fillers of 280, 320, 360 and
    // 400 bytes holding (i*k+k) % 23.
    QList<QByteArray> entries{demoPersonTable(), demoItemTable()};
    // Tables the editor does not read: small invented fillers.
    for (int k = 2; k < 6; ++k) {
        QByteArray filler(200 + 40 * k, '\0');
        for (qsizetype i = 0; i < filler.size(); ++i)
            filler[i] = char((i * k + k) % 23);
        entries << filler;
    }
    return entries;
}

QByteArray demoDataArchive()
{
    QList<E5StoredEntry> entries;
    for (const QByteArray &e : demoDataEntries())
        entries << E5StoredEntry::raw(e);
    return buildE5Archive(entries, identityDictionary());
}

QByteArray demoStarFile()
{
    QByteArray items;
    for (int n = 104; n < 116; ++n)
        items += itemRecord(n);
    // One raw entry placed so the records start at offset 650.
    return buildE5Archive({E5StoredEntry::raw(items)}, identityDictionary(), 650 - 272 - 12);
}

QByteArray demoExecutable(const DemoExeLayout &layout)
{
    // A zero-filled image starting with "MZ". Each troop name gets troopLength - 1 bytes, so the
    // last byte of each slot stays zero. Slots that would run past the end are skipped.
    QByteArray exe(layout.size, '\0');
    exe[0] = 'M';
    exe[1] = 'Z';
    for (int i = 0; i < layout.troopCount; ++i) {
        const qint64 at = layout.troopAddress + qint64(i) * layout.troopLength;
        if (at + layout.troopLength <= exe.size())
            putField(exe, at, demoTroopName(i), layout.troopLength - 1);
    }
    // 1024 two-byte entries of (p % 8, 0x01), each written only when both of its bytes fit.
    for (int p = 0; p < 1024; ++p) {
        const qint64 at = layout.unitModelAddress + 2 * qint64(p);
        if (at + 1 < exe.size()) {
            exe[at] = char(p % 8);
            exe[at + 1] = char(0x01);
        }
    }
    return exe;
}

QByteArray demoJpeg(int width, int height, int seed)
{
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(QColor::fromHsv((seed * 37) % 360, 120, 220));
    {
        QPainter p(&img);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromHsv((seed * 37 + 180) % 360, 160, 160));
        p.drawEllipse(QRect(width / 4, height / 5, width / 2, height / 2));
    }
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG", 85);
    return bytes;
}

QByteArray demoFaceArchive(int faces)
{
    QList<E5StoredEntry> entries;
    // faces + 7 entries: the first seven all use seed 0, then entry e uses seed e - 7.
    for (int e = 0; e < faces + 7; ++e)
        entries << E5StoredEntry::raw(demoJpeg(64, 80, e < 7 ? 0 : e - 7));
    return buildE5Archive(entries, identityDictionary());
}

QByteArray demoSpriteArchive(int models)
{
    QList<E5StoredEntry> entries;
    // Two 48×1280 palette pictures per model.
    for (int e = 0; e < 2 * models; ++e)
        entries << E5StoredEntry::raw(pixelImage(48, 1280, e));
    return buildE5Archive(entries, identityDictionary());
}

QByteArray demoUnitArchive(const QString &kind, int units)
{
    // ATK is 64 wide with 12 frames and Mov is 48 with 11. Any other kind is 48 wide with 5
    // frames. Each picture is w * frames rows tall.
    int w = 48, frames = 5;
    if (kind.compare(QStringLiteral("ATK"), Qt::CaseInsensitive) == 0) {
        w = 64;
        frames = 12;
    } else if (kind.compare(QStringLiteral("Mov"), Qt::CaseInsensitive) == 0) {
        frames = 11;
    }
    // A few distinct pictures, repeated: every unit number a demo person can
    // have gets an entry, and the archive stores each picture once.
    QList<QByteArray> pictures;
    // At most four distinct pictures. With units = 0 the entry loop never runs, so the modulo by
    // an empty list is never reached.
    for (int e = 0; e < std::min(units, 4); ++e)
        pictures << pixelImage(w, w * frames, e);
    QList<E5StoredEntry> entries;
    for (int e = 0; e < units; ++e)
        entries << E5StoredEntry::raw(pictures[e % pictures.size()]);
    return buildE5Archive(entries, identityDictionary());
}

QByteArray demoLogoArchive()
{
    QList<E5StoredEntry> entries;
    for (int e = 0; e < 6; ++e)
        entries << E5StoredEntry::raw(demoJpeg(e == 5 ? 640 : 64, e == 5 ? 400 : 64, 40 + e));
    return buildE5Archive(entries, identityDictionary());
}

QByteArray demoStageBackground(int seed)
{
    QImage img(640, 400, QImage::Format_RGB32);
    // The seed only shifts the hue, so the four stages differ in colour and share the same layout.
    const int hue = (seed * 47 + 25) % 360;
    const QColor floor = QColor::fromHsv(hue, 70, 175);
    img.fill(floor);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        // The point a person in cell (x, y) stands on.
        const auto cell = [](double x, double y) { return QPointF(8 * (x - y) + 336, 4 * (x + y) - 200); };
        // Floor tiles along the stage's two cell axes, four cells a tile.
        p.setPen(QPen(floor.darker(125), 1));
        // Lines every four cells from -8 to 112 along both axes, drawn past the picture so the
        // floor covers it.
        for (int k = -8; k <= 112; k += 4) {
            p.drawLine(cell(k, -20), cell(k, 120));
            p.drawLine(cell(-20, k), cell(120, k));
        }
        // A back wall and a rug, so that no two stages look alike.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromHsv(hue, 50, 110));
        p.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(640, 0), QPointF(640, 40), cell(50, 6), QPointF(0, 40)}));
        p.setBrush(QColor::fromHsv((hue + 150) % 360, 140, 150));
        // The rug is the diamond with corners at (336, 120), (496, 200), (336, 280) and (176,
        // 200).
        p.drawPolygon(QPolygonF({cell(40, 40), cell(60, 40), cell(60, 60), cell(40, 60)}));
    }
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG", 85);
    return bytes;
}

QByteArray demoMapArchive(int outer, int inner)
{
    // A few distinct pictures, repeated: every entry the settings' counts
    // reach has a picture, and the archive stores each one once.
    constexpr int kDistinct = 4;
    QList<QByteArray> outerPictures, stages;
    for (int k = 0; k < kDistinct; ++k) {
        outerPictures << demoJpeg(320, 200, 60 + k);
        stages << demoStageBackground(k);
    }
    QList<E5StoredEntry> entries;
    // Entries go in order: all outer pictures, then all stages, then the world map last.
    for (int e = 0; e < outer; ++e)
        entries << E5StoredEntry::raw(outerPictures[e % kDistinct]);
    for (int e = 0; e < inner; ++e)
        entries << E5StoredEntry::raw(stages[e % kDistinct]);
    // The world map is read only when its entry is exactly 256,000 bytes;
    // a JPEG decoder ignores what follows the picture.
    QByteArray world = demoJpeg(640, 480, 99);
    // Pads the JPEG with zeros up to exactly 256,000 bytes.
    world.append(256000 - world.size(), '\0');
    entries << E5StoredEntry::raw(world);
    // Four bytes between directory and data: the readers count entries as
    // (offset of entry 0) / 12 - 23.
    return buildE5Archive(entries, identityDictionary(), 4);
}

bool writeDemoGameFolder(const QString &folder, QString *error)
{
    // The folder is made first, and its failure is reported on its own.
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = QStringLiteral("%1 폴더를 만들지 못했습니다.").arg(folder);
        return false;
    }
    const QDir dir(folder);
    const QList<QPair<QString, QByteArray>> files = {
        {QStringLiteral("Data.e5"), demoDataArchive()},
        {QStringLiteral("star.e5"), demoStarFile()},
        {QStringLiteral("Ekd5.exe"), demoExecutable()},
        {QStringLiteral("face.e5"), demoFaceArchive()},
        {QStringLiteral("PMAPOBJ.e5"), demoSpriteArchive()},
        {QStringLiteral("UNIT_ATK.e5"), demoUnitArchive(QStringLiteral("ATK"))},
        {QStringLiteral("UNIT_Mov.e5"), demoUnitArchive(QStringLiteral("Mov"))},
        {QStringLiteral("UNIT_SPC.e5"), demoUnitArchive(QStringLiteral("SPC"))},
        {QStringLiteral("LOGO.e5"), demoLogoArchive()},
        {QStringLiteral("mmap.e5"), demoMapArchive()},
    };
    // Writes the built files, then the font and map files. On the first failure `error` is set by
    // writeFile and the files already written stay on disk.
    for (const auto &[name, bytes] : files + demoFontFiles() + demoMapFiles())
        if (!writeFile(dir.filePath(name), bytes, error))
            return false;
    return true;
}

} // namespace core::game
