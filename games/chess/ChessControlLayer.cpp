/*
 * Lays the buttons and text lines over the board, with every place and scale derived from the
 * visible size. create() builds the whole layer at once; the delegate may be set later, because a
 * button looks it up only when touched. initData writes the three information lines and scales
 * them to fixed widths, and updateData then changes two of them without scaling again.
 */
#include "games/chess/ChessControlLayer.h"

#include <algorithm>

#include "games/chess/ChessTableTraits.h"
#include "games/chess/ChessText.h"
#include "platform/host/ScreenHost.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextWidget.h"
#include "platform/view/Utf8.h"
#include "ui/ClockText.h"

using namespace platform;

namespace {
constexpr const char* kFont = "Arial Rounded MT Bold";

// Scales e evenly so that it is drawn at the given share of the visible width: on a width of 1000,
// an element 124 wide with share 0.062 gets 62 / 124 = 0.5. It starts from the unscaled content
// width, so calling it again replaces the scale and does not compound it. An element without width
// keeps its scale, which avoids a division by zero.
void scaleToWidth(ViewElement* e, float share)
{
    const float w = ScreenHost::instance().getVisibleSize().width;
    const float own = e->getContentSize().width;
    if (own > 0)
        e->setScale(w / own * share);
}

float drawnWidth(const ViewElement* e) { return e->getContentSize().width * e->getScaleX(); }
}  // namespace

template <class Traits>
ChessControlLayer<Traits>* ChessControlLayer<Traits>::create()
{
    auto* layer = new ChessControlLayer();
    layer->build();
    // The autorelease pool takes over the reference made by new, so a caller that keeps the layer
    // must add it to a parent or retain it.
    layer->autorelease();
    return layer;
}

template <class Traits>
PushButton* ChessControlLayer<Traits>::button(const std::string& normal, const std::string& pressed, int index)
{
    PushButton* b = PushButton::create(normal, pressed);
    b->setPressedActionEnabled(true);
    // The anchor is the middle of the left edge, so a button's x is its left side; the row
    // arithmetic in build() relies on this.
    b->setAnchorPoint({0, 0.5f});
    // The index is copied into the callback while the delegate is read at touch time. A touch that
    // ends with no delegate set does nothing.
    b->setTouchCallback([this, index](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended && m_pDelegate)
            m_pDelegate->onSelectedItemLayerIdx(index);
    });
    return b;
}

