/*
 * Turns two kinds of JSON array from chess messages into pieces or plain ids. Both readers parse
 * through parseArray and add nothing when it refuses the text. After that, faults cost single
 * elements: a bad one is skipped, the rest are still read, and one warning tells how many were
 * kept.
 */
#include "games/chess/ChessJson.h"

#include "platform/base/DebugLog.h"
#include "platform/view/Utf8.h"
#include "rapidjson/document.h"

namespace {

constexpr size_t kLoggedBytes = 200;  // enough to recognise the text, not a whole hostile frame

// Parses without recursion, so a deeply nested text cannot exhaust the stack.
bool parseArray(const std::string& text, rapidjson::Document& doc)
{
    doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (doc.HasParseError()) {
        const std::string shown = platform::Utf8::cut(text, kLoggedBytes);
        platform::DebugLog::warn("Parsing for JSON file failed : %s", shown.c_str());
        return false;
    }
    // Valid JSON that is no array, such as {}, is refused without a warning.
    return doc.IsArray();
}

// A missing member reads as `fallback`; one of another type spoils the element.
bool intMember(const rapidjson::Value& object, const char* key, int32_t& out)
{
    const auto it = object.FindMember(key);
    if (it == object.MemberEnd()) {
        out = 0;
        return true;
    }
    // IsInt accepts only whole numbers that fit 32 bits, so "5", 1.5 and 2147483648 all fail here.
    // GetInt must not be called on them.
    if (!it->value.IsInt())
        return false;
    out = it->value.GetInt();
    return true;
}

bool boolMember(const rapidjson::Value& object, const char* key, bool& out)
{
    const auto it = object.FindMember(key);
    if (it == object.MemberEnd()) {
        out = false;
        return true;
    }
    // Only true and false pass; the number 1 is not taken as true.
    if (!it->value.IsBool())
        return false;
    out = it->value.GetBool();
    return true;
}

}  // namespace

void ChessJson::readBoard(const std::string& text, bool readsFaceUp, platform::CountedList<DataPieceSpector>& into)
{
    rapidjson::Document doc;
    if (!parseArray(text, doc))
        return;
    size_t kept = 0;
    for (const rapidjson::Value& element : doc.GetArray()) {
        // Only accepted elements count towards the limit: of 35 elements with 3 malformed, the
        // other 32 are all kept.
        if (kept == kMaxElements || !element.IsObject())
            continue;
        int32_t id = 0;
        int32_t x = 0;
        int32_t y = 0;
        bool open = false;
        if (!intMember(element, "idCo", id) || !intMember(element, "x", x) || !intMember(element, "y", y))
            continue;
        // When face-up flags are not wanted, "o" is not even type-checked and the piece is created
        // with open false.
        if (readsFaceUp && !boolMember(element, "o", open))
            continue;
        into.pushBack(DataPieceSpector::create(id, x, y, open));
        ++kept;
    }
    // A difference covers both malformed elements and those past the limit.
    if (kept != doc.Size())
        platform::DebugLog::warn("board snapshot: kept %zu of %u elements", kept, doc.Size());
}

std::vector<int32_t> ChessJson::readIds(const std::string& text)
{
    std::vector<int32_t> ids;
    rapidjson::Document doc;
    if (!parseArray(text, doc))
        return ids;
    // Values are copied in their order, repeats included; nothing here checks that an id names a
    // piece.
    for (const rapidjson::Value& element : doc.GetArray())
        if (element.IsInt() && ids.size() < kMaxElements)
            ids.push_back(element.GetInt());
    if (ids.size() != doc.Size())
        platform::DebugLog::warn("hidden pieces: kept %zu of %u ids", ids.size(), doc.Size());
    return ids;
}
