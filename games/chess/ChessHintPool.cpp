/*
 * Reuses two fixed sets of hint sprites to mark where a selected piece may go. build() has to run
 * first; until then nothing is shown or hit. Every drawing parks and hides all hints, then place()
 * gives each one used both its board cell and its screen position. The hit tests look only at
 * visible hints, so parked ones take no touches.
 */
#include "games/chess/ChessHintPool.h"

#include <cmath>

#include "platform/base/DebugLog.h"
#include "platform/motion/RepeatMotion.h"
#include "platform/motion/RotateMotion.h"

void ChessHintPool::build(platform::ViewElement* parent)
{
    // Runs before the null check, so building on a null parent leaves the pools empty instead of
    // keeping the old hints.
    release();
    if (!parent)
        return;
    for (int i = 0; i < kPlainHints; ++i) {
        auto* hint = SuggestSprite::create("suggest.png", 0, 0);
        hint->setAnchorPoint({0.5f, 0.5f});
        hint->setVisible(false);
        hint->setPosition(kPlainParking);
        parent->addChild(hint, kZOrder);
        // 72 degrees every 0.1 seconds makes two full turns a second.
        hint->runMotion(platform::RepeatMotion::forever(platform::RotateMotion::by(0.1, 72.0f)));
        m_vHints.emplace_back(hint);
    }
    for (int i = 0; i < kCaptureHints; ++i) {
        auto* hint = SuggestSprite::create("suggest_eat.png", 0, 0);
        hint->setAnchorPoint({0.5f, 0.5f});
        hint->setVisible(false);
        hint->setPosition(kCaptureParking);
        parent->addChild(hint, kZOrder);
        m_vCaptureHints.emplace_back(hint);
    }
}

void ChessHintPool::release()
{
    for (Pool* pool : {&m_vHints, &m_vCaptureHints}) {
        // The pool's own reference keeps a hint alive while it leaves its parent; clear() then
        // gives that reference up.
        for (auto& hint : *pool)
            hint->removeFromParent();
        pool->clear();
    }
}

void ChessHintPool::removeSuggest()
{
    if (!isBuilt())
        return;
    for (auto& hint : m_vHints) {
        hint->setPosition(kPlainParking);
        hint->setVisible(false);
    }
    for (auto& hint : m_vCaptureHints) {
        hint->setPosition(kCaptureParking);
        hint->setVisible(false);
    }
}

void ChessHintPool::place(SuggestSprite& hint, const Display& target)
{
    hint.setX(target.location.x);
    hint.setY(target.location.y);
    hint.setPosition(std::trunc(target.x), std::trunc(target.y));  // whole points, as the pieces stand
    hint.setVisible(true);
}

int ChessHintPool::showTargets(const std::vector<Display*>& targets,
                               const std::function<bool(const Display&)>& holdsPiece)
{
    // Clearing comes first so that even an empty target list wipes the previous piece's hints.
    removeSuggest();
    if (!isBuilt())
        return 0;
    int shown = 0;
    int captures = 0;
    int dropped = 0;
    for (size_t i = 0; i < targets.size(); ++i) {
        const Display* target = targets[i];
        if (!target)
            continue;
        // Plain hints go by list place and capture hints by a running count: for empty, occupied,
        // empty the picks are plain 0, capture 0 and plain 2, while plain 1 stays hidden. Without
        // a predicate every target counts as empty.
        SuggestSprite* hint = holdsPiece && holdsPiece(*target) ? at(m_vCaptureHints, captures++) : at(m_vHints, static_cast<int>(i));
        // A plain target at place 17 or later, or a ninth capture, finds no hint. The loop goes
        // on, because a later target may still draw from the other pool.
        if (!hint) {
            ++dropped;
            continue;
        }
        place(*hint, *target);
        hint->setZOrder(kZOrder);
        ++shown;
    }
    if (dropped > 0)  // the move rules never list more than the pools hold
        platform::DebugLog::warn("ChessHintPool: %d targets beyond the hints", dropped);
    return shown;
}

SuggestSprite* ChessHintPool::at(const Pool& pool, int i)
{
    return i >= 0 && static_cast<size_t>(i) < pool.size() ? pool[static_cast<size_t>(i)].get() : nullptr;
}

SuggestSprite* ChessHintPool::firstHit(const Pool& pool, const platform::Point2& point)
{
    for (const auto& hint : pool)
        if (hint->isVisible() && hint->getWorldBoundingBox().contains(point))
            return hint.get();
    return nullptr;
}

SuggestSprite* ChessHintPool::captureHintAt(const platform::Point2& point) const
{
    return firstHit(m_vCaptureHints, point);
}

SuggestSprite* ChessHintPool::hintAt(const platform::Point2& point) const
{
    // Where a capture hint and a plain one overlap, the capture wins.
    if (SuggestSprite* hint = firstHit(m_vCaptureHints, point))
        return hint;
    return firstHit(m_vHints, point);
}
