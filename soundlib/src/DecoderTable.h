// What a decoder library hands the engine. The engine library itself links only what mixing and
// output need; the decoders, with FFmpeg, libopenmpt, FluidSynth and cdio-paranoia behind them,
// (and libmpg123) live in one library per family beside it, loaded the first time a song of that family is
// opened (see DecoderLibraries.h). Each exports one C function, declared below, that returns its
// table when the interface level is the one it was built for.
#pragma once

#include "CdDrives.h"
#include "CdSource.h"
#include "MusicSource.h"
#include "StreamSource.h"

#include <memory>
#include <string>
#include <vector>

namespace velloria::sound {

// Changes whenever the table or the classes it hands out change.
constexpr int DecoderInterfaceLevel = 1;

// Mpeg plays MP3 and MP2 files without FFmpeg; Stream plays the other streams, and MPEG files the
// Mpeg library refuses.
enum class DecoderFamily { Stream, Tracker, Midi, Cd, Mpeg };
constexpr int DecoderFamilies = 5;

// Each library fills in the function of its own family and leaves the others null. The sources
// returned are used and destroyed by the engine; the library stays loaded for good.
struct DecoderTable {
    // `path` names a regular, non-empty file. Null when it is not a playable sound file of the
    // accepted kinds. With exactLength the file is scanned when its container only estimates the
    // length from the bit rate.
    std::unique_ptr<StreamSource> (*openStream)(const std::string& path, int mixRate, bool exactLength);
    // A whole song file in memory (tracker module, or MIDI file for the MIDI library). Null
    // unless it is a song of the accepted kinds.
    std::unique_ptr<MusicSource> (*openMusic)(const std::vector<unsigned char>& data, int mixRate);
    // Track `track` of `disc`, the table of contents of the disc in `device`. Null when it cannot
    // be played.
    std::unique_ptr<CdSource> (*openCdTrack)(const std::string& device, const CdDisc& disc, int track,
                                             int mixRate);
};

} // namespace velloria::sound

// The entry points, one per library.
extern "C" {
const velloria::sound::DecoderTable* velloria_stream_decoders(int interfaceLevel);
const velloria::sound::DecoderTable* velloria_tracker_decoders(int interfaceLevel);
const velloria::sound::DecoderTable* velloria_midi_decoders(int interfaceLevel);
const velloria::sound::DecoderTable* velloria_cd_decoders(int interfaceLevel);
const velloria::sound::DecoderTable* velloria_mpeg_decoders(int interfaceLevel);
}
