#include "net/SFSLoginError.h"

#include "core/JsonText.h"

SFSLoginError* SFSLoginError::create() { return platform::autoreleased<SFSLoginError>(); }

SFSLoginError* SFSLoginError::fromErrorMessage(const std::string& errorMessage)
{
    SFSLoginError* record = create();
    rapidjson::Document doc;
    if (JsonText::parse(errorMessage, doc))
        record->msg = JsonText::text(doc, "msg");
    return record;
}
