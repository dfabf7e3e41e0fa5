// The admission tests: what kind of playlist entry a file becomes, by its name's extension.
#pragma once

#include "base/SongTypes.h"

#include <QString>
#include <QStringView>

// A path's kind: 1 for an existing directory, otherwise by extension (disabled types included).
// The file need not exist.
int AllowedItem(const QString& path);
// A file name's kind by extension; a type that `disabledFiles` switches off ("1" at its position:
// 1 WAV, 2 MP2/MP3, 3 OGG, 4 WMA, 5 tracker modules, 6 MIDI, 7 CD audio) is not admitted.
int AllowedItemX(QStringView fileName, QStringView disabledFiles);
