// The top-up store's replies. Input: 1 byte picks the reader (2 mod 4: the SMS
// syntax, other even: the SMS options, odd: the in-app items), the next its status
// (odd: 500), the rest is the body.
#include <string>

#include "fuzz/FuzzCheck.h"
#include "platform/base/CountedList.h"
#include "platform/base/ReleasePool.h"
#include "platform/web/WebResponse.h"
#include "store/StoreService.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    platform::WebResponse* response = platform::WebResponse::create(nullptr);
    const long status = data[1] % 2 ? 500 : 200;
    response->setSucceed(status == 200);
    response->setResponseCode(status);
    response->setResponseData(std::string(reinterpret_cast<const char*>(data + 2), size - 2));

    if (data[0] % 4 == 2) {
        std::string number = "kept", text = "kept";
        if (StoreService::readSmsSyntax(response->getResponseData(), number, text)) {
            // Only what the question can show as the phone would send it.
            FUZZ_CHECK(!number.empty() && number.size() <= 15);
            FUZZ_CHECK(number.find_first_not_of("0123456789") == std::string::npos);
            FUZZ_CHECK(!text.empty() && text.size() <= StoreService::kSmsTextLimit);
            for (unsigned char c : text)
                FUZZ_CHECK(c >= 0x20 && c <= 0x7e);
        } else {
            FUZZ_CHECK(number == "kept" && text == "kept");  // a refused reply changes nothing
        }
    } else if (data[0] % 2 == 0) {
        platform::CountedList<DataSMS> options;
        options.pushBack(DataSMS::create(1, "kept", 1));  // what was there stays first and untouched
        const size_t added = StoreService::readSmsOptions(response, options);
        FUZZ_CHECK(options.size() == added + 1);
        FUZZ_CHECK(options[0]->money == 1 && options[0]->des == "kept");
        FUZZ_CHECK(status == 200 || added == 0);
        for (DataSMS* option : options)
            FUZZ_CHECK(option != nullptr);
    } else {
        platform::CountedList<DataConfigIAP> items;
        const size_t added = StoreService::readItemList(response, items);
        FUZZ_CHECK(items.size() == added);
        FUZZ_CHECK(status == 200 || added == 0);
        for (DataConfigIAP* item : items)
            FUZZ_CHECK(item != nullptr);
    }
    platform::ReleasePool::instance().drain();
    return 0;
}
