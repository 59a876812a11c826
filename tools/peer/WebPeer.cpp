#include "tools/peer/WebPeer.h"

#include "tools/peer/NewsFeed.h"
#include "tools/peer/PasswordHash.h"

#include <httplib.h>
#include <json/json.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>
#include <random>
#include <sstream>

namespace {

bool readFile(const std::string& path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::stringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

// The search goes on behind the inserted text, so a value that contains the placeholder is not
// replaced again. from must not be empty: it would match at each step and the loop would not end.
void replaceAll(std::string& text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The CRC-32 that PNG uses, with one table lookup per byte. The table is a static built on the
// first call, which the language runs once even when several handlers get here together. "IEND"
// alone gives 0xAE426082.
uint32_t crc32(const std::string& bytes)
{
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes)
        c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// PNG numbers and the zlib checksum go highest byte first: 784, or 0x310, becomes 00 00 03 10.
void putBig(std::string& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

// The length counts the data alone, while the CRC covers the type and the data. A chunk without
// data still has both: length 0 and the CRC of its type.
void chunk(std::string& png, const char* type, const std::string& data)
{
    putBig(png, static_cast<uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    png += typed;
    putBig(png, crc32(typed));
}

std::string json(const Json::Value& value)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;  // Vietnamese texts as they are, not as \u escapes
    return Json::writeString(builder, value);
}

}  // namespace

std::string WebPeer::Data::defaultFolder() { return std::string(ORVANTA_SOURCE_DIR) + "/tools/peer/data/web"; }

bool WebPeer::Data::load(const std::string& folder, Data& out, std::string& error)
{
    Data data;
    // Each target points into the local data, so out stays untouched until the files have been
    // read and the accounts checked.
    const std::pair<const char*, std::string*> files[] = {
        {"version.txt", &data.version},           {"orvanta_config.txt", &data.config},
        {"treasure_list.json", &data.treasureList}, {"mission_list.json", &data.missionList},
        {"treasure_open.json", &data.openChest},  {"mission_claim.json", &data.claimMission},
        {"sms_partner.json", &data.smsPartner},   {"store_items.json", &data.storeItems},
        {"sms_syntax.json", &data.smsSyntax},
    };
    for (const auto& [name, target] : files) {
        if (!readFile(folder + "/" + name, *target)) {
            error = folder + "/" + name + ": cannot be read";
            return false;
        }
    }
    std::string accounts;
    if (!readFile(folder + "/accounts.json", accounts)) {
        error = folder + "/accounts.json: cannot be read";
        return false;
    }
    try {
        Json::CharReaderBuilder builder;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        Json::Value root;
        std::string why;
        if (!reader->parse(accounts.data(), accounts.data() + accounts.size(), &root, &why) || !root.isArray()) {
            error = folder + "/accounts.json: not a JSON array";
            return false;
        }
        // Entries that are not objects are skipped, and missing fields get defaults, displayName
        // the username. A value that cannot be converted to the wanted type makes jsoncpp throw,
        // which the catch below turns into error.
        for (Json::ArrayIndex i = 0; i < root.size(); ++i) {
            const Json::Value& a = root[i];
            if (!a.isObject())
                continue;
            Account account;
            account.username = a.get("username", "").asString();
            account.passwordHash = a.get("password", "").asString();
            account.uid = a.get("uid", 0).asInt();
            account.displayName = a.get("displayName", account.username).asString();
            account.email = a.get("email", "").asString();
            account.socialTokenHash = a.get("socialToken", "").asString();
            account.deviceId = a.get("deviceId", "").asString();
            account.sid = a.get("sid", "").asString();
            // An account may lack either one. A value that is not a well-formed hash stops the
            // whole load, and the message counts entries from 0, skipped ones included.
            for (const std::string* secret : {&account.passwordHash, &account.socialTokenHash}) {
                if (!secret->empty() && !peer::PasswordHash::wellFormed(*secret)) {
                    error = folder + "/accounts.json: account " + std::to_string(i) +
                            ": a password or token that is not a salted hash";
                    return false;
                }
            }
            data.accounts.push_back(std::move(account));
        }
    } catch (const std::exception& e) {
        error = folder + "/accounts.json: " + e.what();
        return false;
    }
    out = std::move(data);
    return true;
}

WebPeer::WebPeer(Data data) : m_server(std::make_unique<httplib::Server>()) { setData(std::move(data)); }

WebPeer::~WebPeer() { stop(); }

void WebPeer::setData(Data data)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // This replaces the game host and port as well, so setGameServer() has to be called
    // afterwards. Sessions already known stay valid, and the fixed sids of the new accounts join
    // them. Accounts without a sid are left out, or they would all share the empty key.
    m_data = std::move(data);
    for (const Account& a : m_data.accounts)
        if (!a.sid.empty())
            m_sessions[a.sid] = {a.uid, a.displayName};
}

void WebPeer::setGameServer(const std::string& host, int port)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_data.gameHost = host;
    m_data.gamePort = port;
}

int WebPeer::start(int port)
{
    if (m_thread.joinable())
        return m_port;
    routes();
    m_server->set_keep_alive_max_count(1);  // one request per connection: stop() need not wait out idle clients
    // A failed bind comes back as a value not above 0, which start() reports as 0. For port 0 the
    // result is the port the system picked.
    m_port = port == 0 ? m_server->bind_to_any_port("127.0.0.1") : (m_server->bind_to_port("127.0.0.1", port) ? port : -1);
    if (m_port <= 0) {
        m_port = 0;
        return 0;
    }
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // A stop before the loop runs would be lost and leave the thread in accept for good.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!m_server->is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    return m_port;
}

void WebPeer::stop()
{
    if (!m_thread.joinable())
        return;
    // A handler waiting in answer() on a held path could keep join() waiting for up to ten
    // seconds, so the holds are lifted first.
    releaseAll();
    m_server->stop();
    m_thread.join();
}

std::string WebPeer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(m_port); }

