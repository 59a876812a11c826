/*
 * Turns the publisher's news XML into NewsData items and judges whether a web reply is worth
 * parsing. The two steps are separate: parse() does not look at the reply's status, so a caller
 * runs isUsable() first.
 */
#include "hall/NewsFeed.h"

#include <tinyxml2.h>

#include "platform/web/WebResponse.h"

namespace {

std::string textOf(const tinyxml2::XMLElement* element)
{
    // GetText() is null for an empty element or one that starts with a child element; a
    // std::string must not be built from null.
    const char* text = element ? element->GetText() : nullptr;
    return text ? text : "";
}

const tinyxml2::XMLElement* next(const tinyxml2::XMLElement* element)
{
    return element ? element->NextSiblingElement() : nullptr;
}

}  // namespace

bool NewsFeed::parse(const std::string& xml, platform::CountedList<NewsData>& out)
{
    tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS)
        return false;
    const tinyxml2::XMLElement* root = doc.RootElement();
    const tinyxml2::XMLElement* list = root ? root->FirstChildElement() : nullptr;
    // A root without children still returns true and adds nothing. An item with one field gets
    // that numLink and an empty label and linkTo.
    for (const tinyxml2::XMLElement* item = list ? list->FirstChildElement() : nullptr; item;
         item = item->NextSiblingElement()) {
        const tinyxml2::XMLElement* first = item->FirstChildElement();
        const tinyxml2::XMLElement* second = next(first);
        NewsData* news = NewsData::create();
        news->numLink = textOf(first);
        news->label = textOf(second);
        news->linkTo = textOf(next(second));
        out.pushBack(news);
    }
    return true;
}

bool NewsFeed::isUsable(const platform::WebResponse* response)
{
    return response && response->isSucceed() && response->getResponseCode() >= 200 &&
           response->getResponseCode() < 300;
}
