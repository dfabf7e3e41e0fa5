#include "playlist/DirectoryScan.h"

#include "base/CdTrackPath.h"
#include "base/FileName.h"
#include "base/TextTable.h"
#include "core/Player.h"
#include "playlist/AllowedItem.h"
#include "velloria/SoundLibrary.h"

#include <QHash>
#include <algorithm>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <linux/magic.h>
#include <numeric>
#include <optional>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <vector>

namespace {

constexpr int MaxFiles = 65536;
constexpr int MaxSubfolders = 32768;
constexpr int NamesPerPump = 64; // the window stays responsive while a big tree is read

struct FoundFile {
    int kind;
    QString name;
};

// The kernel's and the devices' own file systems (/proc, /sys, /dev and the like) hold no music and
// lead into other processes' folders and endless trees: a scan never goes into them.
bool OnVirtualFileSystem(const QByteArray& path) {
    struct statfs fs {};
    if (statfs(path.constData(), &fs) != 0) return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case PROC_SUPER_MAGIC:
    case SYSFS_MAGIC:
    case DEVPTS_SUPER_MAGIC:
    case CGROUP_SUPER_MAGIC:
    case CGROUP2_SUPER_MAGIC:
    case DEBUGFS_MAGIC:
    case TRACEFS_MAGIC:
    case SECURITYFS_MAGIC:
    case BPF_FS_MAGIC:
    case PSTOREFS_MAGIC:
    case 0x62656570: // configfs
    case 0x19800202: // mqueue
    case BINFMTFS_MAGIC:
    case EFIVARFS_MAGIC:
        return true;
    default:
        // The device folder is a tmpfs like any other: known by its place.
        return path == "/dev";
    }
}

QString JoinPath(const QString& dir, const QString& name) {
    return dir.endsWith(u'/') ? dir + name : dir + u'/' + name;
}

// The kind of a file name given as bytes, checked before the name is decoded: most names of a music
// tree are admitted, but covers, lists and the like need no decoding at all.
int KindOfBytes(const char* name, QStringView disabledFiles) {
    const char* dot = std::strrchr(name, '.');
    if (!dot || std::strlen(dot + 1) > 4) return NotAdmitted;
    return AllowedItemX(QString::fromLatin1(dot), disabledFiles);
}

// Sorts names by `key`, ascending, keeping names with equal keys in their order.
template <typename T, typename Key> void SortBy(std::vector<T>& items, Key key) {
    std::vector<QString> keys;
    keys.reserve(items.size());
    for (const T& item : items)
        keys.push_back(key(item));
    std::vector<size_t> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a] < keys[b]; });
    std::vector<T> sorted;
    sorted.reserve(items.size());
    for (size_t i : order)
        sorted.push_back(std::move(items[i]));
    items = std::move(sorted);
}

// What a folder's listing depends on: the folder itself (its identity, and its times, which change
// whenever an entry is added, removed or renamed), whether subfolders are read, and the settings
// that admit files.
struct FolderStamp {
    unsigned long long device = 0, inode = 0;
    long long modified = 0, changed = 0; // nanoseconds
    bool recurse = false;
    QString disabledFiles;
    bool ignoreUnderscored = false;
    bool operator==(const FolderStamp&) const = default;
};

long long Nanoseconds(const timespec& t) {
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

FolderStamp StampOf(const struct stat& st, bool recurse, const QString& disabledFiles,
                    bool ignoreUnderscored) {
    return {st.st_dev, st.st_ino,     Nanoseconds(st.st_mtim), Nanoseconds(st.st_ctim),
            recurse,   disabledFiles, ignoreUnderscored};
}

// A folder changed a moment ago may change again within the same tick of its file system's clock
// (two seconds on FAT) without its modification time moving: such a listing is not kept. (A change
// that sets the time back, as "rsync -t" does, still moves the change time, which the stamp holds.)
// File times are the system's wall clock, so this compares with the wall clock, not the player's
// time of day.
bool Settled(const struct stat& st) {
    constexpr long long Margin = 5'000'000'000LL;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return Nanoseconds(now) - Nanoseconds(st.st_mtim) > Margin;
}

} // namespace

