/*
 * Creates the table and its screen; a table whose init fails is released at once, and createScene
 * then returns an empty screen.
 */
#include "games/chess/CoUpBoard.h"

#include "platform/host/Screen.h"

CoUpBoard* CoUpBoard::create()
{
    auto* board = new CoUpBoard();
    if (!board->init()) {
        board->release();
        return nullptr;
    }
    board->autorelease();
    return board;
}

platform::Screen* CoUpBoard::createScene()
{
    platform::Screen* screen = platform::Screen::create();
    if (CoUpBoard* board = create())
        screen->addChild(board);
    return screen;
}
