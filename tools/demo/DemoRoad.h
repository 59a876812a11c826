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
// use: start, sign in, Tiến lên, the first zone, the first free table, the hand the
// peer's road_tlmn.json scenario deals, the result and back to the lobby. Each
// screen's picture goes to the shot folder. Time is the host's own, a frame at a
// time; waits for the peers are bounded in real time, and a message box on the
// screen ends a wait at once, since nothing on this road shows one.
class DemoRoad {
public:
    struct Options {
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

    Outcome run(AppDelegate& app);   // the steps below in order, up to the first that does not finish

    // --- the steps; each false when it did not finish, outcome() says why
    bool launch(AppDelegate& app);
    bool signIn();
    bool chooseTienLen();
    bool chooseFirstZone();
    bool joinFirstFreeTable();
    bool playTheHand();
    bool backToTheLobby();

    // --- what happened
    Outcome outcome() const { return m_outcome; }
    const std::string& step() const { return m_step; }         // the last step begun
    const std::string& problem() const { return m_problem; }   // a failed step's cause
    const std::vector<std::string>& pictures() const { return m_pictures; }

private:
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
    Outcome m_outcome = Outcome::Running;
    std::string m_step;
    std::string m_problem;
    std::vector<std::string> m_pictures;
};

}  // namespace demo
