/*
 * Produces test sound files by running external programs one after another. RunTool starts a
 * program, waits for it and reduces the outcome to a string that is empty on success. MakeWav has
 * sox write the tone; the other makers have it write path + ".wav" first, hand that to their
 * encoder and remove it afterwards. The first error ends the chain and becomes the maker's result.
 */
#include "AudioFixtures.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

QString RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    // Merged so that readAll() below also returns what the tool wrote to standard error.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted(10000))
        return program + QStringLiteral(" did not start: ") + process.errorString();
    // False from waitForFinished also covers a tool still running after two minutes. The exit code
    // means something only after a normal exit, so the status is tested before it.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return program + QStringLiteral(" failed: ") + QString::fromLocal8Bit(process.readAll());
    return {};
}

QString MakeWav(const QString& path, ToneSpec tone) {
    return RunTool(QStringLiteral("sox"),
                   {"-n", "-r", QString::number(tone.rate), "-c", QString::number(tone.channels), "-b", "16",
                    path, "synth", QString::number(tone.seconds), "sine", "440", "sine", "660", "gain",
                    "-6"});
}

QString MakeMp3(const QString& path, const QStringList& lameArguments, ToneSpec tone) {
    const QString wav = path + QStringLiteral(".wav");
    if (QString error = MakeWav(wav, tone); !error.isEmpty()) return error;
    const QString error =
        RunTool(QStringLiteral("lame"), QStringList{"--quiet"} + lameArguments + QStringList{wav, path});
    QFile::remove(wav);
    return error;
}

QString MakeOgg(const QString& path, const QStringList& comments, ToneSpec tone) {
    const QString wav = path + QStringLiteral(".wav");
    if (QString error = MakeWav(wav, tone); !error.isEmpty()) return error;
    QStringList arguments{"--quiet", "-q", "0", "-o", path};
    for (const QString& comment : comments)
        arguments << "-c" << comment;
    // The input file has to follow the last -c pair; << appends it to the list and returns that
    // list.
    const QString error = RunTool(QStringLiteral("oggenc"), arguments << wav);
    QFile::remove(wav);
    return error;
}

QString MakeWithFfmpeg(const QString& path, const QStringList& ffmpegArguments, ToneSpec tone) {
    const QString wav = path + QStringLiteral(".wav");
    if (QString error = MakeWav(wav, tone); !error.isEmpty()) return error;
    const QString error =
        RunTool(QStringLiteral("ffmpeg"), QStringList{"-nostdin", "-loglevel", "error", "-y", "-i", wav} +
                                              ffmpegArguments + QStringList{path});
    QFile::remove(wav);
    return error;
}

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // write() returns the count of bytes taken or -1, so an error or a short write gives false.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}
