/*
 * Builds a closed drop-down whose rows are added later. A tap on the arrow or the box flips the
 * list open or shut through onShowAll. Rows get this object as their delegate, and picks and
 * preselection meet in onSelectedIdx, which marks the rows, updates the box text, closes the list
 * and then tells the listener. The list background and the row container are separate children, so
 * their visibility has to change together.
 */
#include "ui/Combobox.h"

#include "platform/base/DebugLog.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextLabel.h"

using namespace platform;

namespace {
// Counts in both the row positions and the background height, which must agree.
constexpr float kRowGap = 2;
}

Combobox::Combobox(const std::string& boxImage, const std::string& listImage, const std::string& arrowImage,
                   const std::string& itemImage, const std::string& itemLineImage, const Rgb3& normalColour,
                   const Rgb3& chosenColour, const Extent2& size)
    : m_sItemImage(itemImage), m_sItemLineImage(itemLineImage), m_normalColour(normalColour),
      m_chosenColour(chosenColour), m_size(size)
{
    setContentSize(size);

    m_pBox = Picture::create(boxImage);
    const Extent2 box = m_pBox->getImageSize();
    m_pBox->setScale(size.width / box.width, size.height / box.height);

    m_pListBg = Picture::create(listImage);
    m_pListBg->setVisible(false);
    m_pListBg->setScale(size.width / m_pListBg->getImageSize().width);
    m_pListBg->setAnchorPoint({0.5f, 1});  // hangs down from the box's centre line

    m_pArrow = PushButton::create(arrowImage);
    const Extent2 arrow = m_pArrow->getNormalTextureSize();
    m_pArrow->setAnchorPoint({1, 0.5f});
    m_pArrow->setScale(size.height / arrow.height);
    // The arrow's right edge lies three quarters of its unscaled image width beyond the box: for a
    // box 200 wide and an arrow image of 40, 100 + 30 = 130 from the box's centre.
    m_pArrow->setPosition(m_pBox->getPosition().x + (size.width / box.width) * box.width / 2 + arrow.width * 3 * 0.25f, 0);
    m_pArrow->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            onShowAll();
    });

    // The whole box opens the list too, not only the arrow beside it.
    m_pBoxButton = PushButton::create(boxImage);
    m_pBoxButton->setScale(size.width / box.width, size.height / box.height);
    m_pBoxButton->setOpacity(0);  // invisible, still takes the tap
    m_pBoxButton->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            onShowAll();
    });

    m_pLabel = TextLabel::create("", "", static_cast<float>(size.height * 1.5 / 3));  // the longest room clear of the arrow
    m_pLabel->setTextColor(chosenColour);

    m_pRows = FramePanel::create();
    m_pRows->setAnchorPoint({0.5f, 1});
    m_pRows->setVisible(false);

    addChild(m_pListBg, 0);
    addChild(m_pBox, 0);
    addChild(m_pLabel, 1);
    addChild(m_pBoxButton, 1);
    addChild(m_pRows, 0);
    addChild(m_pArrow, 2);
}

void Combobox::addItem(const std::string& text, const std::string& key)
{
    const Extent2 row(m_size.width * 9 / 10, m_size.height);
    auto* item = new ComboboxItem(text, key, m_sItemImage, m_sItemLineImage, m_normalColour, m_chosenColour, row);
    item->setComboboxItemDelegate(this);
    m_vItems.pushBack(item);
    // Gives up the reference from new. This has to wait for pushBack, as until then no one else
    // holds the row.
    item->release();  // the list and the container keep it
    const auto n = static_cast<float>(m_vItems.size());
    // Row n sits n slots below the origin, a slot being the row height plus the gap: with a height
    // of 50, at -52, -104 and so on.
    item->setPosition(0, -(row.height + kRowGap) * n);
    m_pRows->addChild(item);
    // One slot more than there are rows, because the background starts at the box's centre and the
    // first row a whole slot lower. Three rows of 50 need 4 * 52 = 208.
    m_pListBg->setScaleY((row.height + kRowGap) * (n + 1) / m_pListBg->getImageSize().height);
}

// If several rows share the key, the box shows the text of the last one. For an unknown key the
// box keeps its old text while the selected key still changes. Picking the current key again is
// reported like any other pick.
void Combobox::onSelectedIdx(const std::string& key, bool silent)
{
    DebugLog::debug("SELECT COMBOBOX %s", key.c_str());
    for (ComboboxItem* item : m_vItems) {
        const bool chosen = item->getKey() == key;
        item->setIsChoosed(chosen);
        if (chosen)
            m_pLabel->setString(item->getText());
    }
    m_pListBg->setVisible(false);
    m_pRows->setVisible(false);
    m_sSelectedKey = key;
    // Told last, so a listener that asks finds the new key and a closed list.
    if (!silent && m_pListener)
        m_pListener->onComboboxSelected(key);
}

// The selected key and the box text stay as they were. The next addItem starts again at the first
// slot and sizes the background for one row.
void Combobox::clearAll()
{
    m_pRows->removeAllChildren();
    m_vItems.clear();
}

const std::string& Combobox::getBoxText() const { return m_pLabel->getString(); }

bool Combobox::isListShown() const { return m_pListBg->isVisible(); }

void Combobox::onShowAll()
{
    m_pListBg->setVisible(!m_pListBg->isVisible());
    // Copied from the background after its flip, so the two cannot drift apart.
    m_pRows->setVisible(m_pListBg->isVisible());
}
