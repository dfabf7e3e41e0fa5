// The MPRIS2 interface on a real session bus, driven by playerctl: state, metadata, volume, and the
// PropertiesChanged announcements.
#include "BusFixture.h"
#include "core/CommandTable.h"
#include "playlist/FileUris.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QFile>
#include <QObject>
#include <QUrl>

namespace {

// Records the signals another client of the bus sees (Mpris::Listen connects it).
class SignalRecorder : public QObject {
    Q_OBJECT
public:
    // In order of arrival. Tests clear it before a step, so that front() is the first signal the
    // step caused.
    QList<QDBusMessage> received;
public slots:
    // Runs in the test's thread while the event loop turns, so a test has to spin before it looks
    // at the list.
    void Received(const QDBusMessage& message) { received << message; }
};

class Mpris : public BusFixture {
protected:
    // The -p option picks this player by its bus name, so another media player on the bus could
    // not answer instead. The output ends in a line break, which callers trim before they compare.
    ToolRun Ctl(const QStringList& arguments) {
        return RunTool(QStringLiteral("playerctl"),
                       QStringList{QStringLiteral("-p"), QStringLiteral("velloria")} + arguments);
    }
    // Returns the value as gdbus prints it, a variant inside a tuple of one: false comes back as
    // "(<false>,)". The expected strings in the tests are written in that form.
    QString Property(const char* interface, const char* name) {
        return RunTool(QStringLiteral("gdbus"),
                       {QStringLiteral("call"), QStringLiteral("--session"), QStringLiteral("--dest"),
                        QStringLiteral("org.mpris.MediaPlayer2.velloria"), QStringLiteral("--object-path"),
                        QStringLiteral("/org/mpris/MediaPlayer2"), QStringLiteral("--method"),
                        QStringLiteral("org.freedesktop.DBus.Properties.Get"), QLatin1String(interface),
                        QLatin1String(name)})
            .out.trimmed();
    }
    // Lets `recorder` receive the player's `member` signals of `interface` as another client of the
    // bus (a connection of its own, named `name`), once the bus has put the match rule in place.
    static bool Listen(SignalRecorder& recorder, const QString& name, const char* interface,
                       const char* member) {
        // Qt keeps a named connection open after this local handle is gone, so signals go on
        // arriving once the function has returned. A name already in use would give back the
        // existing connection, hence a different name for each observer.
        QDBusConnection observer = QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
        // The empty service name accepts any sender; the object path, interface and member do the
        // filtering.
        if (!observer.connect(QString(), QStringLiteral("/org/mpris/MediaPlayer2"), QLatin1String(interface),
                              QLatin1String(member), &recorder, SLOT(Received(QDBusMessage))))
            return false;
        // The bus handles a connection's messages in order: once it has answered a call made after
        // the connect, the match rule is in place.
        return observer
                   .call(QDBusMessage::createMethodCall(
                       QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                       QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")))
                   .type() == QDBusMessage::ReplyMessage;
    }
    // Puts a playing song into the play state by hand, without opening a file or touching the
    // sound engine. SongHandle is not set here, so a test that needs to seek sets it afterwards.
    // The display update and the caption come last, when the fields they announce are complete.
    void PlaySong() {
        PlayState& play = p().play;
        play.Playing = true;
        play.SongKind = StreamKind;
        play.SongPath = QStringLiteral("/music/Live/one song.mp3");
        play.SongTitle = QStringLiteral("one song");
        play.SongLength = 180000;
        // The entry number becomes the last part of the MPRIS track id, here ".../Track/3".
        p().playlist.CurrentEntry = 3;
        p().UpdateDisplay(DisplayUpdate::State);
        p().window.SetWindowCaption(QStringLiteral("one song")); // what the display shows for it
    }
};

TEST_F(Mpris, StatusAndMetadataFollowThePlayState) {
    ASSERT_TRUE(p().remoteControl.Start());
    EXPECT_EQ(Ctl({QStringLiteral("status")}).out.trimmed(), QStringLiteral("Stopped"));
    PlaySong();
    EXPECT_EQ(Ctl({QStringLiteral("status")}).out.trimmed(), QStringLiteral("Playing"));
    const ToolRun meta =
        Ctl({QStringLiteral("metadata"), QStringLiteral("--format"),
             QStringLiteral("{{mpris:trackid}}|{{xesam:title}}|{{xesam:url}}|{{mpris:length}}")});
    // The length is kept in milliseconds and published in microseconds: 180000 becomes 180000000.
    // The blank in the path is percent-encoded in the URL, and playerctl puts the object path of
    // the track id in quotes.
    EXPECT_EQ(meta.out.trimmed(), QStringLiteral("'/org/velloria/Velloria/Track/3'|one song|"
                                                 "file:///music/Live/one%20song.mp3|180000000"))
        << meta.err.toStdString();
    // Set without a display update: the status has to come from the play state at the time of the
    // query, not from the last announcement.
    p().play.Paused = true;
    EXPECT_EQ(Ctl({QStringLiteral("status")}).out.trimmed(), QStringLiteral("Paused"));
    EXPECT_EQ(Property("org.mpris.MediaPlayer2", "Identity"), QStringLiteral("(<'Velloria'>,)"));
}

TEST_F(Mpris, MetadataCarriesTheTagsOfTheSongAsTheInformationAreaShowsThem) {
    ASSERT_TRUE(p().remoteControl.Start());
    // A song file that ends in an ID3v1.1 tag with its track number.
    auto field = [](const char* text, int size) { return QByteArray(text).leftJustified(size, '\0'); };
    // The parts add up to the fixed 128 bytes of the tag: 3 + 30 + 30 + 30 + 4 + 28 + 1 + 1 + 1.
    // The zero byte after the 28-byte comment marks version 1.1 and makes the next byte the track
    // number, 7.
    const QByteArray tag = "TAG" + field("Morning Song", 30) + field("The Quiet Band", 30) +
                           field("First Light", 30) + "2024" + field("", 28) + '\0' + '\x07' + '\xff';
    const QString song = WriteFile(QStringLiteral("07 morning.mp3"), QByteArray(4096, '\0') + tag);
    // The fake sound engine reports this length in milliseconds, so both cases expect 215000000
    // microseconds.
    sound.StreamLengths[song.toStdString()] = 215000;
    AddEntry(StreamSong, song, QStringLiteral("  07 morning.mp3"));
    const QString format = QStringLiteral(
        "{{xesam:artist}}|{{xesam:album}}|{{xesam:title}}|{{xesam:trackNumber}}|{{mpris:length}}");
    // Without file information the artist, album and track number stay empty, and the title is the
    // playlist's text less its two leading blanks. Trimming the output cannot hide those blanks,
    // because the line begins with the separators.
    struct Case {
        bool fileInfos;
        const char* shown;
    } cases[] = {
        {true, "The Quiet Band|First Light|Morning Song|7|215000000"},
        {false, "||07 morning.mp3||215000000"}, // nothing read: the playlist's title
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        p().settings.GetFileInfos = c.fileInfos;
        p().play.Playing = true;
        p().playlist.CurrentEntry = 0;
        // The song is opened again in each round, so that the changed setting decides whether its
        // tag is read.
        ASSERT_TRUE(p().songControl.OpenSong());
        const ToolRun meta = Ctl({QStringLiteral("metadata"), QStringLiteral("--format"), format});
        EXPECT_EQ(meta.out.trimmed(), QLatin1String(c.shown)) << meta.err.toStdString();
    }
}

// The desktop's widgets take the cover by URL: the picture in the song's tag, kept in the cache.
TEST_F(Mpris, MetadataPointsToTheEmbeddedCover) {
    ASSERT_TRUE(p().remoteControl.Start());
    const QByteArray jpeg = QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(500, 'j');
    // Keeps the low 8 bits of each value, so callers can pass shifted sizes without masking them.
    auto bytes = [](std::initializer_list<quint32> values) {
        QByteArray out;
        for (quint32 v : values)
            out += char(v & 0xFF);
        return out;
    };
    // The picture frame's head is 14 bytes: text encoding 0, the MIME type with its closing zero,
    // picture type 3 for the front cover and an empty description. The length is given because the
    // text holds zero bytes, at which a plain C string would end.
    const QByteArray picture = QByteArray("\0image/jpeg\0\x03\0", 14) + jpeg;
    const auto frameSize = quint32(picture.size());
    // A version 2.3 frame has its size as a plain big-endian number, followed by two flag bytes.
    // Here 14 + 504 = 518 gives the bytes 0, 0, 2, 6.
    const QByteArray frame =
        "APIC" + bytes({frameSize >> 24, frameSize >> 16, frameSize >> 8, frameSize, 0, 0}) + picture;
    // The frame is 10 + 518 = 528 bytes long. With 7 bits to a byte that is 0, 0, 4, 16, since 4 *
    // 128 + 16 = 528.
    const auto size = quint32(frame.size()); // synchsafe in the tag header
    const QByteArray tag = QByteArray("ID3\x03\0\0", 6) +
                           bytes({size >> 21 & 0x7F, size >> 14 & 0x7F, size >> 7 & 0x7F, size & 0x7F}) +
                           frame;
    const QString song = WriteFile(QStringLiteral("covered.mp3"), tag + QByteArray(4096, '\0'));
    AddEntry(StreamSong, song, QStringLiteral("  covered.mp3"));
    p().play.Playing = true;
    p().playlist.CurrentEntry = 0;
    ASSERT_TRUE(p().songControl.OpenSong());
    const QString art = Ctl({QStringLiteral("metadata"), QStringLiteral("mpris:artUrl")}).out.trimmed();
    ASSERT_TRUE(art.startsWith(QStringLiteral("file://"))) << art.toStdString();
    const QString file = QUrl(art).toLocalFile();
    EXPECT_TRUE(file.startsWith(qEnvironmentVariable("XDG_CACHE_HOME") + QStringLiteral("/velloria/covers/")))
        << file.toStdString();
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The cached file holds the bare picture, without the 14 bytes that stand before it in the
    // frame.
    EXPECT_EQ(kept.readAll(), jpeg);
}

TEST_F(Mpris, VolumeReadsAndSetsThePlayersVolume) {
    ASSERT_TRUE(p().remoteControl.Start());
    // The player counts volume from 0 to 255 and MPRIS from 0 to 1: 51 / 255 = 0.2.
    p().settings.Volume = 51;
    EXPECT_EQ(Ctl({QStringLiteral("volume")}).out.trimmed(), QStringLiteral("0.200000"));
    ASSERT_EQ(Ctl({QStringLiteral("volume"), QStringLiteral("0.5")}).exitCode, 0);
    EXPECT_EQ(p().settings.Volume, 128); // 127.5 rounds to the even neighbour
    // A value above 1 is held at the top: 1.7 * 255 would be 433.5, and the player ends at 255.
    ASSERT_EQ(Ctl({QStringLiteral("volume"), QStringLiteral("1.7")}).exitCode, 0);
    EXPECT_EQ(p().settings.Volume, 255);
}

TEST_F(Mpris, RequestsPassTheCommandGuards) {
    p().switches.CommandLine = QStringLiteral("/KIOSK /NOQUIT");
    p().switches.Locked = true; // kiosk without "/VOLUME": no volume changes from outside
    ASSERT_TRUE(p().remoteControl.Start());
    p().settings.Volume = 200;
    // The exit code is left unchecked; what counts is that the volume stays at 200.
    Ctl({QStringLiteral("volume"), QStringLiteral("0.1")});
    EXPECT_EQ(p().settings.Volume, 200);
    EXPECT_EQ(Property("org.mpris.MediaPlayer2", "CanQuit"), QStringLiteral("(<false>,)"));
    // The lock is taken off again, so that message mode 1 alone has to keep the volume from
    // changing.
    p().switches.MessageMode = 1;
    p().switches.Locked = false;
    Ctl({QStringLiteral("volume"), QStringLiteral("0.1")});
    EXPECT_EQ(p().settings.Volume, 200);
}

TEST_F(Mpris, ChangesAreAnnounced) {
    ASSERT_TRUE(p().remoteControl.Start());
    SignalRecorder recorder;
    // The observer listens before the song starts, otherwise the first announcement could be
    // missed.
    ASSERT_TRUE(
        Listen(recorder, QStringLiteral("observer"), "org.freedesktop.DBus.Properties", "PropertiesChanged"));
    PlaySong();
    ASSERT_TRUE(SpinUntil([&] { return !recorder.received.isEmpty(); }));
    // PropertiesChanged carries the interface name, a map of the changed values and a list of
    // invalidated names. The first signal has to hold both the status and the metadata.
    const QList<QVariant> args = recorder.received.front().arguments();
    ASSERT_EQ(args.size(), 3);
    EXPECT_EQ(args[0].toString(), QStringLiteral("org.mpris.MediaPlayer2.Player"));
    const QVariantMap changed = qdbus_cast<QVariantMap>(args[1]);
    EXPECT_EQ(changed.value(QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Playing"));
    EXPECT_TRUE(changed.contains(QStringLiteral("Metadata")));

    recorder.received.clear();
    p().commands.DoCommand(230, 0);
    p().window.SetMenuChecked(QStringLiteral("mCVolume"), 3, true); // the volume display changes
    ASSERT_TRUE(SpinUntil([&] { return !recorder.received.isEmpty(); }));
    // The announcement holds what changed: the volume is now 0, and the metadata sent earlier is
    // not repeated.
    const QVariantMap volume = qdbus_cast<QVariantMap>(recorder.received.front().arguments()[1]);
    EXPECT_EQ(volume.value(QStringLiteral("Volume")).toDouble(), 0.0);
    EXPECT_FALSE(volume.contains(QStringLiteral("Metadata")));
}

TEST_F(Mpris, SeekingMovesTheSongAndIsAnnounced) {
    ASSERT_TRUE(p().remoteControl.Start());
    SignalRecorder seeked;
    ASSERT_TRUE(Listen(seeked, QStringLiteral("seek observer"), "org.mpris.MediaPlayer2.Player", "Seeked"));
    EXPECT_EQ(Property("org.mpris.MediaPlayer2.Player", "CanSeek"), QStringLiteral("(<false>,)"));
    PlaySong();
    // With a song playing and a handle present, CanSeek turns true. The handle is also the first
    // argument in the engine calls expected below.
    p().play.SongHandle = 1;
    p().play.SongPosition = 60000;
    EXPECT_EQ(Property("org.mpris.MediaPlayer2.Player", "CanSeek"), QStringLiteral("(<true>,)"));
    // The steps build on one another: 60 s plus 10 is 70, then 70 minus 100 is held at 0, and 42.5
    // is an absolute position. The engine gets 42500 ms, while the whole-number division of the
    // signal's microseconds leaves 42.
    const struct {
        QStringList arguments;
        qint64 seconds; // where the song is then
        const char* engineCall;
    } steps[] = {
        {{"position", "10+"}, 70, "FSOUND_Stream_SetTime(1,70000)"},
        {{"position", "100-"}, 0, "FSOUND_Stream_SetTime(1,0)"},
        {{"position", "42.5"}, 42, "FSOUND_Stream_SetTime(1,42500)"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.arguments.join(u' ').toStdString());
        seeked.received.clear();
        sound.Clear();
        ASSERT_EQ(Ctl(step.arguments).exitCode, 0);
        ASSERT_TRUE(SpinUntil([&] { return !seeked.received.isEmpty(); }));
        EXPECT_EQ(seeked.received.front().arguments().value(0).toLongLong() / 1000000, step.seconds);
        EXPECT_EQ(sound.CallsStartingWith("FSOUND_Stream_SetTime"),
                  std::vector<std::string>{step.engineCall});
        // playerctl reports seconds and the play state milliseconds; the two may differ by one
        // millisecond at most.
        EXPECT_NEAR(Ctl({QStringLiteral("position")}).out.trimmed().toDouble(),
                    p().play.SongPosition / 1000.0, 0.001);
    }
    // A seek in the window (the clock shows the new position) is announced too, once.
    seeked.received.clear();
    p().play.SongPosition = 150000;
    p().window.SetWindowCaption(QStringLiteral("one song, later"));
    ASSERT_TRUE(SpinUntil([&] { return !seeked.received.isEmpty(); }));
    EXPECT_EQ(seeked.received.front().arguments().value(0).toLongLong(), 150000000);
    // The caption changes again but the position does not, so no second signal may follow.
    p().window.SetWindowCaption(QStringLiteral("one song, later still"));
    // The condition is never met, so this just runs the event loop for 200 ms and gives an
    // unwanted signal time to arrive.
    SpinUntil([] { return false; }, 200);
    EXPECT_EQ(seeked.received.size(), 1);
    // Past the end: no seek, the next song.
    const QString next = WriteFile(QStringLiteral("next.mp3"), QByteArray(4096, '\0'));
    // The song stands at 150 s of 180, so 500 s more lies beyond its end and the player has to go
    // on to this entry.
    AddEntry(StreamSong, next, QStringLiteral("  next.mp3"));
    // With fading off, the change of song does not have to wait for a fade-out.
    p().settings.Fading = false;
    seeked.received.clear();
    sound.Clear();
    Ctl({QStringLiteral("position"), QStringLiteral("500+")});
    ASSERT_TRUE(SpinUntil([&] { return p().play.SongPath == next; }, 3000));
    EXPECT_TRUE(sound.CallsStartingWith("FSOUND_Stream_SetTime").empty());
    EXPECT_TRUE(seeked.received.isEmpty());
}

TEST_F(Mpris, LoopStatusAndShuffleAreTheRepeatModes) {
    ASSERT_TRUE(p().remoteControl.Start());
    // The mode carries over from case to case. Modes 0, 1 and 2 are repeat single, all and random.
    // "None" leaves repeat all as it is, "Playlist" during shuffle keeps random, and switching
    // shuffle off returns to repeat all.
    const struct {
        const char* command;
        const char* value;
        int repeatMode; // after it, from repeat all
    } cases[] = {
        {"loop", "Track", 0},    {"loop", "Playlist", 1}, {"loop", "None", 1},     {"shuffle", "On", 2},
        {"loop", "Playlist", 2}, {"shuffle", "Off", 1},   {"loop", "Sideways", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.value);
        // "Sideways" is no loop status: playerctl has to fail on it, and the mode stays 1.
        ASSERT_EQ(Ctl({QLatin1String(c.command), QLatin1String(c.value)}).exitCode == 0,
                  std::string(c.value) != "Sideways");
        ASSERT_TRUE(SpinUntil([&] { return p().settings.RepeatMode == c.repeatMode; }, 3000));
        SpinUntil([] { return false; }, 100); // a request that changes nothing has had its turn too
        EXPECT_EQ(p().settings.RepeatMode, c.repeatMode);
    }
    // Now the other way round: the mode is set by a player command and read through MPRIS. Random
    // shows as two properties, loop "Playlist" together with shuffle "On".
    p().commands.DoCommand(Command::RepeatSingle, 0);
    EXPECT_EQ(Ctl({QStringLiteral("loop")}).out.trimmed(), QStringLiteral("Track"));
    EXPECT_EQ(Ctl({QStringLiteral("shuffle")}).out.trimmed(), QStringLiteral("Off"));
    p().commands.DoCommand(Command::RepeatRandom, 0);
    EXPECT_EQ(Ctl({QStringLiteral("loop")}).out.trimmed(), QStringLiteral("Playlist"));
    EXPECT_EQ(Ctl({QStringLiteral("shuffle")}).out.trimmed(), QStringLiteral("On"));
}

// OpenUri opens a file as a second start of the player with it does: it joins the playlist and plays.
// Only files of this computer are opened.
TEST_F(Mpris, OpenUriPlaysALocalFileAndAnswersOthersWithAnError) {
    const QString song = WriteFile("one song.mp3", "");
    ASSERT_TRUE(Start({QStringLiteral("/visible")}));
    auto open = [&](const QString& uri) {
        return RunTool(QStringLiteral("gdbus"),
                       {QStringLiteral("call"), QStringLiteral("--session"), QStringLiteral("--dest"),
                        QStringLiteral("org.mpris.MediaPlayer2.velloria"), QStringLiteral("--object-path"),
                        QStringLiteral("/org/mpris/MediaPlayer2"), QStringLiteral("--method"),
                        QStringLiteral("org.mpris.MediaPlayer2.Player.OpenUri"), uri});
    };
    // The URI is built by the player's own helper, so the blank in the file name reaches OpenUri
    // in encoded form; trimming takes off the line end of the list.
    const ToolRun opened = open(QString::fromLatin1(UriListOf({song}).trimmed()));
    EXPECT_EQ(opened.exitCode, 0) << opened.err.toStdString();
    EXPECT_TRUE(SpinUntil([&] { return p().play.Playing && p().play.SongPath == song; }));
    EXPECT_EQ(p().playlist.EntryCount(), 2); // its folder's header and the song

    // A web address is refused as not supported. A file URI that names another host or has a
    // relative path counts as an invalid argument.
    const struct {
        const char* uri;
        const char* error;
    } refused[] = {
        {"http://example.org/one.mp3", "org.freedesktop.DBus.Error.NotSupported"},
        {"file://elsewhere.example.org/music/one.mp3", "org.freedesktop.DBus.Error.InvalidArgs"},
        {"file:relative.mp3", "org.freedesktop.DBus.Error.InvalidArgs"},
    };
    for (const auto& r : refused) {
        const ToolRun run = open(QLatin1String(r.uri));
        EXPECT_NE(run.exitCode, 0) << r.uri;
        EXPECT_TRUE(run.err.contains(QLatin1String(r.error))) << r.uri << ": " << run.err.toStdString();
    }
    // Still the two entries from the first call: a refused URI leaves nothing behind in the
    // playlist.
    EXPECT_EQ(p().playlist.EntryCount(), 2);
}

} // namespace

#include "MprisTest.moc"
