#include "playlist/SongSummaries.h"

#include "base/AtomicFile.h"
#include "base/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <malloc.h>

namespace {

// Results go to the window at least this often while a long list is read.
constexpr auto DeliveryPeriod = std::chrono::milliseconds(150);
// The cache is written when the reading has rested this long (and at the end).
constexpr auto SaveAfterRest = std::chrono::seconds(2);
// A cache larger than this is not read (it was not written by this player).
constexpr qint64 MaxCacheBytes = 64 * 1024 * 1024;

SummaryMap ReadCacheFile(const QString& path) {
    QFile file;
    if (path.isEmpty() || !OpenRegularFile(file, path) || file.size() > MaxCacheBytes) return {};
    return SummaryCacheFromBytes(file.readAll());
}

} // namespace

SongSummaries::SongSummaries(QString cacheFile) : cacheFile_(std::move(cacheFile)) {}

SongSummaries::~SongSummaries() {
    Stop();
}

const SongSummary* SongSummaries::Find(const QString& path) const {
    auto it = known_.constFind(path);
    return it == known_.constEnd() ? nullptr : &*it;
}

void SongSummaries::Want(std::vector<Request> requests, bool urgent) {
    std::lock_guard lock(mutex_);
    bool added = false;
    for (Request& r : requests) {
        if (known_.contains(r.path) || (urgent ? urgentQueued_ : queued_).contains(r.path)) continue;
        queued_.insert(r.path);
        if (urgent) {
            urgentQueued_.insert(r.path);
            urgent_.push_front(std::move(r)); // a path also waiting further back is passed over there
        } else {
            later_.push_back(std::move(r));
        }
        added = true;
    }
    if (!added) return;
    if (!reader_.joinable()) {
        stop_ = false;
        reader_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
}

void SongSummaries::Stop() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    if (reader_.joinable()) reader_.join();
    std::lock_guard lock(mutex_);
    urgent_.clear();
    later_.clear();
    queued_.clear();
    urgentQueued_.clear();
}

void SongSummaries::Run() {
    SummaryMap cache;
    bool cacheRead = false;
    QSet<QString> finished; // read (or found in the cache) since the last rest
    bool cacheChanged = false;
    auto lastDelivery = std::chrono::steady_clock::now();
    std::unique_lock lock(mutex_);
    for (;;) {
        const auto workOrStop = [this] { return stop_ || !urgent_.empty() || !later_.empty(); };
        if (!workOrStop()) {
            // Rest. What was read is kept once no more is asked for a while; then the thread lets
            // go of the cache (the window holds what it shows) until it is asked again.
            if (cacheChanged && !wake_.wait_for(lock, SaveAfterRest, workOrStop)) {
                lock.unlock();
                SaveCache(cache);
                cacheChanged = false;
                lock.lock();
            }
            if (!cacheChanged && cacheRead) {
                lock.unlock();
                SummaryMap().swap(cache);
                QSet<QString>().swap(finished);
                malloc_trim(0); // this thread's heap goes back to the system, not to its next read
                cacheRead = false;
                lock.lock();
            }
            wake_.wait(lock, workOrStop);
        }
        if (stop_) break;
        if (!cacheRead) {
            lock.unlock();
            cache = ReadCacheFile(cacheFile_);
            cacheRead = true;
            lock.lock();
        }
        const bool urgent = !urgent_.empty();
        Request request = urgent ? std::move(urgent_.front()) : std::move(later_.front());
        urgent ? urgent_.pop_front() : later_.pop_front();
        // A path asked for again before it was handed over is read once.
        if (!finished.contains(request.path)) {
            finished.insert(request.path);
            lock.unlock();
            SongSummary summary = ReadThroughCache(cache, request, cacheChanged);
            lock.lock();
            done_.emplace_back(std::move(request.path), std::move(summary));
        }
        const auto now = std::chrono::steady_clock::now();
        const bool drained = urgent ? urgent_.empty() : later_.empty();
        if (!deliveryPosted_ && !done_.empty() && (drained || now - lastDelivery >= DeliveryPeriod)) {
            deliveryPosted_ = true;
            lastDelivery = now;
            QMetaObject::invokeMethod(this, &SongSummaries::Deliver, Qt::QueuedConnection);
        }
    }
    lock.unlock();
    if (cacheChanged) SaveCache(cache);
}

SongSummary SongSummaries::ReadThroughCache(SummaryMap& cache, const Request& request, bool& cacheChanged) {
    const std::optional<FileStamp> stamp = RegularFileStamp(request.path);
    if (!stamp) return {};
    auto cached = cache.find(request.path);
    if (cached != cache.end() && cached->Size == stamp->Size && cached->ModifiedNs == stamp->ModifiedNs) {
        cached->UsedThisRun = true;
        return cached->Summary;
    }
    SongSummary summary = ReadSongSummary(request.kind, request.path);
    cache.insert(request.path, CachedSummary{stamp->Size, stamp->ModifiedNs, summary, true});
    cacheChanged = true;
    return summary;
}

void SongSummaries::Deliver() {
    std::vector<std::pair<QString, SongSummary>> done;
    {
        std::lock_guard lock(mutex_);
        done.swap(done_);
        deliveryPosted_ = false;
        for (const auto& [path, summary] : done) {
            queued_.remove(path);
            urgentQueued_.remove(path);
        }
    }
    if (done.empty()) return;
    for (auto& [path, summary] : done)
        known_.insert(path, std::move(summary));
    emit arrived();
}

void SongSummaries::SaveCache(SummaryMap& map) {
    if (cacheFile_.isEmpty()) return;
    QDir().mkpath(QFileInfo(cacheFile_).absolutePath());
    AtomicFile::Write(cacheFile_, SummaryCacheBytes(map));
}