void WebPeer::setSessionListener(SessionListener listener)
{
    std::vector<std::pair<std::string, std::pair<int32_t, std::string>>> known;
    {
        // The listener is stored and the known sessions are copied under one lock, so a session
        // issued at the same moment reaches the new listener once: through the copy or through
        // issueSession(). The calls come after the lock is released, so a listener can use this
        // object's methods.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_listener = listener;
        known.assign(m_sessions.begin(), m_sessions.end());
    }
    if (listener)
        for (const auto& [sid, who] : known)
            listener(sid, who.second, who.first);
}

std::string WebPeer::issueSession(int32_t uid, const std::string& name)
{
    // One generator per thread, as handlers run side by side and the engine has no locking of its
    // own.
    static thread_local std::mt19937_64 random{std::random_device{}()};
    SessionListener listener;
    std::string sid;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::ostringstream s;
        // The counter keeps sids apart within one object, and the random part keeps those of
        // different runs apart. The counter is written before std::hex, so 12 gives "peer-12-" and
        // then up to 16 hex digits.
        s << "peer-" << m_nextSession++ << "-" << std::hex << random();
        sid = s.str();
        m_sessions[sid] = {uid, name};
        listener = m_listener;
    }
    // Told before the sid is returned, so the other side knows the session before the client can
    // get hold of it.
    if (listener)
        listener(sid, name, uid);
    return sid;
}

bool WebPeer::sessionMatches(const std::string& sid, int32_t uid) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_sessions.find(sid);
    return it != m_sessions.end() && it->second.first == uid;
}

std::vector<WebPeer::Logged> WebPeer::requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_log;
}

std::vector<WebPeer::Logged> WebPeer::requestsTo(const std::string& path) const
{
    std::vector<Logged> out;
    for (Logged& l : requests())
        if (l.path == path)
            out.push_back(std::move(l));
    return out;
}

void WebPeer::clearLog()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_log.clear();
}

void WebPeer::setReply(const std::string& path, Reply reply)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_overrides[path] = std::move(reply);
}