// The listings of the folders the last refresh read, sorted, by folder path. Folders that hold
// links are never kept.
class DirectoryScan::FolderCache {
public:
    bool Find(const QString& dir, const FolderStamp& stamp, std::vector<FoundFile>& files,
              std::vector<QString>& subfolders) {
        const auto it = kept_.find(dir);
        if (it == kept_.end() || !(it->stamp == stamp)) return false;
        files = it->files;
        subfolders = it->subfolders;
        next_.insert(dir, *it);
        return true;
    }
    void Store(const QString& dir, const FolderStamp& stamp, const std::vector<FoundFile>& files,
               const std::vector<QString>& subfolders) {
        next_.insert(dir, {stamp, files, subfolders});
    }
    // Folders no scan since the last call read are forgotten.
    void Rotate() {
        kept_ = std::move(next_);
        next_.clear();
    }

private:
    struct Listing {
        FolderStamp stamp;
        std::vector<FoundFile> files;
        std::vector<QString> subfolders;
    };
    QHash<QString, Listing> kept_, next_;
};

DirectoryScan::DirectoryScan(Player& player) : p_(player), cache_(std::make_unique<FolderCache>()) {}

DirectoryScan::~DirectoryScan() = default;

void DirectoryScan::EndRefresh() {
    cache_->Rotate();
}

bool DirectoryScan::IsCdDriveFolder(const QString& dir) {
    return CdTrackPath::IsDriveFolder(dir);
}

void DirectoryScan::PumpNow(int pendingSongs) {
    sincePump_ = 0;
    p_.display.ShowScanProgress((into_ ? into_->songs : songsFound_) + pendingSongs);
    p_.clock.DoEvents();
}

bool DirectoryScan::Emit(const QString& record, const QString& text) {
    const bool song = Playlist::IsSong(record[0].unicode());
    if (into_) {
        if (Full()) return false;
        into_->records.push_back(record);
        into_->texts.push_back(text);
        into_->songs += song;
    } else {
        if (!p_.playlist.Append(record, text)) return false;
        songsFound_ += song;
    }
    return true;
}

bool DirectoryScan::Full() const {
    if (into_) return static_cast<int>(into_->records.size()) >= into_->room;
    return p_.playlist.EntryCount() >= Playlist::MaxEntries;
}

void DirectoryScan::ScanInto(const QString& dir, int tag, bool recurse, Entries& out) {
    std::set<FolderId> ancestors;
    into_ = &out;
    Add(dir, 0, true, tag, recurse, ancestors);
    into_ = nullptr;
}

void DirectoryScan::AddDirectory(const QString& dir, int depth, bool fullName, int tag, bool recurse,
                                 bool listUntouched) {
    std::set<FolderId> ancestors;
    songsFound_ = 0;
    if (listUntouched) {
        Playlist::ListUntouched untouched(p_.playlist);
        Add(dir, depth, fullName, tag, recurse, ancestors);
    } else {
        Add(dir, depth, fullName, tag, recurse, ancestors);
    }
}

