/*
 * Turns one end-of-hand message into a record with three lists. decode takes the player blocks
 * first, then both texts, checks that the buffer is used up exactly, and only then parses the
 * texts as JSON. Both readers go through forEachElement, which hands them one element at a time to
 * append in order, so calling a reader again adds to its list.
 */
#include "games/binh/BINH_UserDataEnd.h"

#include <string>

#include "rapidjson/document.h"

using platform::PayloadBuffer;
using platform::Retained;

namespace {

// A member of the wrong type counts as absent.
const rapidjson::Value* member(const rapidjson::Value& element, const char* name)
{
    if (!element.IsObject())
        return nullptr;
    const auto found = element.FindMember(name);
    return found == element.MemberEnd() ? nullptr : &found->value;
}

int32_t intMember(const rapidjson::Value& element, const char* name)
{
    // A number with a fraction or outside int32 fails IsInt and gives 0, just like a missing
    // member.
    const rapidjson::Value* value = member(element, name);
    return value && value->IsInt() ? value->GetInt() : 0;
}

bool trueMember(const rapidjson::Value& element, const char* name)
{
    // Only the JSON literal true counts; 1 or "true" gives false.
    const rapidjson::Value* value = member(element, name);
    return value && value->IsTrue();
}

// Runs each element of a JSON array through `take`; an empty text is an empty array.
template <class Take>
bool forEachElement(std::string_view json, Take take)
{
    if (json.empty())
        return true;
    rapidjson::Document document;
    document.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());  // hostile nesting stays flat
    // The whole text is parsed before the first element is taken, so a text broken near its end
    // adds nothing to the list.
    if (document.HasParseError() || !document.IsArray())
        return false;
    for (const rapidjson::Value& element : document.GetArray())
        take(element);  // an element that is no object gives a record of zeros, keeping the order
    return true;
}

}  // namespace

BINH_UserDataEnd* BINH_UserDataEnd::create() { return platform::autoreleased<BINH_UserDataEnd>(); }

bool BINH_UserDataEnd::readCompares(std::string_view json)
{
    return forEachElement(json, [this](const rapidjson::Value& element) {
        BINH_UserDataCompare* compare = BINH_UserDataCompare::create();
        compare->idx1 = intMember(element, "idx1");
        compare->idx2 = intMember(element, "idx2");
        const rapidjson::Value* soChi = member(element, "soChi");
        if (soChi && soChi->IsString())
            compare->soChi = BINH_UserDataCompare::parseSoChi({soChi->GetString(), soChi->GetStringLength()});
        compares.pushBack(compare);
    });
}

bool BINH_UserDataEnd::readSaps(std::string_view json)
{
    return forEachElement(json, [this](const rapidjson::Value& element) {
        BINH_UserDataSap* sap = BINH_UserDataSap::create();
        sap->sfsId = intMember(element, "sfsId");
        sap->thuacalang = trueMember(element, "thuacalang");
        sap->thangcalang = trueMember(element, "thangcalang");
        sap->xinthuacalang = trueMember(element, "xinthuacalang");
        saps.pushBack(sap);
    });
}

BINH_UserDataEnd* BINH_UserDataEnd::decode(PayloadBuffer& buffer, int32_t playerCount)
{
    // The holder keeps the record alive while the blocks are read, and lets go of its reference on
    // every return.
    Retained<BINH_UserDataEnd> end(create());
    // A count of zero or less reads no blocks, and the texts are then expected at once.
    for (int32_t i = 0; i < playerCount; ++i) {
        BINH_DataEnd* block = BINH_DataEnd::decode(buffer);
        if (!block)
            return nullptr;
        end->players.pushBack(block);
    }
    const std::string compares = buffer.readText();
    const std::string saps = buffer.readText();
    // One check covers both reads above; leftover bytes reject the message even when each read
    // succeeded.
    if (buffer.failed() || buffer.remaining() != 0)
        return nullptr;
    if (!end->readCompares(compares) || !end->readSaps(saps))
        return nullptr;
    return end.get();
}
