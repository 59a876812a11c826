/*
 * Sends HTTP requests for the main thread through one worker thread that drives libcurl's multi
 * interface. submit() keeps the request in m_pending under a fresh id and gives the worker a plain
 * Job; the worker posts a Result to the main queue, where Pending::deliver finds the request by
 * id, calls its handler and releases it. The worker passes Pending along only as a weak pointer,
 * locked on the main queue. The mutex guards the two job queues, the hook, the busy count and the
 * stopping flag; the active transfers belong to the worker alone.
 */
#include "platform/web/WebClient.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <exception>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/base/DebugLog.h"
#include "platform/host/ScreenHost.h"
#include "platform/web/WebRequest.h"
#include "platform/web/WebResponse.h"

namespace platform {

// What the worker needs of a request: plain copies, so no counted object crosses threads.
struct WebClient::Job {
    uint64_t id = 0;
    bool post = false;
    bool queued = false;
    std::string url;
    std::vector<std::string> headers;
    std::string body;
    Options options;
    std::weak_ptr<Pending> pending;
};

struct WebClient::Result {
    uint64_t id = 0;
    bool succeed = false;
    long status = -1;
    std::string body;
    std::string error;
};

namespace {

// Examples with a fallback of 5: 2.5 gives 2500; 0, a negative number, NaN or infinity gives 5000;
// 7200 is capped to 3600000; 0.0001 would round to 0 and is raised to 1.
long toMilliseconds(double seconds, double fallback)
{
    if (!std::isfinite(seconds) || seconds <= 0)
        seconds = fallback;  // libcurl reads 0 as "no limit"; a wait must always end
    return std::max(1L, std::lround(std::min(seconds, 3600.0) * 1000.0));
}

}  // namespace

// --- worker thread

struct WebClient::Worker {
    // libcurl keeps raw pointers into this object (write target, error buffer, post body), so it
    // must neither move nor die before its easy handle is cleaned up.
    struct Transfer {
        Job job;
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        std::string body;
        bool overLimit = false;
        char error[CURL_ERROR_SIZE] = {};
    };

    std::mutex mutex;
    std::condition_variable idle;
    std::deque<Job> queued;       // waits while a queued exchange is running
    std::deque<Job> immediate;    // started on the next turn
    TransportHook hook;
    size_t busy = 0;              // submitted, result not yet posted
    bool stopping = false;
    CURLM* multi = nullptr;
    std::thread thread;

    Worker()
    {
        static std::once_flag once;
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        multi = curl_multi_init();
        // Started last, because run() uses the multi handle right away.
        thread = std::thread([this] { run(); });
    }

    ~Worker()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        // The worker may be asleep in curl_multi_poll; the wakeup lets it see the flag now. The
        // multi handle is freed only after the join, as the thread uses it to its end.
        curl_multi_wakeup(multi);
        if (thread.joinable())
            thread.join();
        curl_multi_cleanup(multi);
    }

