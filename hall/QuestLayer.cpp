/*
 * Parses the mission reply into quests when the layer is constructed, then lays out one row per
 * mission in a scrolling list when the popup opens. Both lists share their indexes, so rows[i]
 * shows quests[i]. A row whose claim fails climbs the tree to find this layer and calls showBox,
 * so the rows have to stay somewhere below it.
 */
#include "hall/QuestLayer.h"

#include "core/JsonText.h"
#include "hall/QuestOne.h"
#include "platform/host/ScreenHost.h"
#include "platform/view/FramePanel.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/ScrollPane.h"
#include "ui/AlertPopup.h"

using namespace platform;

namespace {
// A size of 0 would mean a division by zero; the factor is then 1.
float ratio(float target, float size) { return size > 0 ? target / size : 1.0f; }
}  // namespace

QuestLayer::QuestLayer() = default;

QuestLayer::QuestLayer(const std::string& body) : m_sBody(body)
{
    rapidjson::Document doc;
    // A body that does not parse leaves quests empty, and the popup still opens, without rows.
    if (!JsonText::parse(body, doc))
        return;
    const rapidjson::Value* data = JsonText::member(doc, "data");
    for (size_t i = 0; const rapidjson::Value* element = JsonText::at(data, i); ++i)
        quests.pushBack(QuestData::read(*element));  // none for an element that is no object
}

void QuestLayer::onOpen()
{
    BasePopup::onOpen();
    const Extent2 v = ScreenHost::instance().getVisibleSize();
    FramePanel* content = makeContent();
    setContent(content);
    const Point2 c{v.width / 2, v.height / 2};

    background = Picture::create("QuaTang/bg_nhiemVu.png");
    const Extent2 b = background->getImageSize();
    // The axes are scaled apart, so the picture takes 70% of the visible width and 80% of the
    // height whatever its own proportions. The list and the close button are placed from that
    // drawn size, gw by gh.
    background->setScale(ratio(v.width, b.width) * 0.7f, ratio(v.height, b.height) * 0.8f);
    background->setPosition(c);
    content->addChild(background, 0);
    const float gw = b.width * background->getScaleX(), gh = b.height * background->getScaleY();

    list = ScrollPane::create({gw * 0.9f, gh * 0.8f});
    list->setDirection(ScrollPane::Direction::Vertical);
    list->setBounceEnabled(true);
    list->setAnchorPoint({0.5f, 0});
    list->setPosition(c.x, c.y - 0.46f * gh);

    // Placed by hand, first on top; a short list starts at the top of a five-row frame.
    const size_t n = quests.size();
    // The same eighth of the visible height that QuestOne::build scales a row to; if the two
    // differ, rows overlap or leave gaps.
    const float rowHeight = v.height * 0.125f;
    const int width = static_cast<int>(list->getContentSize().width);
    for (size_t i = 0; i < n; ++i) {
        QuestOne* row = QuestOne::create(width, quests[i]);
        // With 7 missions the first row gets slot 6 and the last slot 0. With 2 they get slots 4
        // and 3.
        const float slot = n >= 5 ? static_cast<float>(n - 1 - i) : static_cast<float>(4 - i);
        row->setPosition(0, slot * rowHeight);
        list->addChild(row, 0);
        rows.push_back(row);
    }
    list->setInnerContainerSize({v.width, static_cast<float>(n) * rowHeight});

    closeButton = PushButton::create("QuaTang/btn_close.png");
    closeButton->setScale(ratio(v.width * 0.05f, closeButton->getNormalTextureSize().width));
    closeButton->setPosition(c.x + 0.435f * gw, c.y + 0.42f * gh);
    closeButton->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            onClose();
    });
    content->addChild(closeButton, 2);
    content->addChild(list, 1);
    fadeInContent(1.0f);
}

void QuestLayer::showBox(const std::string& message)
{
    auto* box = new AlertPopup(message);  // ours until it closes
    box->onOpen();
    addChild(box, 20);
}
