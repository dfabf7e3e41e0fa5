/*
 * Fetches the information of the song in the play state as the two detection settings allow, keeps
 * its tags and cover URL, and fills the information area through one routine, so the kept values
 * and the window change together.
 */
#include "playback/SongInfo.h"

#include "core/CommandLine.h"
#include "core/Player.h"
#include "fileinfo/ReadSongInfo.h"
#include "playback/CoverFile.h"

void SongInfo::Show(const FileInfoDisplay& info) {
    tags_ = info.Tags;
    coverUrl_ = info.Cover.isEmpty() ? QString() : CoverFileUrl(info.Cover, CommandLineRules::CacheFolder());
    p_.window.SetCaption(Control::eText, InfoText, info.Text);
    p_.window.SetPicture(Control::eImage, FormatImage, info.Picture);
    p_.window.SetToolTip(Control::eImage, FormatImage, info.Tooltip);
}

void SongInfo::ShowCurrentSong() {
    const Settings& s = p_.settings;
    Show(ReadSongInfo(p_.play.SongKind, p_.play.SongPath, {s.GetFileInfos, s.GetMP3Format}));
}

void SongInfo::ResetInfoArea() {
    Show(NothingKnown());
}

void SongInfo::ReadLate(const QString& argument) {
    if (!argument.isEmpty() && argument != QString(QChar(1))) return;
    // Clearing first leaves the empty area standing when no song is loaded.
    ResetInfoArea();
    if (p_.play.SongKind != NoSong) ShowCurrentSong();
}
