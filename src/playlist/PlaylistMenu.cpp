/*
 * Turns menu clicks, given as item indices, into playlist actions. Playing, removing and copying
 * go on to other members of the player, while the searches are done here and end in
 * Playlist::SelectEntry. CurrentSongEntry finds the playing song for both the song submenu and
 * FindCurrent, which take its 0 as no song. FindText is shared by the search methods: AskFindText
 * sets it and FindNext reads it, so a repeated search needs no new question.
 */
#include "playlist/PlaylistMenu.h"

#include "base/TextTable.h"
#include "core/Player.h"
#include "settings/SettingMarks.h"

// Clicks are dropped while the player is busy or working. Indices without a case, such as 3 and 9,
// do nothing.
void PlaylistMenu::mPMenu_Click(int index) {
    if (p_.guards.Busy || p_.guards.Working) return;
    switch (index) {
    case 0:
    case 1:
    case 2:
        // The index is cast as it is, so items 0 to 2 must match the ChosenPlay values.
        p_.songOrder.PlayChosenEntry(static_cast<ChosenPlay>(index), false);
        break;
    case 4:
        FindCurrent();
        break;
    case 5:
        Find();
        break;
    case 6:
        if (FindText.isEmpty() && !AskFindText()) return;
        FindNext();
        break;
    case 7:
        SelectRandom();
        break;
    case 8:
        GoToDirectory();
        break;
    case 10:
        InvertSelection();
        break;
    case 11:
        p_.playlistRemoval.RemoveSelected(true);
        break;
    case 12:
        p_.playlistRemoval.RemoveSelected(false);
        break;
    case 13:
        p_.playlistCopy.CopyToEnd();
        break;
    case 14:
        p_.playlistCopy.Crop();
        break;
    case 16:
        p_.playlistCopy.CopyNames(false);
        break;
    case 17:
        p_.playlistCopy.CopyNames(true);
        break;
    case 19:
        p_.playlistRemoval.RemoveAndDelete();
        break;
    case 21:
        OpenInFileManager();
        break;
    case 23:
        p_.settings.ShowSongTitles = !p_.settings.ShowSongTitles;
        SettingMarks::ShowSongTitles(p_);
        break;
    default:
        break;
    }
}

// Acts on the entry of the song that plays, whatever rows are selected.
void PlaylistMenu::mUMenu_Click(int index) {
    const Playlist& list = p_.playlist;
    const int e = CurrentSongEntry();
    if (e == 0 || list.Path(e).isEmpty()) return;
    switch (index) {
    case 0:
        p_.view.SetClipboardText(SongControl::EntryFileName(list.EntryRecord(e)));
        break;
    case 1:
        p_.view.SetClipboardText(list.Path(e));
        break;
    case 3:
        // RemoveAndDelete collects its files from the selected rows, so the song's entry must be
        // selected first.
        p_.playlist.SelectEntry(e, false);
        p_.playlistRemoval.RemoveAndDelete();
        break;
    case 5:
        if (list.Path(e).startsWith(u'/')) p_.view.ShowInFileManager(list.Path(e));
        break;
    default:
        break;
    }
}

int PlaylistMenu::CurrentSongEntry() const {
    if (p_.play.SongPath.isEmpty() || p_.playlist.EntryCount() == 0) return 0;
    return p_.playlist.FindEntry(p_.play.SongPath, p_.play.SongPath);
}

void PlaylistMenu::FindCurrent() {
    Playlist& list = p_.playlist;
    int c = CurrentSongEntry();
    const std::vector<int> selected = list.SelectedRows();
    // This is the focus row when exactly one row is selected, otherwise 0, so with several rows
    // selected a found song is selected directly.
    const int a = selected.size() == 1 ? std::max(list.ListIndex(), 0) : 0;
    if (c == 0 || c == a) {
        if (!list.NextPath.isEmpty()) {
            // The current song is already the selected row: go to the queued song.
            if (list.NextEntry >= 0 && list.NextEntry < list.EntryCount() &&
                list.Path(list.NextEntry) == list.NextPath) {
                // The stored index is used only while its entry still has the queued path;
                // otherwise the path is searched and the index found is stored.
                c = list.NextEntry;
            } else {
                c = list.FindEntry(list.NextPath, p_.play.SongPath);
                if (c != 0) list.NextEntry = c;
            }
            if (c == 0) return;
        } else {
            if (c == 0) return;
            c = a;
        }
    }
    list.SelectEntry(c, false);
}

bool PlaylistMenu::AskFindText() {
    const QString answer = p_.view.InputBox(Text(71), Text(70), FindText);
    // Spaces alone leave FindText as it was, but an accepted answer is kept untrimmed, so its
    // outer spaces take part in the search.
    if (answer.trimmed().isEmpty()) return false;
    FindText = answer;
    return true;
}

void PlaylistMenu::Find() {
    if (AskFindText()) FindNext();
}

void PlaylistMenu::FindNext() {
    Playlist& list = p_.playlist;
    const int count = list.EntryCount();
    if (FindText.isEmpty() || count == 0) return;
    // With 5 rows and the focus on row 3 the order is 4, 0, 1, 2, 3: the focus row comes last, so
    // a sole match is found again.
    const int start = list.ListIndex() + 1;
    for (int n = 0; n < count; ++n) {
        const int row = (start + n) % count;
        if (list.EntryText(row).contains(FindText, Qt::CaseInsensitive)) {
            list.SelectEntry(row, false);
            return;
        }
    }
}

void PlaylistMenu::SelectRandom() {
    p_.playlist.SelectEntry(p_.songOrder.RandomEntry(), false);
}

void PlaylistMenu::GoToDirectory() {
    p_.window.SetVisible(Control::eDropDown, DirectoriesList, true);
    p_.view.FocusControl(Control::eDropDown, DirectoriesList);
}

void PlaylistMenu::InvertSelection() {
    p_.playlist.InvertSelection();
}

void PlaylistMenu::OpenInFileManager() {
    if (p_.switches.Locked) {
        p_.window.SetVisible(Control::eDropDown, HistoryList, true);
        p_.view.FocusControl(Control::eDropDown, HistoryList);
        return;
    }
    const Playlist& list = p_.playlist;
    const int focus = list.ListIndex();
    if (list.SelectedRows().size() != 1 || focus < 0) return;
    const QString path = list.Path(focus);
    // Only real files and folders: a CD track ("D:/Track01.cda") has no place in the file system.
    if (path.startsWith(u'/')) p_.view.ShowInFileManager(path);
}
