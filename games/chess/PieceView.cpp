/*
 * A new piece starts uncaptured, with no cell and no picture.
 */
#include "games/chess/PieceView.h"

PieceView::PieceView(int32_t id_, bool color_, int32_t type_) : id(id_), color(color_), type(type_) {}
