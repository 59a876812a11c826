/*
 * Creates the table and wraps it in a screen; when init fails the half-built table is released and
 * createScene returns the screen without one.
 */
#include "games/chess/CoTuongBoard.h"

#include "platform/host/Screen.h"

CoTuongBoard* CoTuongBoard::create()
{
    auto* board = new CoTuongBoard();
    if (!board->init()) {
        board->release();
        return nullptr;
    }
    board->autorelease();
    return board;
}

platform::Screen* CoTuongBoard::createScene()
{
    platform::Screen* screen = platform::Screen::create();
    if (CoTuongBoard* board = create())
        screen->addChild(board);
    return screen;
}
