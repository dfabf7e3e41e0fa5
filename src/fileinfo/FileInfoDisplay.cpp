#include "fileinfo/FileInfoDisplay.h"

#include "core/TextTable.h"

FileInfoDisplay NothingKnown() {
    return FileInfoDisplay{QString(), NothingKnownPicture, Text(92), SongTags()};
}
