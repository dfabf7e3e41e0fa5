// Song titles and lengths for the playlist, read on a thread of their own so that the window never
// waits for a file. Rows the list shows are asked for first (the latest first), then every other
// song in the list. What was read is kept in the cache file by path, size and modification time,
// so a restart shows it at once; a file that changed is read again.
//
// Find, Want and the `arrived` signal belong to the thread that made the object; the reading
// thread starts with the first Want and ends with the object, writing the cache file on its way
// out (and whenever it has read its fill and rests).
#pragma once

#include "fileinfo/SongSummary.h"
#include "playlist/SummaryCache.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

class SongSummaries : public QObject {
    Q_OBJECT
public:
    // `cacheFile` empty: nothing is kept between runs.
    explicit SongSummaries(QString cacheFile);
    ~SongSummaries() override;

    struct Request {
        SummaryKind kind;
        QString path;
    };

    // The summary read for `path`, nullptr while it is not yet known.
    const SongSummary* Find(const QString& path) const;
    // Asks for songs; `urgent` ones (rows on screen) go before all others.
    void Want(std::vector<Request> requests, bool urgent);
    // Ends the reading (the cache is written) and waits for it; later Wants start it again.
    void Stop();

signals:
    // New summaries are known (several at once).
    void arrived();

private:
    void Run();
    static SongSummary ReadThroughCache(SummaryMap& cache, const Request& request, bool& cacheChanged);
    void Deliver();
    void SaveCache(SummaryMap& map);

    const QString cacheFile_;
    QHash<QString, SongSummary> known_; // this thread's view

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Request> urgent_; // newest first
    std::deque<Request> later_;
    QSet<QString> queued_;       // waiting, being read, or read and not yet handed over
    QSet<QString> urgentQueued_; // among the urgent ones, not yet handed over
    std::vector<std::pair<QString, SongSummary>> done_;
    bool deliveryPosted_ = false;
    bool stop_ = false;
    std::thread reader_;
};
