#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "platform/base/CountedObject.h"
#include "platform/media/SkeletonData.h"
#include "platform/view/ViewElement.h"

namespace platform {

// An element that plays named animations of a skeleton on numbered tracks.
// Each track runs one entry at a time: setAnimation replaces it and drops the
// queue, addAnimation queues an entry that starts when the one before it ends
// (at once on an idle track), after its delay. A non-looping entry ends after
// its duration and reports it; a looping one never ends, so entries queued
// behind it wait until the track is set again. Mix times are kept for the
// skeleton's sake and do not move the timing. Time runs on the element's own
// timers, so it stands still while the element is off the running screen.
class SkeletonAnimation : public ViewElement {
public:
    using CompleteListener = std::function<void(int track, const std::string& animation)>;

    static SkeletonAnimation* createWithData(SkeletonData* data);   // retains the data
    static SkeletonAnimation* createWithFiles(const std::string& descriptionFile, const std::string& atlasFile,
                                              float scale = 1.0f);  // through the SkeletonPlayer cache

    // --- playing
    void setAnimation(int track, const std::string& animation, bool loop);
    void addAnimation(int track, const std::string& animation, bool loop, float delay = 0.0f);
    void clearTrack(int track);             // stops it without reporting
    void clearTracks();
    void setMix(const std::string& from, const std::string& to, float seconds);
    float getMix(const std::string& from, const std::string& to) const;   // 0 when not set
    void setCompleteListener(CompleteListener listener) { m_onComplete = std::move(listener); }

    // --- queries
    std::string currentAnimation(int track) const;   // "" when the track is idle
    bool isLooping(int track) const;
    SkeletonData* data() const { return m_data.get(); }

private:
    SkeletonAnimation() = default;
    struct Entry {
        std::string animation;
        bool loop = false;
        float delay = 0.0f;
    };
    struct Track {
        Entry current;
        bool playing = false;
        unsigned serial = 0;                 // names this track's timer, so a restart never meets an old one
        std::deque<Entry> queue;
    };

    void start(int track, const Entry& entry);
    void startNext(int track);
    void finish(int track, unsigned serial);
    void stopTimer(int track);
    static std::string timerKey(int track, unsigned serial);

    Retained<SkeletonData> m_data;
    std::map<int, Track> m_tracks;
    std::map<std::pair<std::string, std::string>, float> m_mix;
    CompleteListener m_onComplete;
};

}  // namespace platform
