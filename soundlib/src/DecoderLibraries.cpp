/*
 * Maps each decoder family to its library file and entry point, and has loadModuleTable fetch the
 * table at the engine's own interface level.
 */
#include "DecoderLibraries.h"

#include "ModuleLibraries.h"

#include <iterator>

namespace velloria::sound {
namespace {

// Indexed by DecoderFamily.
constexpr ModuleFile Libraries[] = {
    {"libvelloria_sound_stream.so", "velloria_stream_decoders"},
    {"libvelloria_sound_tracker.so", "velloria_tracker_decoders"},
    {"libvelloria_sound_midi.so", "velloria_midi_decoders"},
    {"libvelloria_sound_cd.so", "velloria_cd_decoders"},
    {"libvelloria_sound_mpeg.so", "velloria_mpeg_decoders"},
};
// Checks the count only; the rows must be kept in the enum's order by hand.
static_assert(std::size(Libraries) == DecoderFamilies);

} // namespace

const DecoderTable* loadDecoderLibrary(DecoderFamily family) {
    return loadModuleTable<DecoderTable>(Libraries[static_cast<std::size_t>(family)], DecoderInterfaceLevel);
}

} // namespace velloria::sound
