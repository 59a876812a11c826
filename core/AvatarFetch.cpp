#include "core/AvatarFetch.h"

#include <algorithm>
#include <new>

#include "core/ImageLoader.h"
#include "platform/host/MainThreadQueue.h"
#include "platform/host/ScreenHost.h"
#include "platform/store/DecodeWorker.h"
#include "platform/store/TextureStore.h"
#include "platform/web/WebClient.h"
#include "platform/web/WebRequest.h"
#include "platform/web/WebResponse.h"

using namespace platform;

// Lives in the request's call-back, then in the decoded picture's main-thread
// task: when either is dropped without running (a reset of the host, shutdown),
// the place the request held in flight is given back.
struct AvatarFetch::Slot {
    std::string key;
    unsigned generation = 0;
    bool decoding = false;
    bool answered = false;
    ~Slot()
    {
        if (!answered)
            AvatarFetch::instance().lost(key, generation, decoding);
    }
};

AvatarFetch& AvatarFetch::instance()
{
    static AvatarFetch* fetch = new AvatarFetch();  // never destroyed: requests may still hold slots at exit
    return *fetch;
}

void AvatarFetch::fetch(const std::string& key, int maxSide, const CancelToken& owner, Done done)
{
    Entry& entry = m_entries[key];
    entry.askers.push_back({owner.watch(), std::move(done), maxSide});
    if (entry.askers.size() == 1 && !entry.sent)
        m_queue.push_back(key);
    sendNext();
}

DecodeWorker& AvatarFetch::decoder()
{
    static DecodeWorker worker(ScreenHost::instance().mainQueue());  // made after the host, so its queue outlives it
    return worker;
}

Texture* AvatarFetch::cached(const std::string& key)
{
    for (auto it = m_cache.begin(); it != m_cache.end(); ++it) {
        if (it->first == key) {
            m_cache.splice(m_cache.begin(), m_cache, it);
            return m_cache.front().second.get();
        }
    }
    return nullptr;
}

void AvatarFetch::clear()
{
    decoder().dropQueued();
    m_entries.clear();
    m_queue.clear();
    m_cache.clear();
    m_inFlight = 0;
    m_decoding = 0;
    ++m_generation;
}

void AvatarFetch::sendNext()
{
    while (m_inFlight < kInFlight && !m_queue.empty()) {
        const std::string key = m_queue.front();
        m_queue.pop_front();
        auto it = m_entries.find(key);
        if (it == m_entries.end())
            continue;
        auto& askers = it->second.askers;
        askers.erase(std::remove_if(askers.begin(), askers.end(), [](const Asker& a) { return !a.alive.alive(); }),
                     askers.end());
        if (askers.empty()) {
            m_entries.erase(it);  // every asker moved on or went: the request is never sent
            continue;
        }
        send(key);
    }
}

void AvatarFetch::send(const std::string& key)
{
    m_entries[key].sent = true;
    ++m_inFlight;
    auto slot = std::make_shared<Slot>();
    slot->key = key;
    slot->generation = m_generation;
    WebRequest* request = WebRequest::create();
    request->setUrl(ImageLoader::avatarUrl(key));
    request->setTag("avatar");
    request->setCallback([slot](WebResponse* response) {
        slot->answered = true;
        if (slot->generation == AvatarFetch::instance().m_generation)
            AvatarFetch::instance().onReply(slot->key, response);
    });
    WebClient::instance().sendImmediate(request);
}

void AvatarFetch::lost(const std::string& key, unsigned generation, bool decoding)
{
    if (generation != m_generation)
        return;
    --m_inFlight;
    if (decoding)
        --m_decoding;
    m_entries.erase(key);
}

void AvatarFetch::onReply(const std::string& key, WebResponse* response)
{
    int maxSide = 0;  // the largest any live asker shows, so one decode serves them all
    bool wanted = false;
    if (auto it = m_entries.find(key); it != m_entries.end()) {
        for (const Asker& a : it->second.askers) {
            if (a.alive.alive()) {
                wanted = true;
                maxSide = std::max(maxSide, a.maxSide);
            }
        }
    }
    if (!wanted || !response || !response->isSucceed()) {
        settle(key, nullptr);
        return;
    }
    // The entry stays while the worker decodes, so askers of the same key that come now share the picture.
    const unsigned generation = m_generation;
    const bool posted = decoder().post([key, generation, maxSide, body = response->getResponseData()] {
        std::shared_ptr<const DecodedImage> image;
        try {
            if (auto decoded = TextureStore::decodeWithin(reinterpret_cast<const uint8_t*>(body.data()), body.size(), maxSide))
                image = std::make_shared<const DecodedImage>(std::move(*decoded));
        } catch (const std::bad_alloc&) {
            image.reset();  // no picture: the placeholder stays
        }
        // Made here and only moved on, so it is freed on the main thread, with its task.
        auto slot = std::make_shared<Slot>();
        slot->key = key;
        slot->generation = generation;
        slot->decoding = true;
        return MainThreadQueue::Task([slot = std::move(slot), image = std::move(image)] {
            slot->answered = true;
            if (slot->generation == AvatarFetch::instance().m_generation)  // a cleared fetcher hears nothing
                AvatarFetch::instance().onDecoded(slot->key, image);
        });
    });
    if (!posted) {
        settle(key, nullptr);
        return;
    }
    ++m_decoding;
}

void AvatarFetch::onDecoded(const std::string& key, std::shared_ptr<const DecodedImage> image)
{
    --m_decoding;
    bool wanted = false;  // the askers may have gone while it decoded: then it is not even kept
    if (auto it = m_entries.find(key); it != m_entries.end())
        for (const Asker& a : it->second.askers)
            wanted = wanted || a.alive.alive();
    Texture* picture = nullptr;
    if (image && wanted) {
        picture = Texture::create("avatar:" + key, std::move(image));
        remember(key, picture);
    }
    settle(key, picture);
}

void AvatarFetch::settle(const std::string& key, Texture* picture)
{
    --m_inFlight;
    auto node = m_entries.extract(key);
    if (!node.empty()) {
        for (Asker& a : node.mapped().askers)
            if (a.alive.alive())
                a.done(picture);
    }
    sendNext();
}

void AvatarFetch::remember(const std::string& key, Texture* picture)
{
    for (auto it = m_cache.begin(); it != m_cache.end(); ++it) {
        if (it->first == key) {
            m_cache.erase(it);
            break;
        }
    }
    m_cache.emplace_front(key, Retained<Texture>(picture));
    if (m_cache.size() > kCachedPictures)
        m_cache.pop_back();
}