bool WebPeer::overridden(const std::string& path, Reply& reply) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_overrides.find(path);
    if (it == m_overrides.end())
        return false;
    reply = it->second;
    return true;
}

std::string WebPeer::avatarPng(const std::string& key)
{
    constexpr uint32_t kSide = 16;
    // The same key gives the same picture: the low 24 bits of its CRC are red, green and blue, and
    // the top byte goes unused.
    const uint32_t colour = crc32(key);
    std::string raw;
    for (uint32_t y = 0; y < kSide; ++y) {
        raw.push_back(0);  // no filter
        for (uint32_t x = 0; x < kSide; ++x) {
            raw.push_back(static_cast<char>(colour >> 16));
            raw.push_back(static_cast<char>(colour >> 8));
            raw.push_back(static_cast<char>(colour));
        }
    }
    // A zlib stream of one stored block: small pictures need no compression.
    std::string z = {'\x78', '\x01', '\x01'};
    // 16 rows of one filter byte and 16 times 3 colour bytes make 784 bytes, or 0x0310. A stored
    // block gives its length low byte first and then the same inverted: 10 03 EF FC. The length
    // has 16 bits, so one block is enough up to a side of 147; a larger picture needs more blocks.
    const auto n = static_cast<uint16_t>(raw.size());
    z.push_back(static_cast<char>(n & 0xFF));
    z.push_back(static_cast<char>(n >> 8));
    z.push_back(static_cast<char>(~n & 0xFF));
    z.push_back(static_cast<char>((~n >> 8) & 0xFF));
    z += raw;
    // Adler-32 of the uncompressed bytes, which closes the zlib stream with b in the upper half.
    // The remainder is taken at each step, so neither sum can overflow.
    uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    putBig(z, (b << 16) | a);

    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    putBig(header, kSide);
    putBig(header, kSide);
    // The length is given because the text contains zero bytes, and the plain constructor would
    // stop at the first.
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", z);
    chunk(png, "IEND", "");
    return png;
}

void WebPeer::record(const httplib::Request& req)
{
    Logged l;
    l.method = req.method;
    l.path = req.path;
    l.target = req.target;
    l.params.insert(req.params.begin(), req.params.end());
    l.body = req.body;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_log.push_back(std::move(l));
}

void WebPeer::holdPath(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_held.insert(path);
}

void WebPeer::releasePath(const std::string& path)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_held.erase(path);
    }
    // Waiters for different paths share m_released and each checks its own path. Waking just one
    // could pick a request whose path is still held.
    m_released.notify_all();
}

void WebPeer::releaseAll()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_held.clear();
    }
    m_released.notify_all();
}

// Handlers do their work before they call this, so a held or overridden path still has its
// effects: a login answered by a setReply() body has issued its session. Logging comes before the
// wait, so requests() shows a request while it is held. A hold ends after ten seconds even if it
// is not lifted.
void WebPeer::answer(const httplib::Request& req, httplib::Response& res, int status, const std::string& body,
                     const char* type)
{
    record(req);
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_released.wait_for(lock, std::chrono::seconds(10), [&] { return !m_held.count(req.path); });
    }
    Reply reply;
    // The path carries no query, so an override applies whatever the parameters are.
    if (overridden(req.path, reply)) {
        res.status = reply.status;
        res.set_content(reply.body, reply.contentType.c_str());
        return;
    }
    res.status = status;
    res.set_content(body, type);
}

