#include "games/sam_tlmn/SheddingActionButton.h"

#include "games/sam_tlmn/SamRules.h"
#include "games/sam_tlmn/TlmnRules.h"
#include "platform/host/ScreenHost.h"
#include "platform/view/PushButton.h"

namespace {

constexpr const char* kBaoImage = "button_choingay.png";
constexpr const char* kButtonImage = "button_to_hide.png";
constexpr float kGap = 5.0f;  // between buttons, and between the row and the screen's bottom edge

bool ended(platform::TouchPhase phase) { return phase == platform::TouchPhase::Ended; }

}  // namespace

template <class Rules>
SheddingActionButton<Rules>* SheddingActionButton<Rules>::create()
{
    auto* widget = new SheddingActionButton();
    widget->init();
    widget->autorelease();
    return widget;
}

template <class Rules>
bool SheddingActionButton<Rules>::init()
{
    if (!platform::FramePanel::init())
        return false;
    const platform::Extent2 visible = platform::ScreenHost::instance().getVisibleSize();
    const float w = visible.width, h = visible.height;

    if constexpr (Rules::kHasBao) {
        m_pBao = makeButton(kBaoImage, "Báo sâm", w * 5 / 20, h * 2.5f / 20, &SheddingActionButton::onBaoPress);
        m_pBao->setPosition(w / 2, h / 2);
        // Its top edge sits one gap under the bottom edge of "Báo sâm".
        m_pHuyBao = makeButton(kButtonImage, "Bỏ báo", w * 3.5f / 20, h * 2 / 20, &SheddingActionButton::onHuyBaoPress);
        m_pHuyBao->setPosition(w / 2, h / 2 - h / 16 - h / 20 - kGap);
    }

    // The play buttons stand in a column in the bottom-right corner, "Bỏ chọn" lowest: a row
    // along the bottom edge lay over the own hand, and above the hand it met the side seats'.
    const float rowWidth = w * 3.3f / 20, rowHeight = h * 1.8f / 20;
    const float x = w - kGap - rowWidth / 2, y = kGap + rowHeight / 2;
    m_pBo = makeButton(kButtonImage, "Bỏ lượt", rowWidth, rowHeight, &SheddingActionButton::onBoPress);
    m_pDanh = makeButton(kButtonImage, "Đánh bài", rowWidth, rowHeight, &SheddingActionButton::onDanhPress);
    m_pHa = makeButton(kButtonImage, "Bỏ chọn", rowWidth, rowHeight, &SheddingActionButton::onHaPress);
    m_pHa->setPosition(x, y);
    m_pBo->setPosition(x, y + rowHeight + kGap);
    m_pDanh->setPosition(x, y + 2 * (rowHeight + kGap));
    setStatus(0);  // nothing shows before the table says what the player may do
    return true;
}

template <class Rules>
platform::PushButton* SheddingActionButton<Rules>::makeButton(const std::string& image, const std::string& title,
                                                              float width, float height, Handler handler)
{
    platform::PushButton* button = platform::PushButton::create(image);
    const platform::Extent2 size = button->getNormalTextureSize();
    button->setTitleText(title);
    button->setTitleFontSize(size.height * 0.6f);  // in image units: the title scales with the button
    if (size.width > 0 && size.height > 0)
        button->setScale(width / size.width, height / size.height);
    const platform::CancelToken::Watch watch = m_token.watch();
    button->setTouchCallback([this, watch, handler](platform::Widget* sender, platform::TouchPhase phase) {
        if (watch.alive())
            (this->*handler)(sender, phase);
    });
    addChild(button);
    return button;
}

template <class Rules>
void SheddingActionButton<Rules>::setStatus(int status)
{
    for (platform::PushButton* button : {m_pBao, m_pHuyBao, m_pBo, m_pDanh, m_pHa})
        if (button)
            button->setVisible(false);
    switch (status) {
    case 1:
        m_pHa->setVisible(true);
        break;
    case 2:
        if constexpr (Rules::kHasBao) {
            m_pBao->setVisible(true);
            m_pHuyBao->setVisible(true);
            m_pHa->setVisible(true);
        }
        break;
    case 3:
        m_pDanh->setVisible(true);
        m_pBo->setVisible(true);
        m_pHa->setVisible(true);
        break;
    default:
        break;  // 0 outside the deal or after it; anything else is nothing to show
    }
}

template <class Rules>
void SheddingActionButton<Rules>::onBaoPress(platform::Widget*, platform::TouchPhase phase)
{
    if constexpr (Rules::kHasBao)
        if (ended(phase) && m_pListener)
            m_pListener->onSendBao();
}

template <class Rules>
void SheddingActionButton<Rules>::onHuyBaoPress(platform::Widget*, platform::TouchPhase phase)
{
    if constexpr (Rules::kHasBao)
        if (ended(phase) && m_pListener)
            m_pListener->onSendHuyBao();
}

template <class Rules>
void SheddingActionButton<Rules>::onBoPress(platform::Widget*, platform::TouchPhase phase)
{
    if (ended(phase) && m_pListener)
        m_pListener->onSendBo();
}

template <class Rules>
void SheddingActionButton<Rules>::onDanhPress(platform::Widget*, platform::TouchPhase phase)
{
    if (ended(phase) && m_pListener)
        m_pListener->onSendDanh();
}

template <class Rules>
void SheddingActionButton<Rules>::onHaPress(platform::Widget*, platform::TouchPhase phase)
{
    if (ended(phase) && m_pListener)
        m_pListener->onHa();
}

template class SheddingActionButton<SamRules>;
template class SheddingActionButton<TlmnRules>;
