// ReadModuleName on module headers built by hand: only the bytes the reader looks at.
#include "QtPrinting.h"
#include "fileinfo/ReadModuleName.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

// The last argument also cuts longer text, so the result has exactly this length.
QByteArray Field(const QByteArray& text, int length) {
    return text.leftJustified(length, '\0', true);
}

// The mark is 17 bytes long, so the name takes bytes 17 to 36. The row cut to 25 bytes keeps 8 of
// its letters, and no part of the name may be shown.
QByteArray Xm(const QByteArray& name) {
    return "Extended Module: " + Field(name, 20);
}

QByteArray It(const QByteArray& name) {
    return "IMPM" + Field(name, 26);
}

// 28 + 2 + 14 = 44 puts the SCRM mark at offset 44, behind the name it identifies.
QByteArray S3m(const QByteArray& name) {
    return Field(name, 28) + "\x1A\x10" + QByteArray(14, '\0') + "SCRM";
}

QString NameOf(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return ReadModuleName(buffer);
}

// The MOD rows are bare 20-byte names without a mark, so they show what the reader does when no
// other kind matches.
TEST(ModuleName, EachKindKeepsItsNameInItsOwnPlace) {
    const struct {
        const char* name;
        QByteArray bytes;
        QString shown;
    } cases[] = {
        {"XM", Xm("Funky groove"), "Funky groove"},
        {"XM name filling all 20 bytes", Xm("ABCDEFGHIJKLMNOPQRST"), "ABCDEFGHIJKLMNOPQRST"},
        {"IT padded with blanks", It("Impulse tune        "), "Impulse tune"},
        {"S3M", S3m("A name of exactly 28 bytes!!"), "A name of exactly 28 bytes!!"},
        {"MOD", Field("space debris", 20), "space debris"},
        {"MOD name with Latin-1 letters", Field("d\xE9j\xE0 vu", 20), "déjà vu"},
        {"name ends at the first NUL", Xm(QByteArray("first\0second", 12)), "first"},
        {"empty name", Xm(""), ""},
        {"XM cut inside its name", Xm("Funky groove").left(25), ""},
        {"empty file", QByteArray(), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NameOf(c.bytes), c.shown);
    }
    // The overload taking a path gives an empty name when the file is missing.
    EXPECT_EQ(ReadModuleName(QStringLiteral("/nonexistent/song.xm")), "");
}

} // namespace