void WebPeer::routes()
{
    // A whole copy per request: data set later shows up in the next request, and a handler can
    // fill in placeholders without changing the stored text.
    auto data = [this] {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_data;
    };

    m_server->set_error_handler([this](const httplib::Request& req, httplib::Response& res) {
        if (res.status == 404)
            record(req);
    });

    m_server->Get("/ping", [this](const httplib::Request& req, httplib::Response& res) {
        answer(req, res, 200, "ok", "text/plain");
    });
    m_server->Get("/clientadroind/version.txt", [this, data](const httplib::Request& req, httplib::Response& res) {
        answer(req, res, 200, data().version, "text/plain");
    });
    m_server->Get("/config/orvanta_config.txt", [this, data](const httplib::Request& req, httplib::Response& res) {
        Data d = data();
        replaceAll(d.config, "${GAME_HOST}", d.gameHost);
        replaceAll(d.config, "${GAME_PORT}", std::to_string(d.gamePort));
        answer(req, res, 200, d.config, "text/plain");
    });
    m_server->Get("/news.xml", [this](const httplib::Request& req, httplib::Response& res) {
        answer(req, res, 200, peer::NewsFeed::render(peer::NewsFeed::defaultItems()), "application/xml");
    });
    m_server->Get(R"(/avatar/([0-9A-Za-z_-]{1,32})\.ava)", [this](const httplib::Request& req, httplib::Response& res) {
        if (m_generatedAvatars)
            answer(req, res, 200, avatarPng(req.matches[1]), "image/png");
        else
            answer(req, res, 404, "", "text/plain");
    });

    // Treasure and missions: the session must be one issued to that account.
    const std::pair<const char*, std::string Data::*> boxes[] = {
        {"/v1/box/treasure/list", &Data::treasureList}, {"/v1/box/mission/list", &Data::missionList},
        {"/v1/box/treasure", &Data::openChest},         {"/v1/box/mission", &Data::claimMission},
    };
    // Each route keeps a pointer to its field, not the text, so it serves what setData() stored
    // last. httplib matches the whole path, so "/v1/box/treasure" does not catch
    // "/v1/box/treasure/list".
    for (const auto& box : boxes) {
        const auto field = box.second;  // clang cannot capture a structured binding
        m_server->Get(box.first, [this, data, field](const httplib::Request& req, httplib::Response& res) {
            const int32_t uid = std::atoi(req.get_param_value("uid").c_str());
            if (!sessionMatches(req.get_param_value("sid"), uid)) {
                answer(req, res, 401, R"({"status":0,"err":"session"})");
                return;
            }
            answer(req, res, 200, data().*field);
        });
    }

    identityRoutes();
    storeRoutes();
}

namespace {

// A missing parameter reads as empty and so fails too. The limit is on the number of digits, not
// on the value.
bool digitsOnly(const std::string& text, size_t most)
{
    return !text.empty() && text.size() <= most &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return c >= '0' && c <= '9'; });
}

// The amounts the SMS options offer, read back from the options file.
bool offeredAmount(const std::string& options, const std::string& money)
{
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string why;
    if (!reader->parse(options.data(), options.data() + options.size(), &root, &why) || !root.isObject() ||
        !root["list"].isArray())
        return false;
    // Compared as text, so only the plain form gets through: for an option of 10000, "10000"
    // matches and "010000" does not. Options that cannot be parsed offer no amount.
    for (const Json::Value& option : root["list"])
        if (option.isObject() && option["money"].isInt() && std::to_string(option["money"].asInt()) == money)
            return true;
    return false;
}

}  // namespace

// The top-up services: form posts (the item list takes its app id in the query),
// no session, as the client sends them. Only well-formed values are echoed back.
void WebPeer::storeRoutes()
{
    auto data = [this] {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_data;
    };
    auto ids = [](const httplib::Request& req) {
        return digitsOnly(req.get_param_value("uid"), 10) && digitsOnly(req.get_param_value("aid"), 10);
    };

    m_server->Post("/cashin/smspartner", [this, data, ids](const httplib::Request& req, httplib::Response& res) {
        if (!ids(req)) {
            answer(req, res, 400, R"({"error":"uid and aid"})");
            return;
        }
        answer(req, res, 200, data().smsPartner);
    });
    m_server->Post("/cashin/items", [this, data](const httplib::Request& req, httplib::Response& res) {
        if (!digitsOnly(req.get_param_value("aid"), 10)) {
            answer(req, res, 400, R"({"error":"aid"})");
            return;
        }
        answer(req, res, 200, data().storeItems);
    });
    m_server->Post("/cashin/smssyntax", [this, data, ids](const httplib::Request& req, httplib::Response& res) {
        static const std::string kCarriers[] = {"viettel", "vinaphone", "mobifone"};
        const Data d = data();
        const std::string money = req.get_param_value("money");
        const std::string carrier = req.get_param_value("carrierName");
        // The amounts come from the same text that /cashin/smspartner serves, so the two agree.
        // What passes is digits or a listed carrier, so it cannot break the quoting of the JSON it
        // is put into. payload only has to be present and is not used.
        if (!ids(req) || !offeredAmount(d.smsPartner, money) || !req.has_param("payload") ||
            std::find(std::begin(kCarriers), std::end(kCarriers), carrier) == std::end(kCarriers)) {
            answer(req, res, 400, R"({"error":"uid, aid, money, payload and carrierName"})");
            return;
        }
        std::string body = d.smsSyntax;
        replaceAll(body, "${UID}", req.get_param_value("uid"));
        replaceAll(body, "${MONEY}", money);
        replaceAll(body, "${CARRIER}", carrier);
        answer(req, res, 200, body);
    });
}

