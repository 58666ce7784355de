#include "core/game/demo_game_folder.h"

#include "core/game/e5_archive.h"
#include "core/settings_defaults.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstring>

using namespace core::game;

namespace {

int defaultCount(const char *key)
{
    for (const core::SettingDefault &d : core::settingDefaults())
        if (std::strcmp(d.section, "Setting") == 0 && std::strcmp(d.key, key) == 0)
            return QString::fromLatin1(d.value).toInt();
    ADD_FAILURE() << key;
    return 0;
}

} // namespace

// The stage picker reads inner background n at entry MMap1Max + n and the
// world-map picker the last entry: with the counts a first start writes,
// every inner background of the list is a stage picture and the world map
// is still last.
TEST(DemoGameFolder, MapArchiveHoldsEveryInnerBackgroundWhereTheSettingsPointAndTheWorldMapLast)
{
    const int outer = defaultCount("MMap1Max"), inner = defaultCount("MMap2Max");
    ASSERT_GT(inner, 0);
    const QByteArray archive = demoMapArchive();
    for (int n = 0; n < inner; ++n) {
        const E5Entry e = readE5EntryFromBytes(archive, outer + n);
        ASSERT_TRUE(e.ok()) << n;
        EXPECT_EQ(QImage::fromData(e.bytes).size(), QSize(640, 400)) << n;
    }
    const int count = *bytesToLongBE(archive, 280) / 12 - 23;
    EXPECT_EQ(count, outer + inner + 1);
    const E5Entry world = readE5EntryFromBytes(archive, count - 1);
    ASSERT_TRUE(world.ok());
    EXPECT_EQ(world.bytes.size(), 256000);
    EXPECT_FALSE(QImage::fromData(world.bytes).isNull());
    // Entries that show the same picture are stored once.
    EXPECT_LT(archive.size(), 256000 + 16 * 60000);
}