    void add(Job job)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            ++busy;
            (job.queued ? queued : immediate).push_back(std::move(job));
        }
        // Not lost if the worker is busy elsewhere: its next curl_multi_poll then returns at once.
        curl_multi_wakeup(multi);
    }

    static size_t onBody(char* data, size_t size, size_t count, void* user)
    {
        auto* transfer = static_cast<Transfer*>(user);
        const size_t n = size * count;
        // The cap itself is allowed: with a cap of 100 and 90 bytes held, 10 more pass and 20 more
        // stop the transfer. The flag lets finish() tell this from other write errors.
        if (transfer->body.size() + n > transfer->job.options.maxBodyBytes) {
            transfer->overLimit = true;
            return 0;  // libcurl stops the transfer with a write error
        }
        transfer->body.append(data, n);
        return n;
    }

    void start(std::list<Transfer>& active, Job job)
    {
        active.emplace_back();
        Transfer& t = active.back();
        t.job = std::move(job);
        TransportHook seen;
        {
            std::lock_guard<std::mutex> lock(mutex);
            // Copied under the lock and called outside it, so the hook may call setTransportHook()
            // without a deadlock. It runs on the worker thread.
            seen = hook;
        }
        if (seen)
            seen(t.job.url);
        t.easy = curl_easy_init();
        CURL* e = t.easy;
        curl_easy_setopt(e, CURLOPT_URL, t.job.url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);  // a redirect would carry the secret elsewhere
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, toMilliseconds(t.job.options.connectTimeout, 5.0));
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, toMilliseconds(t.job.options.totalTimeout, 15.0));
        // Refuses a reply whose announced length is over the cap; onBody catches one that
        // announces no length.
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.job.options.maxBodyBytes));
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Worker::onBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.error);
        // Leads run() from a finished easy handle back to its Transfer.
        curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
        for (const std::string& line : t.job.headers)
            t.headers = curl_slist_append(t.headers, line.c_str());
        if (t.headers)
            curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
        if (t.job.post) {
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            // The explicit size lets a body with zero bytes go out whole. libcurl does not copy
            // the body but reads it from t.job while sending.
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.job.body.size()));
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.job.body.c_str());
        }
        curl_multi_add_handle(multi, e);
    }

    Result finish(Transfer& t, CURLcode code)
    {
        Result r;
        r.id = t.job.id;
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        // Without an HTTP reply the code stays 0 and is reported as -1.
        r.status = status > 0 ? status : -1;
        // An oversized reply hands back no body, while other transfer errors keep the part that
        // arrived.
        if (t.overLimit || code == CURLE_FILESIZE_EXCEEDED) {
            r.error = "reply body over " + std::to_string(t.job.options.maxBodyBytes) + " bytes";
        } else if (code != CURLE_OK) {
            r.error = t.error[0] ? t.error : curl_easy_strerror(code);
            r.body = std::move(t.body);
        } else {
            r.body = std::move(t.body);
            // Redirects are not followed, so a 302 ends here as a failure with its body kept; a
            // 204 succeeds.
            r.succeed = r.status >= 200 && r.status < 300;
            if (!r.succeed)
                r.error = "HTTP status " + std::to_string(r.status);
        }
        // The status and error text have been read by now. The handle leaves the multi before its
        // cleanup, and the header list goes last because the handle points at it.
        curl_multi_remove_handle(multi, t.easy);
        curl_easy_cleanup(t.easy);
        curl_slist_free_all(t.headers);
        return r;
    }

    void run()
    {
        // A list, because its elements keep their addresses while others come and go.
        std::list<Transfer> active;
        bool queuedRunning = false;
        for (;;) {
            std::vector<Job> toStart;
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (stopping)
                    break;
                while (!immediate.empty()) {
                    toStart.push_back(std::move(immediate.front()));
                    immediate.pop_front();
                }
                // At most one queued exchange is active, so queued requests run one by one in the
                // order sent, while immediate ones run side by side.
                if (!queuedRunning && !queued.empty()) {
                    toStart.push_back(std::move(queued.front()));
                    queued.pop_front();
                    queuedRunning = true;
                }
            }
            for (Job& job : toStart)
                start(active, std::move(job));

            int running = 0;
            curl_multi_perform(multi, &running);
            int left = 0;
            bool finished = false;
            while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
                if (msg->msg != CURLMSG_DONE)
                    continue;
                Transfer* t = nullptr;
                curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
                // Copied out now, because finish() removes the handle and msg is not valid after
                // that.
                const CURLcode code = msg->data.result;
                if (t->job.queued)
                    queuedRunning = false;
                finished = true;
                std::weak_ptr<Pending> pending = t->job.pending;
                Result result = finish(*t, code);
                // Matched by address. t dangles from here on, so the weak pointer and the result
                // were taken out before.
                active.remove_if([t](const Transfer& x) { return &x == t; });
                ScreenHost::instance().mainQueue().post([pending, result = std::move(result)] {
                    if (auto alive = pending.lock())
                        alive->deliver(result);
                });
                {
                    // Counted down after the post, so once waitIdle() sees 0 the results are
                    // already on the main queue.
                    std::lock_guard<std::mutex> lock(mutex);
                    --busy;
                }
                idle.notify_all();
            }
            if (!finished)  // a finished queued exchange lets the next one start at once
                curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        for (Transfer& t : active) {  // shutting down: nobody waits for these
            curl_multi_remove_handle(multi, t.easy);
            curl_easy_cleanup(t.easy);
            curl_slist_free_all(t.headers);
        }
    }
};

// --- main thread

WebClient& WebClient::instance()
{
    static WebClient* client = new WebClient();  // its worker runs until the process ends
    return *client;
}

WebClient::WebClient() : m_pending(std::make_shared<Pending>()), m_worker(std::make_shared<Worker>()) {}

WebClient::~WebClient()
{
    m_worker.reset();  // joins the worker first, so nothing posts for a gone client
    m_pending->dropAll();
}

void WebClient::setOptions(const Options& options) { m_options = options; }

void WebClient::setTransportHook(TransportHook hook)
{
    std::lock_guard<std::mutex> lock(m_worker->mutex);
    m_worker->hook = std::move(hook);
}

void WebClient::send(WebRequest* request) { submit(request, true); }

