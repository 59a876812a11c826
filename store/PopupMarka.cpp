#include "store/PopupMarka.h"

PopupMarka::PopupMarka() = default;

void PopupMarka::onOpen()
{
    BasePopup::onOpen();
    setContent(makeContent());
}
