// The picture structure of FLAC's PICTURE metadata block, which Ogg files carry too (base64 in a
// METADATA_BLOCK_PICTURE comment): its type (3: the front cover), a MIME type and a description
// with their lengths, four numbers of its size and colours, then the image with its length.
#pragma once

#include <QByteArray>

// The image, empty when the structure is damaged; `front` tells a front cover.
QByteArray FlacPictureImage(const QByteArray& picture, bool& front);
