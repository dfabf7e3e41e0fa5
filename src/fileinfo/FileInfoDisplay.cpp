/*
 * Builds the starting display, with its tool tip from the text table.
 */
#include "fileinfo/FileInfoDisplay.h"

#include "base/TextTable.h"

FileInfoDisplay NothingKnown() {
    return FileInfoDisplay{QString(), NothingKnownPicture, Text(92), SongTags(), QByteArray()};
}
