#include "platform/view/Sheet.h"

#include "platform/host/ScreenHost.h"

namespace platform {

Sheet* Sheet::create()
{
    auto* sheet = new Sheet();
    sheet->autorelease();
    return sheet;
}

Sheet::Sheet() { setContentSize(ScreenHost::instance().getVisibleSize()); }

}  // namespace platform