void WebClient::sendImmediate(WebRequest* request) { submit(request, false); }

void WebClient::submit(WebRequest* request, bool queued)
{
    if (!request)
        return;
    request->retain();
    const uint64_t id = m_nextId++;
    // The map holds the reference taken above until deliver() or dropAll() gives it back.
    m_pending->requests[id] = request;

    if (request->holdsSecret() && !mayCarrySecret(request->url())) {
        // Refused before any lookup; the answer still comes through the reply path, next frame.
        Result refused;
        refused.id = id;
        refused.error = "refused: a secret goes only to https or a loopback host";
        std::weak_ptr<Pending> pending = m_pending;
        ScreenHost::instance().mainQueue().post([pending, refused] {
            if (auto alive = pending.lock())
                alive->deliver(refused);
        });
        return;
    }

    Job job;
    job.id = id;
    job.post = request->method() == WebRequest::Method::Post;
    job.queued = queued;
    job.url = request->url();
    job.headers = request->headers();
    job.body = request->body();
    job.options = m_options;
    job.pending = m_pending;
    m_worker->add(std::move(job));
}

// True means the worker has posted its results, not that the handlers have run; false means the
// limit passed first. Refused requests are not counted, as they skip the worker.
bool WebClient::waitIdle(std::chrono::milliseconds limit)
{
    std::unique_lock<std::mutex> lock(m_worker->mutex);
    return m_worker->idle.wait_for(lock, limit, [this] { return m_worker->busy == 0; });
}

void WebClient::dropAll() { m_pending->dropAll(); }

namespace {

// Only an address counts: a name, "localhost" included, is the resolver's to answer.
bool isLoopbackAddress(const std::string& host)
{
    // The URL parser returns an IPv6 host in brackets, which inet_pton does not accept: "[::1]" is
    // tested as "::1".
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        in6_addr v6{};
        return ::inet_pton(AF_INET6, host.substr(1, host.size() - 2).c_str(), &v6) == 1 &&
               IN6_IS_ADDR_LOOPBACK(&v6);
    }
    in_addr v4{};
    // In host byte order the top byte is the first number of the address, so the whole 127 block
    // counts.
    return ::inet_pton(AF_INET, host.c_str(), &v4) == 1 && (ntohl(v4.s_addr) >> 24) == 127;
}

}  // namespace

// https passes with any host, http only with a loopback address. Another scheme, or a URL that
// does not parse, gives false.
bool WebClient::mayCarrySecret(const std::string& url)
{
    // libcurl's own parser, so the host judged is the one it would connect to: it has
    // already turned "127.1", "0x7f.1" and "[0::1]" into their plain forms.
    CURLU* parsed = curl_url();
    bool ok = false;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        if (curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
            const std::string s = scheme;
            ok = s == "https" || (s == "http" && isLoopbackAddress(host));
        }
        // curl_free accepts null, so both can be freed even when a lookup failed.
        curl_free(scheme);
        curl_free(host);
    }
    curl_url_cleanup(parsed);
    return ok;
}

void WebClient::Pending::deliver(const Result& result)
{
    auto it = requests.find(result.id);
    if (it == requests.end())
        return;
    WebRequest* request = it->second;
    // Taken out before the handler runs: the handler may send again or call dropAll(), and neither
    // then meets this request. An id that is not found was dropped earlier, and its late result is
    // ignored.
    requests.erase(it);
    if (!request->ownerAlive() || !request->callback()) {
        request->release();  // its screen or popup has gone
        return;
    }
    WebResponse* response = WebResponse::create(request);
    response->setSucceed(result.succeed);
    response->setResponseCode(result.status);
    response->setResponseData(result.body);
    response->setErrorBuffer(result.error);
    // The tag only: URLs and bodies may carry a session id or a password.
    DebugLog::debug("web: \"%s\" -> %ld%s%s", request->tag().c_str(), result.status,
                    result.error.empty() ? "" : ", ", result.error.c_str());
    // An exception stops here, so the release below still runs and the main queue is not unwound.
    try {
        request->callback()(response);
    } catch (const std::exception& e) {
        DebugLog::error("web: reply handler of \"%s\" threw: %s", request->tag().c_str(), e.what());
    } catch (...) {
        DebugLog::error("web: reply handler of \"%s\" threw", request->tag().c_str());
    }
    request->release();
}

void WebClient::Pending::dropAll()
{
    // Moved out first, so code run by a release finds an empty map and not the one being walked.
    auto held = std::move(requests);
    requests.clear();
    for (auto& [id, request] : held)
        request->release();
}

}  // namespace platform