bool WebPeer::sessionUid(const std::string& sid, int32_t& uid) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_sessions.find(sid);
    if (sid.empty() || it == m_sessions.end())
        return false;
    uid = it->second.first;
    return true;
}

std::vector<WebPeer::Account> WebPeer::accounts() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_data.accounts;
}

int32_t WebPeer::deviceCode(const std::string& deviceId) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_deviceCodes.find(deviceId);
    // 0 stands for no code, as /deviceid/gencode draws from 100000 upwards.
    return it == m_deviceCodes.end() ? 0 : it->second;
}

// The identity service: form posts, JSON answers. Hashing runs outside the lock:
// it is the slow part and needs nothing shared.
void WebPeer::identityRoutes()
{
    auto form = [](const httplib::Request& req, const char* key) { return req.get_param_value(key); };

    m_server->Post("/users/login", [this, form](const httplib::Request& req, httplib::Response& res) {
        const std::string user = form(req, "username");
        for (const Account& a : accounts()) {
            // The name is compared first, so the slow hash check runs only for the account asked
            // for. An unknown name and a wrong password get the same refusal, sent with HTTP 200
            // and told apart from success by "status" in the body.
            if (a.username.empty() || a.username != user || !peer::PasswordHash::verify(form(req, "password"), a.passwordHash))
                continue;
            Json::Value ok;
            ok["status"] = 1;
            ok["err"] = "";
            ok["sid"] = issueSession(a.uid, a.displayName);
            ok["uid"] = std::to_string(a.uid);
            answer(req, res, 200, json(ok));
            return;
        }
        Json::Value refused;
        refused["status"] = 0;
        refused["err"] = "Sai tên đăng nhập hoặc mật khẩu";
        answer(req, res, 200, json(refused));
    });

    m_server->Post("/facebook/fblogin", [this, form](const httplib::Request& req, httplib::Response& res) {
        const std::string token = form(req, "token");
        if (!token.empty() && form(req, "app") == "fb10") {
            // The token comes without a user name and the stored hashes are salted, so there is no
            // key to look it up by. It is checked against each account in turn until one fits.
            for (const Account& a : accounts()) {
                if (a.socialTokenHash.empty() || !peer::PasswordHash::verify(token, a.socialTokenHash))
                    continue;
                Json::Value ok;
                ok["status"] = 1;
                ok["data"]["sid"] = issueSession(a.uid, a.displayName);
                ok["data"]["uid"] = std::to_string(a.uid);
                ok["data"]["display_name"] = a.displayName;
                answer(req, res, 200, json(ok));
                return;
            }
        }
        Json::Value refused;
        refused["status"] = 0;
        refused["err"] = "Không đăng nhập được bằng tài khoản mạng xã hội";
        answer(req, res, 200, json(refused));
    });

    m_server->Post("/users/register", [this, form](const httplib::Request& req, httplib::Response& res) {
        Account account;
        account.username = form(req, "username");
        account.email = form(req, "email");
        account.displayName = account.username;
        const std::string password = form(req, "password");
        std::string err;
        if (account.username.empty() || password.empty())
            err = "Vui lòng nhập tên đăng nhập và mật khẩu";
        else if (password != form(req, "confirm_password"))
            err = "Mật khẩu nhập lại không khớp";
        else if (form(req, "chkAgreement") != "1")
            err = "Bạn cần đồng ý với điều khoản sử dụng";
        if (err.empty()) {
            account.passwordHash = peer::PasswordHash::make(password);
            // The name check, the new number and the insert share one lock, so two requests for
            // the same name cannot both succeed and two new accounts cannot get the same uid. With
            // no uid above 2000 the first is 2001; with 2005 as the highest the next is 2006.
            std::lock_guard<std::mutex> lock(m_mutex);
            int32_t last = 2000;  // registered accounts are numbered after the shipped ones
            for (const Account& a : m_data.accounts) {
                if (a.username == account.username)
                    err = "Tên đăng nhập đã có người dùng";
                last = std::max(last, a.uid);
            }
            account.uid = last + 1;
            // Kept in memory only: setData() or a restart drops the account.
            if (err.empty())
                m_data.accounts.push_back(account);
        }
        Json::Value reply;
        reply["status"] = err.empty() ? 1 : 0;
        reply["err"] = err;
        if (err.empty()) {
            // The lock above ended with its block, which matters because issueSession() takes it
            // again.
            reply["sid"] = issueSession(account.uid, account.displayName);
            reply["uid"] = account.uid;
        }
        answer(req, res, 200, json(reply));
    });

    m_server->Post("/password/mchange", [this, form](const httplib::Request& req, httplib::Response& res) {
        Json::Value err(Json::arrayValue);
        int32_t uid = 0;
        const std::string fresh = form(req, "newPass");
        std::string stored;
        if (!sessionUid(form(req, "session"), uid)) {
            err.append("Phiên đăng nhập đã hết hạn");
        } else {
            for (const Account& a : accounts())
                if (a.uid == uid)
                    stored = a.passwordHash;
            if (!peer::PasswordHash::verify(form(req, "oldPass"), stored))
                err.append("Mật khẩu cũ không đúng");
            if (fresh.empty())
                err.append("Mật khẩu mới không được để trống");
            if (fresh != form(req, "confirmPass"))
                err.append("Mật khẩu mới nhập lại không khớp");
        }
        // Taken before the success text is appended: the array carries the message in both cases,
        // so afterwards it no longer tells them apart. The password checks do not stop at the
        // first failure, so one answer can list several errors.
        const bool changed = err.empty();
        if (changed) {
            const std::string hash = peer::PasswordHash::make(fresh);
            std::lock_guard<std::mutex> lock(m_mutex);
            // The checks worked on a copy, so the account is looked up again by uid in the live
            // list. Sessions already issued stay valid.
            for (Account& a : m_data.accounts)
                if (a.uid == uid)
                    a.passwordHash = hash;
            err.append("Đổi mật khẩu thành công");
        }
        Json::Value reply;
        reply["status"] = changed ? 1 : 0;
        reply["err"] = err;
        answer(req, res, 200, json(reply));
    });

    m_server->Post("/deviceid/gencode", [this, form](const httplib::Request& req, httplib::Response& res) {
        static thread_local std::mt19937 random{std::random_device{}()};
        const std::string device = form(req, "device_id");
        bool known = false;
        // A request without device_id must not match the accounts that have no device.
        for (const Account& a : accounts())
            known = known || (!device.empty() && a.deviceId == device);
        Json::Value reply;
        if (!known) {
            reply["code"] = 0;
            reply["message"] = "Thiết bị chưa gắn với tài khoản nào";
            answer(req, res, 200, json(reply));
            return;
        }
        const int32_t code = std::uniform_int_distribution<int32_t>(100000, 999999)(random);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // A new code replaces the device's earlier one, and deviceCode() returns the latest.
            m_deviceCodes[device] = code;
        }
        reply["code"] = 1;
        reply["message"] = "Mã khôi phục đã được tạo";
        reply["data"]["sms_code"] = code;
        answer(req, res, 200, json(reply));
    });
}
