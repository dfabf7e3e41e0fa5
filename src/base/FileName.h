// File names as the player keeps them. Linux file names are bytes, nearly always UTF-8; a name that
// is not valid UTF-8 still names a file the user can play. Each byte that is not part of a valid
// UTF-8 sequence becomes one of the code units U+DC80..U+DCFF (lone low surrogates, which no
// decoded text holds otherwise), and turns back into that very byte on the way out, so such a name
// opens, is stored in a playlist and is read back exactly. Valid UTF-8 reads and writes as usual.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

QString DecodeFileName(QByteArrayView bytes);
QByteArray EncodeFileName(QStringView name);
// The name as a reader of UTF-8 shows it: each kept byte becomes U+FFFD, the replacement character
// (for text that must be valid UTF-8, such as a page that declares it).
QString ShownFileName(QStringView name);
