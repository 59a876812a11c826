#pragma once

#include "platform/host/Screen.h"

// A new autoreleased screen holding one new T, which builds itself in its constructor.
template <class T>
platform::Screen* screenOf()
{
    platform::Screen* screen = platform::Screen::create();
    T* sheet = new T();
    screen->addChild(sheet);
    sheet->release();  // the screen holds it now
    return screen;
}
