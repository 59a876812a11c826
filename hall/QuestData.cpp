/*
 * Turns one JSON element of the mission list into a reference-counted object, with a default for
 * whatever the element lacks.
 */
#include "hall/QuestData.h"

#include "core/JsonText.h"
#include "core/Utils.h"

QuestData* QuestData::create()
{
    auto* quest = new QuestData();
    quest->autorelease();
    return quest;
}

QuestData* QuestData::read(const rapidjson::Value& element)
{
    if (!element.IsObject())
        return nullptr;
    QuestData* quest = create();
    // The service writes its numbers as texts, except status and progress.
    auto number = [&](const char* key, int32_t fallback) {
        // A missing key or a value that is not a string gives the fallback: under "cost" the
        // string "5" reads as 5, but a bare JSON number 5 as -1.
        const rapidjson::Value* v = JsonText::member(element, key);
        return v && v->IsString() ? Utils::toInt(v->GetString(), 0) : fallback;
    };
    quest->bid = number("bid", -1);
    quest->name = JsonText::text(element, "name");
    quest->desc = JsonText::text(element, "desc");
    quest->value = number("value", -1);
    quest->status = JsonText::integer(element, "status", -1);
    quest->cost = number("cost", -1);
    quest->unit = JsonText::text(element, "unit");
    quest->accum = JsonText::integer(element, "accum", -1);
    return quest;
}
