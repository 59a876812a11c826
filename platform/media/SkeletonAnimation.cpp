/*
 * Each track is a small state machine driven by one-shot timers: start plays an entry, finish
 * reports its end, and startNext takes the following one from the queue. Every start or stop
 * raises the track's serial, which is part of the timer's key and is captured by its function. A
 * timer whose serial no longer matches does nothing, so replaced entries cannot end or start
 * anything.
 */
#include "platform/media/SkeletonAnimation.h"

#include "platform/media/SkeletonPlayer.h"

namespace platform {

SkeletonAnimation* SkeletonAnimation::createWithData(SkeletonData* data)
{
    auto* element = new SkeletonAnimation();
    element->m_data = Retained<SkeletonData>(data);
    element->autorelease();
    return element;
}

SkeletonAnimation* SkeletonAnimation::createWithFiles(const std::string& descriptionFile, const std::string& atlasFile,
                                                      float scale)
{
    return createWithData(SkeletonPlayer::instance().data(descriptionFile, atlasFile, scale));
}

std::string SkeletonAnimation::timerKey(int track, unsigned serial)
{
    return "skeleton:" + std::to_string(track) + ":" + std::to_string(serial);
}

// The key must be built from the old serial before it is raised: at serial 4, track 0 unschedules
// "skeleton:0:4" and moves on to 5.
void SkeletonAnimation::stopTimer(int track)
{
    Track& t = m_tracks[track];
    unschedule(timerKey(track, t.serial));
    ++t.serial;
}

void SkeletonAnimation::start(int track, const Entry& entry)
{
    stopTimer(track);
    Track& t = m_tracks[track];
    t.current = entry;
    t.playing = true;
    // A looping entry sets no timer, so finish is never reached for it.
    if (entry.loop)
        return;
    const unsigned serial = t.serial;
    // Without data the placeholder duration still lets the entry end and the queue advance.
    const float duration = m_data ? m_data->duration(entry.animation) : SkeletonData::kPlaceholderDuration;
    scheduleOnce(timerKey(track, serial), [this, track, serial](float) { finish(track, serial); }, duration);
}

void SkeletonAnimation::startNext(int track)
{
    Track& t = m_tracks[track];
    if (t.queue.empty())
        return;
    const Entry next = t.queue.front();
    t.queue.pop_front();
    if (next.delay <= 0.0f) {
        start(track, next);
        return;
    }
    // During the delay the entry is in neither the queue nor current, and playing stays false;
    // only the scheduled timer shows that the track is busy, which is why addAnimation asks for
    // it.
    stopTimer(track);
    const unsigned serial = t.serial;
    scheduleOnce(timerKey(track, serial), [this, track, serial, next](float) {
        if (m_tracks[track].serial == serial)
            start(track, next);
    }, next.delay);
}

void SkeletonAnimation::finish(int track, unsigned serial)
{
    Track& t = m_tracks[track];
    if (t.serial != serial || !t.playing)
        return;
    t.playing = false;
    // Copied because the listener may set this track again and overwrite current.
    const std::string animation = t.current.animation;
    Retained<SkeletonAnimation> keep(this);  // the listener may remove this element from its parent
    if (m_onComplete)
        m_onComplete(track, animation);
    // If the listener calls setAnimation at serial 3, start raises it to 4 and the new entry is
    // left alone.
    if (m_tracks[track].serial == serial)    // the listener did not set the track itself
        startNext(track);
}

void SkeletonAnimation::setAnimation(int track, const std::string& animation, bool loop)
{
    m_tracks[track].queue.clear();
    start(track, {animation, loop, 0.0f});
}

void SkeletonAnimation::addAnimation(int track, const std::string& animation, bool loop, float delay)
{
    Track& t = m_tracks[track];
    t.queue.push_back({animation, loop, delay});
    const bool waiting = isScheduled(timerKey(track, t.serial));  // a delayed entry is already on its way
    if (!t.playing && !waiting)
        startNext(track);
}

void SkeletonAnimation::clearTrack(int track)
{
    auto it = m_tracks.find(track);
    if (it == m_tracks.end())
        return;
    // The track stays in the map so its serial keeps counting, and clearTracks can call this while
    // iterating.
    stopTimer(track);
    it->second.playing = false;
    it->second.queue.clear();
    it->second.current = {};
}

void SkeletonAnimation::clearTracks()
{
    for (auto& [track, t] : m_tracks)
        clearTrack(track);
}

void SkeletonAnimation::setMix(const std::string& from, const std::string& to, float seconds)
{
    m_mix[{from, to}] = seconds;
}

float SkeletonAnimation::getMix(const std::string& from, const std::string& to) const
{
    auto it = m_mix.find({from, to});
    return it == m_mix.end() ? 0.0f : it->second;
}

std::string SkeletonAnimation::currentAnimation(int track) const
{
    auto it = m_tracks.find(track);
    return it != m_tracks.end() && it->second.playing ? it->second.current.animation : std::string();
}

bool SkeletonAnimation::isLooping(int track) const
{
    auto it = m_tracks.find(track);
    return it != m_tracks.end() && it->second.playing && it->second.current.loop;
}

}  // namespace platform
