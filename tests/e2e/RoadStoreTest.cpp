// The store's commands against the peers the window's run starts: every game's lobby answers a
// scratch card and a conversion as a server would, and the player sees the answer.
#include <gtest/gtest.h>

#include "app/AppDelegate.h"
#include "store/NapChipLayer.h"
#include "store/PopupMarka.h"
#include "store/PopupNapThe.h"
#include "store/StoreService.h"
#include "tests/e2e/RoadFixture.h"

namespace {

using roadtest::RoadTest;

class RoadStoreTest : public RoadTest {
protected:
    // The hub's row, as a tap on it opens its form over the hub.
    template <class Form>
    Form* open(const char* row)
    {
        auto* hub = test.findByType<NapChipLayer>();
        if (!hub)
            return nullptr;
        hub->onItemNapChip(row);
        test.advance(0.5);
        return test.findByType<Form>();
    }
    void retype(platform::TextInput* field, const std::string& text)
    {
        ASSERT_TRUE(test.attach(field));
        test.erase(static_cast<int>(field->getCharacterCount()));
        test.type(text);
        test.detach();
        test.advance(0.3);  // the form back down from over the keyboard
    }
    bool answered() { return pumpUntil([] { return !StoreService::instance().isAwaitingAnswer(); }); }
};

}  // namespace

TEST_F(RoadStoreTest, TheLobbyAnswersTheCardTheConversionAndTheBalance)
{
    AppDelegate app;
    ASSERT_NO_FATAL_FAILURE(launchAndSignIn(app));
    ASSERT_NO_FATAL_FAILURE(chooseGameAndFirstZone("onBtnTLMN", "TLMN", "TlmnLobby", "TlmnTapSu"));

    lobby()->onNapChipPress();
    ASSERT_TRUE(pumpUntil([] { return GVariables::m_Marka == 5000; })) << "the hub's balance, answered";

    // A card the peer cannot check is refused with the server's words.
    PopupNapThe* card = open<PopupNapThe>("NẠP BẰNG THẺ VIETTEL");
    ASSERT_NE(card, nullptr);
    retype(card->getSerialField(), "10001234567");
    retype(card->getCodeField(), "712345678901");
    ASSERT_TRUE(test.tap(card->getOkButton()));
    ASSERT_TRUE(pumpUntil([&] { return sent("client_cashin").size() == 1; }));
    ASSERT_TRUE(answered());
    ASSERT_TRUE(pumpUntil([&] { return boxTexts().find("Thẻ không hợp lệ hoặc đã được sử dụng") != std::string::npos; }))
        << boxTexts();
    for (AlertPopup* box : openBoxes())
        tapOk(box);
    test.advance(0.5);

    // The whole balance converted: the new chips come as the own money.
    PopupMarka* conversion = open<PopupMarka>(NapChipLayer::kMarkaRow);
    ASSERT_NE(conversion, nullptr);
    ASSERT_TRUE(test.tap(conversion->getOkButton()));
    ASSERT_TRUE(pumpUntil([&] { return sent("client_addchip").size() == 1; }));
    ASSERT_TRUE(answered());
    ASSERT_TRUE(pumpUntil([] { return GVariables::selfInfo->money == 200000 && GVariables::m_Marka == 0; }));
    test.advance(StoreService::kAnswerWait + 1);
    EXPECT_TRUE(boxTexts().find(StoreService::kAnswerLate) == std::string::npos) << "an answered wait never times out";
}
