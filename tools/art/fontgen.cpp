// Writes a bitmap font in the ".fnt" text format, one PNG page beside it, from a TrueType
// face through SDL_ttf: the ASCII letters, every Vietnamese letter and the money signs.
// fontgen FACE.ttf SIZE FILL(rrggbb) OUTLINE(rrggbb) OUT.fnt
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Code points in ascending runs: 95 from the ASCII range, 47 picked singly, then the 90 from
// 0x1EA0 to 0x1EF9. This order is also the packing order and the order of the char lines in the
// .fnt.
std::vector<Uint32> letters()
{
    std::vector<Uint32> out;
    for (Uint32 c = 0x20; c < 0x7F; ++c)
        out.push_back(c);
    const Uint32 latin[] = {0xC0, 0xC1, 0xC2, 0xC3, 0xC8, 0xC9, 0xCA, 0xCC, 0xCD, 0xD2, 0xD3, 0xD4, 0xD5, 0xD9, 0xDA, 0xDD,
                            0xE0, 0xE1, 0xE2, 0xE3, 0xE8, 0xE9, 0xEA, 0xEC, 0xED, 0xF2, 0xF3, 0xF4, 0xF5, 0xF9, 0xFA, 0xFD,
                            0x102, 0x103, 0x110, 0x111, 0x128, 0x129, 0x168, 0x169, 0x1A0, 0x1A1, 0x1AF, 0x1B0,
                            0x2026, 0x2212, 0x20AB};
    out.insert(out.end(), std::begin(latin), std::end(latin));
    for (Uint32 c = 0x1EA0; c <= 0x1EF9; ++c)
        out.push_back(c);
    return out;
}

// Takes six hex digits with no leading '#', at which strtoul would stop and return 0, black. The
// Uint8 casts cut off the higher bytes: "ff8000" gives v >> 8 = 0xff80, which becomes 0x80, so the
// colour is 255, 128, 0.
SDL_Color colour(const char* hex)
{
    const unsigned long v = std::strtoul(hex, nullptr, 16);
    return {Uint8(v >> 16), Uint8(v >> 8), Uint8(v), 255};
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: fontgen FACE.ttf SIZE FILL OUTLINE OUT.fnt\n");
        return 2;
    }
    const int size = std::atoi(argv[2]);
    // Integer division: size 28 gives an outline of 2, and size 10 gives 0, which is raised to 1.
    const int outline = std::max(1, size / 14);
    if (TTF_Init() != 0)
        return 1;
    TTF_Font* fill = TTF_OpenFont(argv[1], size);
    // The outline is a setting of the font handle, so the same face is opened twice: one handle
    // draws the plain glyph, the other the wider one behind it.
    TTF_Font* edge = TTF_OpenFont(argv[1], size);
    if (!fill || !edge) {
        std::fprintf(stderr, "fontgen: %s\n", TTF_GetError());
        return 1;
    }
    TTF_SetFontHinting(fill, TTF_HINTING_LIGHT);
    TTF_SetFontHinting(edge, TTF_HINTING_LIGHT);
    TTF_SetFontOutline(edge, outline);
    const std::string out = argv[5];
    // File name without folder or ".fnt": "a/b.fnt" has its slash at 1, so 7 - 1 - 5 = 1
    // character, "b", is kept. Without a slash npos + 1 wraps to 0 and the length comes to size -
    // 4, so "b.fnt" works too.
    const std::string pageFile = out.substr(out.find_last_of('/') + 1, out.size() - out.find_last_of('/') - 5) + ".png";
    const std::string pagePath = out.substr(0, out.size() - 4) + ".png";

    struct Cell { Uint32 id; SDL_Surface* image; int advance; int x, y; };
    std::vector<Cell> cells;
    const int pageWidth = 1024;
    int x = 1, y = 1, rowHeight = 0;
    for (Uint32 c : letters()) {
        if (!TTF_GlyphIsProvided32(fill, c))
            continue;
        int minx, maxx, miny, maxy, advance;
        TTF_GlyphMetrics32(fill, c, &minx, &maxx, &miny, &maxy, &advance);
        SDL_Surface* back = TTF_RenderGlyph32_Blended(edge, c, colour(argv[4]));
        SDL_Surface* front = TTF_RenderGlyph32_Blended(fill, c, colour(argv[3]));
        if (!back || !front)
            continue;
        // The outlined glyph reaches further out by the outline on each side, so the fill is
        // shifted by that much to sit in its middle.
        SDL_Rect at{outline, outline, front->w, front->h};
        SDL_SetSurfaceBlendMode(front, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(front, nullptr, back, &at);
        SDL_FreeSurface(front);
        // Glyphs fill rows from left to right with one free pixel between them. A glyph 20 wide
        // still fits at x = 1003 (1003 + 20 + 1 = 1024); at 1004 it starts a new row below the
        // tallest glyph of the finished one.
        if (x + back->w + 1 > pageWidth) {
            x = 1;
            y += rowHeight + 1;
            rowHeight = 0;
        }
        cells.push_back({c, back, advance, x, y});
        x += back->w + 1;
        rowHeight = std::max(rowHeight, back->h);
    }
    int pageHeight = 1;
    // Smallest power of two that holds the last row and its margin: y = 130 with a row 40 high
    // needs 171, so the page is 256 high.
    while (pageHeight < y + rowHeight + 1)
        pageHeight *= 2;
    SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, pageWidth, pageHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(page, nullptr, 0);
    FILE* fnt = std::fopen(out.c_str(), "w");
    if (!page || !fnt)
        return 1;
    std::fprintf(fnt, "info face=\"%s\" size=%d bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 "
                 "padding=0,0,0,0 spacing=1,1 outline=%d\n", TTF_FontFaceFamilyName(fill), size, outline);
    std::fprintf(fnt, "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0\n", TTF_FontLineSkip(fill) + 2 * outline,
                 TTF_FontAscent(fill) + outline, pageWidth, pageHeight);
    std::fprintf(fnt, "page id=0 file=\"%s\"\nchars count=%zu\n", pageFile.c_str(), cells.size());
    for (Cell& cell : cells) {
        SDL_Rect at{cell.x, cell.y, cell.image->w, cell.image->h};
        // Copies colour and alpha as they are; blending onto the transparent black page would
        // darken the soft edges.
        SDL_SetSurfaceBlendMode(cell.image, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(cell.image, nullptr, page, &at);
        std::fprintf(fnt, "char id=%u x=%d y=%d width=%d height=%d xoffset=0 yoffset=0 xadvance=%d page=0 chnl=15\n", cell.id,
                     cell.x, cell.y, cell.image->w, cell.image->h, cell.advance + outline);
        SDL_FreeSurface(cell.image);
    }
    std::fclose(fnt);
    IMG_Init(IMG_INIT_PNG);
    const int saved = IMG_SavePNG(page, pagePath.c_str());
    SDL_FreeSurface(page);
    TTF_CloseFont(fill);
    TTF_CloseFont(edge);
    TTF_Quit();
    return saved == 0 ? 0 : 1;
}