void DirectoryScan::Add(const QString& dir, int depth, bool fullName, int tag, bool recurse,
                        std::set<FolderId>& ancestors) {
    p_.guards.Refreshing = true;
    p_.UpdateDisplay(DisplayUpdate::State);
    PumpNow();

    const QString indent(2 * depth, u' ');
    const QString headerName = fullName ? dir : dir.mid(dir.lastIndexOf(u'/') + 1);
    if (!Emit(Playlist::MakeRecord(HeaderEntry, tag != 0, dir),
              indent + Playlist::HeaderMark + u' ' + headerName))
        return;

    const QString& disabled = p_.settings.DisabledFiles;
    const bool ignoreUnderscored = p_.settings.IgnoreUnderscored;
    std::vector<FoundFile> files;
    std::vector<QString> subfolders;
    std::optional<FolderId> selfId;

    if (IsCdDriveFolder(dir)) {
        // A CD drive holds one "TrackNN.cda" per track of the disc in it.
        velloria::SoundLibrary* engine = p_.sound.Library();
        const int tracks = engine ? engine->FSOUND_CD_GetNumTracks(dir[0].toUpper().toLatin1()) : 0;
        for (int t = 1; t <= tracks && t <= MaxFiles; ++t) {
            const QString name = CdTrackPath::FileName(t);
            const int kind = AllowedItemX(name, disabled);
            if (kind >= 2 && kind <= 254) files.push_back({kind, name});
        }
        SortBy(files, [](const FoundFile& f) { return f.name.toLower(); });
    } else {
        const QByteArray path = EncodeFileName(dir.isEmpty() ? QStringLiteral("/") : dir);
        if (OnVirtualFileSystem(path)) return; // its header is pruned
        // A refresh reads again only the folders that changed since it last read them.
        struct stat before {};
        const bool cached = into_ && ::stat(path.constData(), &before) == 0 && S_ISDIR(before.st_mode);
        const FolderStamp stamp = StampOf(before, recurse, disabled, ignoreUnderscored);
        if (cached && cache_->Find(dir, stamp, files, subfolders)) {
            selfId = FolderId{before.st_dev, before.st_ino};
        } else {
            DIR* folder = opendir(path.constData());
            if (!folder) return; // a missing folder leaves its header alone, which pruning removes
            struct stat self {};
            if (fstat(dirfd(folder), &self) == 0) selfId = FolderId{self.st_dev, self.st_ino};
            bool linked = false; // what a link points to may change without the folder changing
            while (const dirent* entry = readdir(folder)) {
                const char* name = entry->d_name;
                if (++sincePump_ >= NamesPerPump) PumpNow(static_cast<int>(files.size()));
                if (name[0] == '.' || (ignoreUnderscored && (name[0] == '_' || name[0] == '#'))) continue;
                // A name with a line break cannot be written as a playlist line: such files and
                // folders stay out of the playlist.
                if (std::strpbrk(name, "\r\n")) continue;
                bool isFolder = entry->d_type == DT_DIR;
                bool isFile = entry->d_type == DT_REG;
                if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
                    // Links count as what they point to; broken links are skipped.
                    linked = true;
                    struct stat target {};
                    if (fstatat(dirfd(folder), name, &target, 0) != 0) continue;
                    isFolder = S_ISDIR(target.st_mode);
                    isFile = S_ISREG(target.st_mode);
                }
                if (isFolder) {
                    if (recurse && static_cast<int>(subfolders.size()) < MaxSubfolders)
                        subfolders.push_back(JoinPath(dir, DecodeFileName(name)));
                    continue;
                }
                if (!isFile) continue; // a pipe, a device or a socket is no song, whatever its name
                const int kind = KindOfBytes(name, disabled);
                if (kind >= 2 && kind <= 254 && static_cast<int>(files.size()) < MaxFiles)
                    files.push_back({kind, DecodeFileName(name)});
            }
            closedir(folder);
            SortBy(files, [](const FoundFile& f) { return f.name.toLower(); });
            SortBy(subfolders, [](const QString& sub) { return sub.toUpper(); });
            if (cached && !linked && Settled(before)) cache_->Store(dir, stamp, files, subfolders);
        }
    }
    const QString songIndent(2 * depth + 4, u' ');
    for (const FoundFile& f : files) {
        const QString path = JoinPath(dir, f.name);
        QString text;
        if (f.kind == AdmitCdTrack) {
            // Only tracks in a drive's root ("D:/Track07.cda") with a number above 0.
            if (!CdTrackPath::Parse(path)) continue;
            text = songIndent + Text(30, f.name.mid(5, f.name.indexOf(u'.') - 5));
        } else {
            text = songIndent + f.name;
        }
        if (!Emit(Playlist::MakeRecord(f.kind, tag != 0, path), text)) return;
    }

    // A link back to a folder on the way down from the scanned folder would never end; a second
    // way to a folder elsewhere (a link from a favourites folder to an album) is read again.
    if (!selfId || !ancestors.insert(*selfId).second) return;
    for (const QString& sub : subfolders) {
        if (Full()) break;
        struct stat st {};
        if (stat(EncodeFileName(sub).constData(), &st) != 0 || ancestors.count({st.st_dev, st.st_ino}))
            continue;
        Add(sub, depth + 1, false, tag, true, ancestors);
    }
    ancestors.erase(*selfId);
}
