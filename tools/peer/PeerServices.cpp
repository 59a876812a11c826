/*
 * Turns the command line into options and brings up the game and web peers from them. start()
 * loads scenarios, sessions and web data before it opens a port, then starts the game side first,
 * because link() hands its real port to the web side. From then on a session issued by the web
 * side is passed straight to the game side. stop() takes the web side down first.
 */
#include "tools/peer/PeerServices.h"

#include <cstdlib>

#include "tools/peer/PeerRequestLog.h"

namespace peer {

namespace {

bool port(const std::string& text, int& out)
{
    // The length limit keeps strtol far from overflow, and the digit check refuses the signs and
    // spaces strtol would take. "65536" gets past this line and fails the range check below.
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > 65535)
        return false;
    out = static_cast<int>(value);
    return true;
}

}  // namespace

bool PeerServices::parse(const std::vector<std::string>& args, Options& out)
{
    // Filled apart from out, so a bad command line leaves the caller's options as they were. A
    // repeated flag keeps its last value, while scenarios add up in the order given.
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--hash-password") {
            o.hashPassword = true;
            continue;
        }
        if (flag == "--roads") {
            for (const std::string& road : roadScenarios())
                o.scenarios.push_back(road);
            continue;
        }
        if (i + 1 >= args.size())
            return false;
        const std::string& value = args[++i];
        if (flag == "--game-port") {
            if (!port(value, o.gamePort))
                return false;
        } else if (flag == "--web-port") {
            if (!port(value, o.webPort))
                return false;
        } else if (flag == "--scenario") {
            o.scenarios.push_back(value);
        } else if (flag == "--sessions") {
            o.sessions = value;
        } else if (flag == "--log") {
            o.log = value;
        } else if (flag == "--web-data") {
            o.webData = value;
        } else if (flag == "--game-tls") {
            o.gameTls = value;
        } else {
            return false;
        }
    }
    out = std::move(o);
    return true;
}

std::vector<std::string> PeerServices::roadScenarios()
{
    std::vector<std::string> out;
    for (const char* game : {"tlmn", "sam", "binh", "tala", "xito", "cotuong", "coup"})
        out.push_back(std::string(ORVANTA_SOURCE_DIR) + "/tools/peer/scenarios/road_" + game + ".json");
    return out;
}

void PeerServices::link(GamePeer& game, WebPeer& web)
{
    // The port is read now, so a game side asked for port 0 must already be listening. The
    // listener keeps a reference to game, which has to outlive web's use of it.
    web.setGameServer("127.0.0.1", game.port());
    web.setSessionListener([&game](const std::string& sid, const std::string& name, int32_t) { game.addSession(sid, name); });
}

std::string PeerServices::storeRules() { return std::string(ORVANTA_SOURCE_DIR) + "/tools/peer/scenarios/store.json"; }

bool PeerServices::start(const Options& o, std::vector<std::string>& lines, std::string& error)
{
    PeerScenario store;
    if (!o.scenarios.empty() && !PeerScenario::load(storeRules(), store, error)) {
        error = "store rules: " + error;
        return false;
    }
    for (const std::string& path : o.scenarios) {
        PeerScenario scenario;
        if (!PeerScenario::load(path, scenario, error)) {
            error = "scenario: " + error;
            return false;
        }
        // The first rule that matches runs, so the store's go last and a scenario's own rule for
        // the same command wins. Of the store file only the rules are used.
        scenario.rules.insert(scenario.rules.end(), store.rules.begin(), store.rules.end());
        m_game.addScenario(std::move(scenario));
    }
    if (!m_game.loadSessions(o.sessions, error)) {
        error = "sessions: " + error;
        return false;
    }
    WebPeer::Data data;
    if (!WebPeer::Data::load(o.webData, data, error)) {
        error = "web data: " + error;
        return false;
    }
    if (!o.log.empty()) {
        m_log.open(o.log, std::ios::app);
        if (!m_log) {
            error = "cannot write " + o.log;
            return false;
        }
        m_game.setRequestHook([this](const PeerRequest& r) { m_log << PeerRequestLog::line(r) << std::endl; });
    }
    if (!o.gameTls.empty())
        m_game.serveTls(o.gameTls + ".crt", o.gameTls + ".key");
    const uint16_t gamePort = m_game.start(static_cast<uint16_t>(o.gamePort));
    if (gamePort == 0) {
        error = "game server: cannot listen on 127.0.0.1:" + std::to_string(o.gamePort);
        return false;
    }
    m_web = std::make_unique<WebPeer>(std::move(data));
    m_web->setGeneratedAvatars(false);  // the demo accounts have no picture: the app's own silhouette shows
    link(m_game, *m_web);
    if (m_web->start(o.webPort) == 0) {
        error = "web: cannot listen on 127.0.0.1:" + std::to_string(o.webPort);
        // The game side is already listening at this point and has to go down too.
        stop();
        return false;
    }
    lines = {"game-server 127.0.0.1:" + std::to_string(gamePort), "web 127.0.0.1:" + std::to_string(m_web->port())};
    return true;
}

void PeerServices::stop()
{
    // The web side's stop() waits for its thread, so no late login there calls the listener on a
    // game side that is going down.
    if (m_web)
        m_web->stop();
    m_game.stop();
}

}  // namespace peer
