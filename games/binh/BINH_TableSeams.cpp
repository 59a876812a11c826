#include "games/binh/BINH_TableSeams.h"

#include "core/Utils.h"
#include "games/binh/BINH_GameScene.h"
#include "platform/motion/DelayMotion.h"
#include "platform/motion/InstantMotion.h"
#include "platform/motion/Sequence.h"
#include "platform/view/Sheet.h"
#include "platform/view/TextLabel.h"
#include "ui/OVPassLockLayer.h"

using namespace platform;

BINH_TableSeams& BINH_TableSeams::instance()
{
    static BINH_TableSeams seams = standIns();
    return seams;
}

BINH_TableSeams BINH_TableSeams::standIns()
{
    BINH_TableSeams s;
    s.resetLeaveToggle = [](ViewElement*) {};
    // The tables' password prompt; the host's reference is the one new gives.
    s.makePasswordPrompt = [](BINH_GameScene& scene) -> ViewElement* { return new OVPassLockLayer(&scene); };
    s.updateChatPanel = [](ViewElement*, const std::vector<std::string>&) {};
    s.makeBubble = [](const std::string& text, int side) -> ViewElement* {
        TextLabel* bubble = TextLabel::create(text, "", 20);
        bubble->setAnchorPoint(side == 1 ? Point2{0, 0.5f} : side == 3 ? Point2{1, 0.5f} : Point2{0.5f, 0.5f});
        bubble->setName("chatBubble");
        bubble->runMotion(Sequence::create({DelayMotion::create(3.0), InstantMotion::removeSelf()}));
        return bubble;
    };
    s.makeSummary = [](const std::vector<BINH_FinishRow>& rows) -> ViewElement* {
        Sheet* sheet = Sheet::create();
        sheet->setName("summary");
        float y = sheet->getContentSize().height * 0.7f;
        for (const BINH_FinishRow& row : rows) {
            TextLabel* line = TextLabel::create(row.name + "  " + row.detail + "  " + Utils::AddCommas(row.moneyChange), "", 24);
            line->setAnchorPoint({0.5f, 0.5f});
            line->setPosition(sheet->getContentSize().width / 2, y);
            sheet->addChild(line);
            y -= 40;
        }
        return sheet;
    };
    return s;
}
