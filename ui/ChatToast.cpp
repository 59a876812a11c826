/*
 * Shows one chat message as a skeleton or a text bubble and takes itself away after kLifetime. The
 * content is built on entering the tree, not in the constructor: onEnter tries the emoticon first
 * and falls back to text, then starts the pop-in and the removal timer. onExit undoes this, so a
 * toast that enters again is rebuilt and gets its full time anew.
 */
#include "ui/ChatToast.h"

#include <algorithm>

#include "platform/host/ScreenHost.h"
#include "platform/media/SkeletonAnimation.h"
#include "platform/media/SkeletonPlayer.h"
#include "platform/motion/EaseMotion.h"
#include "platform/motion/ScaleMotion.h"
#include "platform/store/TextureStore.h"
#include "platform/view/NineSlice.h"
#include "platform/view/TextWidget.h"
#include "ui/BoundedText.h"

using namespace platform;

namespace {
// Scheduling and unscheduling must use the same key, or the timer would outlive the exit.
constexpr const char* kRemoveKey = "remove";
// The wrapping measures with this font and size and the widget draws with them, so they must stay
// the same for both.
constexpr const char* kFont = "Arial";
constexpr float kFontSize = 24;
}  // namespace

const std::array<const char*, 8> ChatToast::defaultEmoticon = {"emo_0", "emo_1", "emo_2", "emo_3",
                                                              "emo_4", "emo_5", "emo_6", "emo_7"};

ChatToast::ChatToast(const std::string& message, int32_t side) : ChatToast(message, side, nullptr) {}

ChatToast::ChatToast(const std::string& message, int32_t side, ToastDelegate* listener)
    : m_sMessage(message), m_iSide(side), m_pListener(listener)
{
}

// Sets no listener, so this toast leaves without notice; the three-argument constructor is the way
// to hear of it.
ChatToast* ChatToast::create(const std::string& message, int32_t side)
{
    return autoreleased<ChatToast>(message, side);
}

int ChatToast::getEmotion(const std::string& text)
{
    for (size_t i = 0; i < defaultEmoticon.size(); ++i)
        if (text == defaultEmoticon[i])
            return static_cast<int>(i);
    return -1;
}

// Index 3 with ".json" asks for "emoticon/emo_3.json". An index outside the table, -1 included,
// throws from at().
std::string ChatToast::emoticonFile(int index, const char* extension)
{
    return TextureStore::instance().pathOf(std::string("emoticon/") + defaultEmoticon.at(static_cast<size_t>(index)) +
                                           extension);
}

void ChatToast::onEnter()
{
    ViewElement::onEnter();
    const int index = getEmotion(m_sMessage);
    m_bEmoticon = index >= 0 && buildEmoticon(index);
    if (!m_bEmoticon)
        buildText();
    setScale(0.4f);
    runMotion(EaseMotion::in(ScaleMotion::to(0.2, 1.0f), 0.3f));
    scheduleOnce(kRemoveKey, [this](float seconds) { onRemove(seconds); }, kLifetime);
}

void ChatToast::onExit()
{
    // The timer's callback holds a bare this, so it is cancelled when the toast leaves early.
    unschedule(kRemoveKey);
    removeAllChildren();
    // The tree kept the bubble, so the pointer must not outlast the children.
    m_pBubble = nullptr;
    ViewElement::onExit();
}

bool ChatToast::buildEmoticon(int index)
{
    // Anyone at the table can type an emoticon name: without its files, say it in words.
    SkeletonData* data = SkeletonPlayer::instance().data(emoticonFile(index, ".json"), emoticonFile(index, ".atlas"));
    // Checked before a child is added, so the text fallback starts with an empty toast.
    if (!data->filesFound())
        return false;
    SkeletonAnimation* skeleton = SkeletonAnimation::createWithData(data);
    skeleton->setScale(0.6f);
    // The message equals the emoticon's name here, and that name also picks the animation to loop.
    skeleton->setName(m_sMessage);
    skeleton->setMix(m_sMessage, m_sMessage, 1.0f);
    skeleton->setAnimation(0, m_sMessage, true);
    skeleton->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    addChild(skeleton);
    m_pBubble = skeleton;
    return true;
}

void ChatToast::buildText()
{
    NineSlice* bubble = NineSlice::create("TALA_Resource/toast.png", Rect2(0, 0, 64, 64), Rect2(10, 10, 44, 44));
    bubble->setOpacity(200);
    bubble->setAnchorPoint(m_iSide == 1 ? Point2(0, 0.5f) : m_iSide == 3 ? Point2(1, 0.5f) : Point2(0.5f, 0.5f));
    bubble->setPosition(0, 0);

    // Wrapped at 0.4 of the width and cut to a few lines, whatever another player sent.
    const float wrap = ScreenHost::instance().getVisibleSize().width * 0.4f;
    TextWidget* text = TextWidget::create(BoundedText::firstLines(m_sMessage, kFont, kFontSize, wrap, kMaxLines),
                                          kFont, kFontSize);
    addChild(bubble);
    addChild(text);
    const Extent2 t = text->getContentSize();
    // The bubble is sized from the finished text, with 20 spare on each side and a height of at
    // least 60: a text of 100 x 28 gives 140 x 60.
    bubble->setPreferredSize({t.width + 40, std::max(60.0f, t.height + 20)});
    const float w = bubble->getPreferredSize().width;
    // The bubble hangs from its edge on sides 1 and 3, so the text moves half a width to reach its
    // middle: 70 or -70 for a bubble 140 wide. Otherwise both stay centred on the origin.
    if (m_iSide == 1)
        text->setPosition(bubble->getPosition().x + w / 2, bubble->getPosition().y);
    else if (m_iSide == 3)
        text->setPosition(bubble->getPosition().x - w / 2, bubble->getPosition().y);
    m_pBubble = bubble;
}

void ChatToast::onRemove(float)
{
    // The listener hears of it while the toast is still in the tree. Leaving comes last because it
    // may free this object, so no member may be used after it.
    if (m_pListener)
        m_pListener->onRemoveToast();
    removeFromParent();
}
