#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/CancelToken.h"
#include "platform/base/CountedObject.h"
#include "platform/store/Texture.h"

namespace platform {
class DecodeWorker;
class WebResponse;
}

// Avatar downloads shared by every loader: one request per key in flight (later
// askers wait for its reply), a few in flight in all, the rest queued in order,
// and the pictures kept in a small cache, least recently used out first. A
// lobby of hundreds of tables asks for hundreds of avatars at once. Replies are
// decoded on a worker thread, never in a frame; a request holds its place in
// flight until its picture is back on the main thread.
class AvatarFetch {
public:
    static constexpr size_t kCachedPictures = 64;
    static constexpr size_t kInFlight = 8;

    static AvatarFetch& instance();

    // --- asking
    using Done = std::function<void(platform::Texture* picture)>;  // none: no picture came
    // `done` runs once with the reply, unless `owner` is cancelled first: a cancelled
    // asker's key is never sent if nobody else still waits for it.
    void fetch(const std::string& key, int maxSide, const platform::CancelToken& owner, Done done);
    platform::Texture* cached(const std::string& key);   // marks it as just used

    // --- state, for tests
    size_t inFlight() const { return m_inFlight; }       // sent, or answered and decoding
    size_t decoding() const { return m_decoding; }
    size_t queued() const { return m_queue.size(); }
    size_t cachedCount() const { return m_cache.size(); }
    static platform::DecodeWorker& decoder();            // one thread for every reply; joined at exit
    void clear();                                        // forgets the cache, the queue and every asker

private:
    struct Asker {
        platform::CancelToken::Watch alive;
        Done done;
        int maxSide = 0;
    };
    struct Entry {
        std::vector<Asker> askers;
        bool sent = false;
    };
    struct Slot;

    AvatarFetch() = default;
    void sendNext();
    void send(const std::string& key);
    void onReply(const std::string& key, platform::WebResponse* response);
    void onDecoded(const std::string& key, std::shared_ptr<const platform::DecodedImage> image);
    void settle(const std::string& key, platform::Texture* picture);  // the askers hear, the place is free
    void lost(const std::string& key, unsigned generation, bool decoding);  // dropped before its picture came
    void remember(const std::string& key, platform::Texture* picture);

    std::map<std::string, Entry> m_entries;              // keys asked for and not yet answered
    std::deque<std::string> m_queue;                     // keys waiting for a free place, in order
    size_t m_inFlight = 0;
    size_t m_decoding = 0;
    unsigned m_generation = 0;                           // bumped by clear(): older slots count for nothing
    std::list<std::pair<std::string, platform::Retained<platform::Texture>>> m_cache;  // most recent first
};
