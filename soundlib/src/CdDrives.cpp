/*
 * Lists CD devices under drive letters and copies a disc's table of contents out of libcdio. A
 * device string from findDrives goes to readDisc, which picks the libcdio driver by the .cue
 * ending and closes its handle before returning, so a CdDisc stands on its own.
 */
#include "CdDrives.h"

#include <algorithm>
#include <cdio/cdio.h>
#include <cdio/logging.h>
#include <cstdlib>
#include <mutex>
#include <sstream>

namespace velloria::sound {

// Searched by number, not indexed: a disc may start above track 1, and readDisc skips tracks
// without a start sector. The pointer lasts only while tracks is unchanged.
const CdTrack* CdDisc::track(int number) const {
    for (const auto& t : tracks)
        if (t.number == number) return &t;
    return nullptr;
}

bool CdDisc::hasAudio() const {
    return std::any_of(tracks.begin(), tracks.end(), [](const CdTrack& t) { return t.audio; });
}

namespace cd {
namespace {

void quietLibcdio() {
    static std::once_flag once;
    std::call_once(once, [] { cdio_loglevel_default = static_cast<cdio_log_level_t>(CDIO_LOG_ASSERT + 1); });
}

// Only text is lowercased, so tail must be given in lower case: "Disc.CUE" matches ".cue".
bool endsWith(const std::string& text, const std::string& tail) {
    if (text.size() < tail.size()) return false;
    return std::equal(tail.rbegin(), tail.rend(), text.rbegin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

} // namespace

bool isImage(const std::string& device) {
    return endsWith(device, ".cue");
}

std::vector<CdDrive> findDrives() {
    quietLibcdio();
    std::vector<std::string> devices;
    // A non-empty variable replaces libcdio's search entirely, even when it holds only colons and
    // so yields no drive.
    if (const char* listed = std::getenv("VELLORIA_CD_DEVICES"); listed && *listed) {
        std::stringstream list(listed);
        for (std::string device; std::getline(list, device, ':');)
            if (!device.empty()) devices.push_back(device);
    } else if (char** found = cdio_get_devices(DRIVER_DEVICE)) {
        for (char** device = found; *device; ++device)
            devices.emplace_back(*device);
        cdio_free_device_list(found);
    }
    std::vector<CdDrive> drives;
    for (const auto& device : devices) {
        if (drives.size() >= 23) break; // D: to Z:
        // The letter follows from the drives already listed: the third gets 'D' + 2, F.
        drives.push_back({static_cast<char>('D' + drives.size()), device});
    }
    return drives;
}

std::optional<CdDisc> readDisc(const std::string& device) {
    quietLibcdio();
    CdIo_t* cdio = cdio_open(device.c_str(), isImage(device) ? DRIVER_BINCUE : DRIVER_DEVICE);
    if (!cdio) return std::nullopt;
    std::optional<CdDisc> disc;
    const track_t first = cdio_get_first_track_num(cdio);
    const track_t count = cdio_get_num_tracks(cdio);
    if (first != CDIO_INVALID_TRACK && count != CDIO_INVALID_TRACK && count > 0) {
        // Set before the loop, so a disc whose tracks are all skipped still returns, with an empty
        // list.
        disc.emplace();
        for (track_t t = first; t < first + count; ++t) {
            const lsn_t start = cdio_get_track_lsn(cdio, t);
            const unsigned sectors = cdio_get_track_sec_count(cdio, t);
            if (start == CDIO_INVALID_LSN) continue;
            disc->tracks.push_back(
                {t, cdio_get_track_format(cdio, t) == TRACK_FORMAT_AUDIO, start, static_cast<int>(sectors)});
        }
    }
    cdio_destroy(cdio);
    return disc;
}

} // namespace cd
} // namespace velloria::sound
