/*
 * Puts ID3v2, ID3v1 and Vorbis comment tags into existing audio files, leaving the encoding to
 * TagLib. Each writer opens the file, returns false if TagLib finds it invalid, fills the tag
 * object that the open file owns and returns the result of the save. Text and frame encodings pass
 * through the two ToTagLib overloads on the way.
 */
#include "TagWriter.h"

#include <QFile>
#include <taglib/id3v1tag.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/textidentificationframe.h>
#include <taglib/vorbisfile.h>
#include <taglib/xiphcomment.h>

namespace {

TagLib::String ToTagLib(const QString& text) {
    // toStdString() yields UTF-8, so the type given here has to be UTF8 or non-ASCII text would be
    // garbled.
    return TagLib::String(text.toStdString(), TagLib::String::UTF8);
}

TagLib::String::Type ToTagLib(FrameEncoding encoding) {
    switch (encoding) {
    case FrameEncoding::Latin1:
        return TagLib::String::Latin1;
    case FrameEncoding::Utf16:
        return TagLib::String::UTF16;
    case FrameEncoding::Utf16BigEndian:
        return TagLib::String::UTF16BE;
    case FrameEncoding::Utf8:
        break;
    }
    return TagLib::String::UTF8;
}

} // namespace

bool WriteId3v2(const QString& path, int version, const std::vector<TextFrame>& frames) {
    TagLib::MPEG::File file(QFile::encodeName(path).constData(), false);
    if (!file.isValid()) return false;
    TagLib::ID3v2::Tag* tag = file.ID3v2Tag(true);
    for (const TextFrame& frame : frames) {
        auto* text = new TagLib::ID3v2::TextIdentificationFrame(TagLib::ByteVector(frame.id),
                                                                ToTagLib(frame.encoding));
        TagLib::StringList values;
        for (const QString& value : frame.values)
            values.append(ToTagLib(value));
        text->setText(values);
        // The tag takes ownership of the frame, so it is not deleted here.
        tag->addFrame(text);
    }
    // StripOthers drops the tag kinds not being saved, such as ID3v1. Any version other than 3 is
    // written as 2.4.
    return file.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripOthers,
                     version == 3 ? TagLib::ID3v2::v3 : TagLib::ID3v2::v4, TagLib::File::DoNotDuplicate);
}

bool WriteId3v1(const QString& path, const Id3v1Fields& fields) {
    TagLib::MPEG::File file(QFile::encodeName(path).constData(), false);
    if (!file.isValid()) return false;
    TagLib::ID3v1::Tag* tag = file.ID3v1Tag(true);
    tag->setTitle(ToTagLib(fields.title));
    tag->setArtist(ToTagLib(fields.artist));
    tag->setAlbum(ToTagLib(fields.album));
    tag->setComment(ToTagLib(fields.comment));
    tag->setYear(fields.year);
    tag->setTrack(fields.track);
    // StripNone is what keeps an ID3v2 tag in the file, and DoNotDuplicate stops these fields from
    // being copied into it.
    return file.save(TagLib::MPEG::File::ID3v1, TagLib::File::StripNone, TagLib::ID3v2::v4,
                     TagLib::File::DoNotDuplicate);
}

bool WriteVorbisComments(const QString& path, const std::vector<std::pair<QString, QString>>& fields) {
    TagLib::Ogg::Vorbis::File file(QFile::encodeName(path).constData(), false);
    if (!file.isValid()) return false;
    TagLib::Ogg::XiphComment* comments = file.tag();
    comments->removeAllFields();
    // The last argument turns off replacing, so a key listed twice keeps both values.
    for (const auto& [key, value] : fields)
        comments->addField(ToTagLib(key), ToTagLib(value), false);
    return file.save();
}