template <class Traits>
void ChessControlLayer<Traits>::build()
{
    const Extent2 v = ScreenHost::instance().getVisibleSize();
    setContentSize(v);
    m_pBack = button("coup_btn_thoat.png", "coup_btn_thoatpress.png", kBack);
    m_pBack->setPosition(v.width * 0.17f / 20, v.height * 19 / 20);
    const Extent2 backSize = m_pBack->getContentSize();
    // Width and height are scaled separately, to 14% and 7.5% of the visible size, so the
    // picture's own proportions are not kept.
    if (backSize.width > 0 && backSize.height > 0)
        m_pBack->setScale(v.width / backSize.width * 0.14f, v.height / backSize.height * 0.075f);

    m_pInstruction = button("coup_guide.png", "coup_guide_press.png", kGuide);
    m_pInstruction->setPosition(v.width * 18.3f / 20, v.height * 18.7f / 20);
    scaleToWidth(m_pInstruction, 0.062f);

    m_pSetting = button("coup_btn_caidat.png", "coup_btn_caidatpress.png", kSetting);
    m_pSound = button("coup_btn_tatloa.png", "coup_btn_tatloa.png", kSound);
    m_pInvite = button("coup_btn_moichoi.png", "coup_btn_moichoipress.png", kInvite);
    ViewElement* previous = m_pInstruction;
    // Walks leftwards from the guide button. Each button must be scaled before it is placed, as
    // its drawn width sets its x: on a width of 1000 the guide stands at 915, so the next left
    // edge is 915 - 62 - 6 = 847.
    for (PushButton* b : {m_pSetting, m_pSound, m_pInvite}) {
        scaleToWidth(b, 0.062f);
        b->setPosition(previous->getPosition().x - drawnWidth(b) - 6, v.height * 18.7f / 20);
        previous = b;
    }

    m_pTimeTour = TextWidget::create(convertIntToMS(0), kFont, 23);
    m_pTimeTour->setAnchorPoint({0, 0});
    m_pTimeTour->setPosition(m_pSetting->getPosition().x - drawnWidth(m_pSound) - 6, v.height * 16.5f / 20);
    m_pTimeTour->setTextColor({255, 255, 0, 255});
    m_pTimeTour->setVisible(false);

    m_pXinThua = button("coup_btn_xinthua.png", "coup_btn_xinthuapress.png", kResign);
    scaleToWidth(m_pXinThua, 0.06f);
    // Sized by the width, so on a wide screen the row rises just enough to stay whole.
    const float rowY = std::max(v.height / 20, m_pXinThua->getNormalTextureSize().height * m_pXinThua->getScaleY() / 2);
    m_pXinThua->setPosition(v.width * 17.5f / 20, rowY);
    m_pXinDiLai = button("coup_btn_xindilai.png", "coup_btn_xindilaipress.png", kUndo);
    m_pChat = button("coup_btn_chat.png", "coup_btn_chatpress.png", kChat);
    previous = m_pXinThua;
    // The same leftward walk, starting at the resign button with gaps of 5.
    for (PushButton* b : {m_pXinDiLai, m_pChat}) {
        scaleToWidth(b, 0.06f);
        b->setPosition(previous->getPosition().x - drawnWidth(b) - 5, rowY);
        previous = b;
    }

    // Pointers to the members let one loop create and store all three lines. Their order must
    // match Traits::kInfoRows, which gives each its height in twentieths of the screen.
    TextWidget** lines[] = {&m_pInfo, &m_pBet, &m_pTime};
    for (int i = 0; i < 3; ++i) {
        TextWidget* line = TextWidget::create("", kFont, Traits::kInfoFontSize);
        line->setAnchorPoint({0.5f, 0.5f});
        line->setPosition(v.width * 16.8f / 20, v.height * Traits::kInfoRows[i] / 20);
        *lines[i] = line;
    }

    // The members are plain pointers, valid only while the tree keeps these children; an element
    // left out of this list would have no parent to hold it.
    for (ViewElement* e : std::initializer_list<ViewElement*>{m_pBack, m_pInstruction, m_pSetting, m_pSound, m_pInvite,
                                                              m_pTimeTour, m_pChat, m_pXinDiLai, m_pXinThua, m_pInfo,
                                                              m_pBet, m_pTime})
        addChild(e);
}

template <class Traits>
PushButton* ChessControlLayer<Traits>::getItem(int index) const
{
    // Item values skip 4, so 4 answers null like any other unknown index, and callers must check
    // for that.
    switch (index) {
    case kSound: return m_pSound;
    case kInvite: return m_pInvite;
    case kSetting: return m_pSetting;
    case kUndo: return m_pXinDiLai;
    case kResign: return m_pXinThua;
    case kBack: return m_pBack;
    case kChat: return m_pChat;
    case kGuide: return m_pInstruction;
    default: return nullptr;
    }
}

template <class Traits>
void ChessControlLayer<Traits>::fitWidth(TextWidget* text, float share)
{
    scaleToWidth(text, share);
}

template <class Traits>
void ChessControlLayer<Traits>::initData(int zone, const std::string& room, const std::string& tableName, int32_t bet,
                                         int32_t totalTime, int32_t moveTime)
{
    m_pInfo->setString(ChessText::zoneName(zone) + " - Phòng: " + room + " - Bàn: " +
                       platform::Utf8::dropPrefix(tableName, 3));
    m_pBet->setString("Cược: " + std::to_string(bet));
    m_pTime->setString(ChessText::timeLine(totalTime, moveTime));
    // Fitting has to follow setString, since the scale is worked out from the width of the new
    // text. A longer line is therefore drawn smaller, not wider.
    fitWidth(m_pInfo, 0.255f);
    fitWidth(m_pBet, 0.125f);
    fitWidth(m_pTime, 0.125f);
}

template <class Traits>
void ChessControlLayer<Traits>::updateData(int32_t bet, int32_t totalTime, int32_t moveTime)
{
    // The scale from initData stays, so a stake with more digits now makes the line wider.
    m_pBet->setString("Cược: " + std::to_string(bet));
    m_pTime->setString(ChessText::timeLine(totalTime, moveTime));
}

template <class Traits>
std::string ChessControlLayer<Traits>::convertIntToMS(int64_t seconds)
{
    return ClockText::hms(static_cast<double>(seconds));
}

// The template bodies live in this .cpp, so each traits type needs its own instantiation here or
// its users fail to link.
template class ChessControlLayer<CoTuongTableTraits>;
template class ChessControlLayer<CoUpTableTraits>;
