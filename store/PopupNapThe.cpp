#include "store/PopupNapThe.h"

PopupNapThe::PopupNapThe(const std::string& title, int cardType) : m_sTitle(title), m_iCardType(cardType) {}

void PopupNapThe::onOpen()
{
    BasePopup::onOpen();
    setContent(makeContent());
}
