#include "net/SFSLoginError.h"

#include <rapidjson/document.h>

SFSLoginError* SFSLoginError::create()
{
    auto* record = new SFSLoginError();
    record->autorelease();
    return record;
}

SFSLoginError* SFSLoginError::fromErrorMessage(const std::string& errorMessage)
{
    SFSLoginError* record = create();
    rapidjson::Document doc;
    doc.Parse(errorMessage.c_str(), errorMessage.size());
    if (!doc.HasParseError() && doc.IsObject()) {
        auto it = doc.FindMember("msg");
        if (it != doc.MemberEnd() && it->value.IsString())
            record->msg.assign(it->value.GetString(), it->value.GetStringLength());
    }
    return record;
}
