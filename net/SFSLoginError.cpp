/*
 * Turns the text of a failed sign-in into an autoreleased record; unreadable text still gives one.
 */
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
    // The order matters: HasMember needs an object, and doc["msg"] needs the member to exist.
    if (!doc.HasParseError() && doc.IsObject() && doc.HasMember("msg") && doc["msg"].IsString())
        record->msg.assign(doc["msg"].GetString(), doc["msg"].GetStringLength());
    return record;
}
