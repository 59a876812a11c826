#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class AppDelegate;

namespace platform {
class ViewElement;
}
namespace platform::testing {
class TestHost;
}

namespace demo {

// The road a newcomer watches, driven through the same taps the end-to-end tests
// use: start, sign in, the game, the first zone, the first free table, the hand the
// peer's road scenario of that game deals (tools/peer/scenarios/road_<game>.json),
// the result and back to the lobby. Each screen's picture goes to the shot folder
// as <game>-<n>-<screen>.png. Time is the host's own, a frame at a time; waits for
// the peers are bounded in real time, and a message box on the screen ends a wait
// at once, since nothing on these roads shows one. The table is looked up again at
// every step: a kick or a lost link may take it away between frames.
class DemoRoad {
public:
    struct Options {
        std::string game = "tlmn";                 // one of games()
        std::string account;
        std::string password;
        std::string shotFolder;                    // empty: no pictures
        double stepSeconds = 10.0;                 // real time one wait may take
        uint64_t maxFrames = 0;                    // the host's frames, waits included; 0: no limit
        std::function<bool()> stopAsked;           // true ends the run at the next frame
        std::function<void(const std::string&)> say;  // one line of progress
    };
    enum class Outcome { Running, Done, Stopped, OutOfFrames, Failed };

    DemoRoad(platform::testing::TestHost& host, Options options);

    // The roads there are, in the order "all" plays them: tlmn sam binh tala xito cotuong coup.
    static const std::vector<std::string>& games();
    static bool knows(const std::string& game);

    Outcome run(AppDelegate& app);   // the steps below in order, up to the first that does not finish

    // --- the steps; each false when it did not finish, outcome() says why
    bool launch(AppDelegate& app);
    bool signIn();
    bool chooseTheGame();
    bool chooseFirstZone();
    bool joinFirstFreeTable();
    bool playTheHand();
    bool backToTheLobby();

    struct Game {
        const char* key;
        const char* label;    // as the player reads it
        const char* button;   // the game chooser's button
        int table;            // the table's scene
    };

    // --- what happened
    Outcome outcome() const { return m_outcome; }
    const std::string& step() const { return m_step; }         // the last step begun
    const std::string& problem() const { return m_problem; }   // a failed step's cause
    const std::vector<std::string>& pictures() const { return m_pictures; }

private:
    template <class Table>
    bool playShedding(bool sam);
    bool playBinh();
    bool playTala();
    bool playXito();
    template <class Table>
    bool playChess(bool coUp);
    template <class Table>
    Table* onTable();                // the game's table on the screen, or a failure
    bool waitTaking(const std::string& what, const std::function<bool()>& done);  // the chess tables' pace
    bool serverPushes(const std::string& command);  // a request whose answer the server would send of itself
    bool shot(int n, const std::string& name, const std::string& screen);

    void begin(const std::string& step);
    bool fail(const std::string& problem);
    bool mayRun(uint64_t frames);    // no stop asked and the frames left in the budget
    bool tick(double dt);
    bool advance(double seconds);
    bool waitFor(const std::string& what, const std::function<bool()>& done);
    bool tap(const platform::ViewElement* element, const std::string& what);
    bool tapText(const std::string& text);
    bool typeInto(const std::string& name, const std::string& text);
    bool shoot(const std::string& file, const std::string& screen);
    bool lobbyReady() const;
    std::string openBoxes() const;
    void say(const std::string& line) const;

    platform::testing::TestHost& m_host;
    Options m_options;
    const Game* m_game = nullptr;
    Outcome m_outcome = Outcome::Running;
    std::string m_step;
    std::string m_problem;
    std::vector<std::string> m_pictures;
};

}  // namespace demo
