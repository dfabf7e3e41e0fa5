// The ten preset slots: which files count as presets and under which title, the "&Presets" submenu
// with its separators, storing the chosen rows in the writer's order, and deleting.
#include "SettingsTestSupport.h"
#include "base/AtomicFile.h"
#include "base/TextTable.h"
#include "settings/Presets.h"

#include <QDir>
#include <utility>
#include <vector>

namespace {

// Runs each test on a started player whose slot files are velloria.ps0 to velloria.ps9 in the test
// folder. A slot s has menu item s + 4, and the separator in front of a run uses the item just
// before it, which is the item of the empty slot s - 1 or, for slot 0, item 3. Files written with
// Fill are seen only after GetPresets, the menu's refresh or a new start, while Store and Delete
// update the titles themselves.
class PresetSlots : public SettingsFixture {
protected:
    void SetUp() override { ASSERT_TRUE(Start()); }
    // Also runs when a test stops at a failed ASSERT, so a write failure that was switched on does
    // not reach the next test.
    void TearDown() override { AtomicFile::FailWritesAfterForTests(-1); }
    QString SlotPath(int slot) const { return AppPath(QStringLiteral("velloria.ps%1").arg(slot)); }
    void Fill(int slot, const QByteArray& firstLine) {
        WriteFile(QStringLiteral("velloria.ps%1").arg(slot), firstLine + "\r\nVolume=30\r\n");
    }
    // The preset submenu's visible items from the separator before slot 0 on: (item, caption).
    std::vector<std::pair<int, QString>> ShownItems() const {
        std::vector<std::pair<int, QString>> shown;
        // Item 3 is the separator before slot 0 and item 13 is slot 9.
        for (int item = 3; item <= 13; ++item) {
            const MenuItemState& m = player->window.Menu(QStringLiteral("mOLoadPSet"), item);
            if (m.Visible) shown.emplace_back(item, m.Caption);
        }
        return shown;
    }
    // Gives one flag for each row, as Store takes them. The row numbers index the vector
    // unchecked, so they must be smaller than the number of rows.
    static std::vector<bool> Ticked(std::initializer_list<int> rows) {
        std::vector<bool> ticked(Presets::Rows().size(), false);
        for (int r : rows)
            ticked[r] = true;
        return ticked;
    }
    Presets& presets() { return p().presets; }
};

using Items = std::vector<std::pair<int, QString>>;

// A title is kept to a few hundred characters where it is read (a file with a first line of a
// megabyte) and where it is stored; what is cut ends in an ellipsis.
TEST_F(PresetSlots, TitlesAreCappedWhereTheyAreReadAndStored) {
    // The first line is 1 MiB long, and the key is in capitals, which is accepted as well.
    Fill(2, "NAME=" + QByteArray(1024 * 1024, 'x'));
    presets().GetPresets();
    ASSERT_TRUE(presets().Title(2).has_value());
    // The ellipsis counts towards the limit, so the cut title has exactly MaxTitle characters.
    EXPECT_EQ(presets().Title(2)->size(), Presets::MaxTitle);
    EXPECT_TRUE(presets().Title(2)->endsWith(QChar(0x2026)));
    EXPECT_EQ(presets().Title(2)->left(5), QStringLiteral("xxxxx"));
    ASSERT_TRUE(presets().Store(3, QString(5000, u'y'), Ticked({0})));
    ASSERT_TRUE(presets().Title(3).has_value());
    EXPECT_EQ(presets().Title(3)->size(), Presets::MaxTitle);
    QFile stored(SlotPath(3));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    // Store has to shorten the title before it writes, not only in memory: the line would
    // otherwise have more than 5000 bytes.
    EXPECT_LT(stored.readLine().size(), 1000);
}

TEST_F(PresetSlots, SeparatorsStandBeforeEveryRunOfFilledSlots) {
    // The rows run on one player, so their order matters: each starts from the menu left by the
    // one before. The third row turns slot 1 from an item back into nothing, and the last, coming
    // after "all", needs item 3 hidden again. In "0, 1 and 3" the separator before slot 3 takes
    // item 6, which belongs to the empty slot 2.
    const struct {
        const char* what;
        std::vector<int> filled;
        Items shown;
    } cases[] = {
        {"none", {}, {}},
        {"0, 1 and 3", {0, 1, 3}, {{3, "-"}, {4, "&p0"}, {5, "&p1"}, {6, "-"}, {7, "&p3"}}},
        {"0 and 3 (1 deleted)", {0, 3}, {{3, "-"}, {4, "&p0"}, {6, "-"}, {7, "&p3"}}},
        {"the last alone", {9}, {{12, "-"}, {13, "&p9"}}},
        {"2 and 4", {2, 4}, {{5, "-"}, {6, "&p2"}, {7, "-"}, {8, "&p4"}}},
        {"all",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
         {{3, "-"},
          {4, "&p0"},
          {5, "&p1"},
          {6, "&p2"},
          {7, "&p3"},
          {8, "&p4"},
          {9, "&p5"},
          {10, "&p6"},
          {11, "&p7"},
          {12, "&p8"},
          {13, "&p9"}}},
        {"1 only: slot 0's separator gone again", {1}, {{4, "-"}, {5, "&p1"}}},
    };
    for (const auto& c : cases) {
        // Only the files are cleared. The menu keeps its old state until the click below reads the
        // slots again.
        for (int s = 0; s < Presets::Slots; ++s)
            QFile::remove(SlotPath(s));
        for (int s : c.filled)
            Fill(s, "Name=p" + QByteArray::number(s));
        p().menuCommands.Click(QStringLiteral("mOLoadPSet"), 2); // "&Refresh presets"
        EXPECT_EQ(ShownItems(), c.shown) << c.what;
    }
}

TEST_F(PresetSlots, OnlyAFirstLineThatNamesThePresetFillsASlot) {
    // An empty title and no title are different: "NAME=" fills the slot with an empty title, while
    // nullopt leaves the slot empty. The name must be on the first line, so "Name=Late" on the
    // second does not count.
    const struct {
        const char* what;
        QByteArray content; // "<none>": no file
        std::optional<QString> title;
    } cases[] = {
        {"the name line", "Name=Party\r\nVolume=30\r\n", QStringLiteral("Party")},
        {"the key in lower case", "name=quiet\r\n", QStringLiteral("quiet")},
        {"an empty title", "NAME=\r\n", QString()},
        {"an ampersand stays", "Name=Rock & Roll\r\n", QStringLiteral("Rock & Roll")},
        {"another setting first", "Volume=30\r\nName=Late\r\n", std::nullopt},
        {"a longer key", "NAMES=x\r\n", std::nullopt},
        {"an empty file", "", std::nullopt},
        {"no file", "<none>", std::nullopt},
    };
    for (const auto& c : cases) {
        QFile::remove(SlotPath(5));
        if (c.content != "<none>") WriteFile(QStringLiteral("velloria.ps5"), c.content);
        presets().GetPresets();
        EXPECT_EQ(presets().Title(5), c.title) << c.what;
        // Slot 5 has item 5 + 4 = 9.
        const MenuItemState& item = p().window.Menu(QStringLiteral("mOLoadPSet"), 9);
        EXPECT_EQ(item.Visible, c.title.has_value()) << c.what;
        if (c.title) {
            // The single ampersand in front is the menu's access key mark; one inside the title is
            // passed on as it is.
            EXPECT_EQ(item.Caption, u'&' + *c.title) << c.what;
        }
    }
    // A folder in a slot's place is an empty slot.
    QFile::remove(SlotPath(5));
    // Here a name in the slot's place exists but cannot be read as a file.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("velloria.ps5")));
    presets().GetPresets();
    EXPECT_FALSE(presets().Title(5));
}

TEST_F(PresetSlots, EachRowStoresItsOwnSettingsInTheWritersOrder) {
    const struct {
        int row;
        QStringList keys;
    } cases[] = {
        {0, {"RepeatMode"}},
        {1, {"Volume"}},
        {2, {"Fading"}},
        {3, {"ShowSpectrum"}},
        {4, {"GetFileInfos"}},
        {5, {"FollowSong"}},
        {6, {"RemoveMissingSongs"}},
        {7, {"RemovePlayedSongs"}},
        {8, {"EndSongMode"}},
        {9, {"DeleteFiles"}},
        {10, {"PlaylistDoubleClick"}},
        {11, {"ShowTrayIcon"}},
        {12, {"MinimizeToTray"}},
        {13, {"TrayLeftClick"}},
        {14, {"TrayRightClick"}},
        {15, {"ShowElapsedTime"}},
        {16, {"AlwaysShowTitle"}},
        {17, {"DisabledFiles"}},
        {18, {"SkipStreams", "SkipTrackers", "SkipCDAudio"}},
        {19, {"IgnoreUnderscored"}},
        {20, {"CheckAccurateStreams"}},
        {21, {"GetMP3Format"}},
    };
    // A new preset row without a case here fails at once instead of going untested.
    ASSERT_EQ(std::size(cases), Presets::Rows().size());
    for (const auto& c : cases) {
        // Each pass stores over the same slot, so a key left from the row before would show up in
        // the list.
        ASSERT_TRUE(presets().Store(2, QStringLiteral("One"), Ticked({c.row})));
        QStringList keys;
        // Only the part before the first "=" is compared; the values do not matter here.
        for (const QString& line : ReadCrLfLines(SlotPath(2)))
            keys << line.section(u'=', 0, 0);
        EXPECT_EQ(keys, QStringList{"Name"} + c.keys) << "row " << c.row;
    }
    // The standard selection, in the writer's order, and nothing ticked: the name alone.
    std::vector<bool> standard;
    for (const PresetRow& r : Presets::Rows())
        standard.push_back(r.standard);
    // The blanks before "Usual" are taken off when the title is stored.
    ASSERT_TRUE(presets().Store(2, QStringLiteral("   Usual"), standard));
    // The lines do not follow the row numbers: RepeatMode is row 0 but comes last.
    EXPECT_EQ(ReadCrLfLines(SlotPath(2)),
              (QStringList{"Name=Usual", "AlwaysShowTitle=0", "DeleteFiles=0", "Fading=1", "FollowSong=1",
                           "GetFileInfos=1", "MinimizeToTray=0", "RemoveMissingSongs=1",
                           "RemovePlayedSongs=0", "RepeatMode=1"}));
    ASSERT_TRUE(presets().Store(2, QStringLiteral("Bare"), Ticked({})));
    EXPECT_EQ(ReadCrLfLines(SlotPath(2)), QStringList{"Name=Bare"});
    EXPECT_EQ(presets().Title(2), QStringLiteral("Bare"));
    // Store alone brings slot 2's item, 2 + 4 = 6, up to date, without a call to GetPresets.
    EXPECT_EQ(p().window.Menu(QStringLiteral("mOLoadPSet"), 6).Caption, QStringLiteral("&Bare"));
}

TEST_F(PresetSlots, TitlesThatWouldBreakTheFileAndFailedWritesAreRefusedClearly) {
    ASSERT_TRUE(presets().Store(1, QStringLiteral("Kept"), Ticked({1})));
    // Compared after each refusal, so that even a partly written file would be noticed.
    const QByteArray kept = ReadBytes(SlotPath(1));
    // Blank titles are refused without a message, the others with one. Written as it is,
    // "Party\r\nVolume=0" would put "Volume=0" on a second line, where it would be read as a
    // setting of the preset.
    const struct {
        const char* what;
        QString title;
        bool message;
    } cases[] = {
        {"blank", QStringLiteral("   "), false},
        {"empty", QString(), false},
        {"a line break that would add a setting", QStringLiteral("Party\r\nVolume=0"), true},
        {"a bare line feed", QStringLiteral("A\nB"), true},
        {"a tab", QStringLiteral("A\tB"), true},
        {"a Unicode line separator", QStringLiteral("A\u2028B"), true},
    };
    for (const auto& c : cases) {
        view.Messages.clear();
        // Ticks one row more than the stored preset has, so a write that went through would change
        // the bytes.
        EXPECT_FALSE(presets().Store(1, c.title, Ticked({0, 1})));
        EXPECT_EQ(view.Messages, c.message ? QStringList{Text(616)} : QStringList{}) << c.what;
        EXPECT_EQ(ReadBytes(SlotPath(1)), kept) << c.what;
    }
    view.Messages.clear();
    // The write breaks off early. The message names the slot's file, and both the old file and the
    // title in memory stay.
    AtomicFile::FailWritesAfterForTests(3);
    EXPECT_FALSE(presets().Store(1, QStringLiteral("Full disk"), Ticked({0, 1})));
    AtomicFile::FailWritesAfterForTests(-1);
    EXPECT_EQ(view.Messages, QStringList{Text(617, SlotPath(1))});
    EXPECT_EQ(ReadBytes(SlotPath(1)), kept);
    EXPECT_EQ(presets().Title(1), QStringLiteral("Kept"));
}

TEST_F(PresetSlots, DeletingEmptiesTheSlotAndSaysWhenTheFileStays) {
    Fill(7, "Name=Gone");
    presets().GetPresets();
    ASSERT_TRUE(presets().Title(7));
    presets().Delete(7);
    EXPECT_FALSE(QFile::exists(SlotPath(7)));
    EXPECT_FALSE(presets().Title(7));
    // With the last preset gone its separator is hidden as well.
    EXPECT_TRUE(ShownItems().empty());
    // Deleting an empty slot does nothing and gives no message, so the list checked at the end
    // holds only the folder's.
    presets().Delete(7); // already empty
    EXPECT_TRUE(view.Messages.isEmpty());
    // Something that cannot be removed (a folder that is not empty) stays and is reported.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("velloria.ps7/inner")));
    presets().Delete(7);
    EXPECT_EQ(view.Messages, QStringList{Text(618, SlotPath(7))});
}

TEST_F(PresetSlots, TheSubmenuAppliesOpensAndIsIdleWhileBusy) {
    Fill(3, "Name=Quiet");
    // Reads the new file into the menu first; slot 3 is then item 3 + 4 = 7.
    p().menuCommands.Click(QStringLiteral("mOLoadPSet"), 2);
    // While this is set, both a preset and item 0, which opens the preset manager, ignore the
    // click.
    p().guards.Busy = true;
    p().menuCommands.Click(QStringLiteral("mOLoadPSet"), 7);
    p().menuCommands.Click(QStringLiteral("mOLoadPSet"), 0);
    // 200 is the volume a started player has here, and Fill wrote 30, so the two show whether the
    // preset was applied.
    EXPECT_EQ(p().settings.Volume, 200);
    EXPECT_EQ(view.PresetManagerOpened, 0);
    p().guards.Busy = false;
    // The same click as before now works, so it was the guard alone that held it back.
    p().menuCommands.Click(QStringLiteral("mOLoadPSet"), 7);
    EXPECT_EQ(p().settings.Volume, 30);
    p().menuCommands.Click(QStringLiteral("mOLoadPSet"), 0);
    EXPECT_EQ(view.PresetManagerOpened, 1);
}

TEST_F(PresetSlots, TheStartUpListsThePresets) {
    Fill(0, "Name=Morning");
    // SetUp has already started a player before the file existed, so the listing is tested on a
    // new one. Nothing here calls GetPresets or clicks the refresh item.
    FreshPlayer();
    ASSERT_TRUE(Start());
    EXPECT_EQ(ShownItems(), (Items{{3, "-"}, {4, "&Morning"}}));
}

} // namespace
