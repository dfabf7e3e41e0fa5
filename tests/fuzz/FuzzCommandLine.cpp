// libFuzzer target: the command file's items merged into a command line, and what the start-up
// reads from the result (the base path switch, whether the command file is read, the file
// argument). Bytes up to the first newline are the command line, the rest is the command file.
#include "core/CommandLine.h"

#include <QBuffer>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const qsizetype newline = bytes.indexOf('\n');
    QString commandLine = QString::fromUtf8(newline < 0 ? bytes : bytes.left(newline));
    QBuffer file;
    file.setData(newline < 0 ? QByteArray() : bytes.mid(newline + 1));
    file.open(QIODevice::ReadOnly);
    using namespace CommandLineRules;
    ReadsCommandFile(commandLine.toUpper());
    ApplyCommandFile(commandLine, file);
    ApplyBaseSwitch(QStringLiteral("/opt/velloria/velloria."), commandLine, QStringLiteral("/opt/velloria"));
    CommandLineFile(commandLine);
    return 0;
}
