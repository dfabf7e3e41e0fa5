// Sound files made at test time by the Debian tools (sox, lame, oggenc, ffmpeg), run as processes
// with argument vectors, and small byte helpers for the hand-built cases.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Runs `program` with `arguments`; returns an error description, empty on success.
QString RunTool(const QString& program, const QStringList& arguments);

struct ToneSpec {
    double seconds = 0.5;
    int rate = 44100;
    int channels = 2;
};

// Each maker writes the file at `path` and returns an error description, empty on success.
// A WAV file of a two-tone signal.
QString MakeWav(const QString& path, ToneSpec tone);
// An MP3 file from lame with `lameArguments` (for example {"-b", "128"}).
QString MakeMp3(const QString& path, const QStringList& lameArguments, ToneSpec tone = {});
// An Ogg Vorbis file from oggenc; `comments` are "KEY=value" strings written in this order.
QString MakeOgg(const QString& path, const QStringList& comments, ToneSpec tone = {});
// Any file ffmpeg makes from the tone with `ffmpegArguments` (codec and options).
QString MakeWithFfmpeg(const QString& path, const QStringList& ffmpegArguments, ToneSpec tone = {});

QByteArray ReadBytes(const QString& path);
bool WriteBytes(const QString& path, const QByteArray& bytes);
