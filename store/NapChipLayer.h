#pragma once

#include <string>

#include "core/LoadingDelegate.h"
#include "platform/base/CancelToken.h"
#include "platform/base/CountedList.h"
#include "store/DataSMS.h"
#include "store/ItemNapChipDelegate.h"
#include "ui/BasePopup.h"

class Loading;
class ItemNapChip;

namespace platform {
class PushButton;
class ScrollPane;
class TextLabel;
class WebResponse;
}  // namespace platform

// The top-up hub: a full-screen page listing the ways to buy chips; each
// channel's form opens on top of it. Made, it asks for the SMS options; opened,
// it asks the game server for the prepaid-currency balance. Hosts give it the
// child tag kTag.
class NapChipLayer : public BasePopup, public ItemNapChipDelegate, public LoadingDelegate {
public:
    static constexpr int kTag = 97;
    // Row titles, compared by onItemNapChip.
    static constexpr const char* kCardRow = "THẺ TÍN DỤNG";
    static constexpr const char* kMarkaRow = "NẠP BẰNG MARKA";
    static constexpr const char* kSmsRow = "NẠP BẰNG TIN NHẮN SMS";

    NapChipLayer();                        // the host's reference: made with new
    static void installInTables();         // the Sâm and Tiến lên tables open this hub from their top-up button

    void onOpen() override;                // sends "client_getMarka" and builds the page
    void onItemNapChip(const std::string& title) override;
    void onLoadingError() override {}      // a list that never came needs no word: the overlay is gone
    void onOpenPopupNapChip(BasePopup* popup);  // a channel's form, made with new, over the rows
    void onCloseNapChipLayer();

    // --- state
    const platform::CountedList<DataSMS>& getDataSMS() const { return m_vDataSMS; }
    const platform::CountedList<ItemNapChip>& getRows() const { return m_vRows; }
    platform::PushButton* getBackButton() const { return m_pBackButton; }
    Loading* getLoading() const { return m_pLoading; }
    platform::ScrollPane* getChannelList() const { return m_pList; }

    const char* typeName() const override { return "NapChipLayer"; }

private:
    void loadNapSMS(const std::string& body);
    void loadConfigIAP(const std::string& url);
    void onHttpRequestNapSMSCompleted(platform::WebResponse* response);
    void onHttpRequestConfigIAPCompleted(platform::WebResponse* response);

    platform::CancelToken m_token;                    // the hub's replies die with it
    platform::CountedList<DataSMS> m_vDataSMS;
    platform::CountedList<ItemNapChip> m_vRows;
    Loading* m_pLoading = nullptr;                    // children, kept by the tree
    platform::PushButton* m_pBackButton = nullptr;
    platform::ScrollPane* m_pList = nullptr;
    platform::TextLabel* m_pTitle = nullptr;
};
