/*
 * Turns the argument list into a CommandLine in one pass from left to right, each flag taking its
 * own value from the next argument. The first problem ends the parse with no result and a message
 * in error, so a half-filled line never reaches the caller. Rules that tie two flags together wait
 * until the pass is over, which lets the flags come in any order. A flag given twice keeps its
 * last value.
 */
#include "app/CommandLine.h"

#include <charconv>

namespace {

// Accepts digits only, over the whole text: a sign, a space, a tail as in "12a" or a value beyond
// 64 bits is refused. After "12a" out already holds 12, so it counts only when the result is true.
bool parseNumber(const std::string& text, uint64_t& out)
{
    if (text.empty())
        return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Splits at the first 'x': "960x640" gives 960 and 640, while "960x" and "1x2x3" fail on their
// second half. The outputs are written only on success.
bool parseSize(const std::string& text, int& width, int& height)
{
    const size_t x = text.find('x');
    if (x == std::string::npos)
        return false;
    uint64_t w = 0;
    uint64_t h = 0;
    if (!parseNumber(text.substr(0, x), w) || !parseNumber(text.substr(x + 1), h))
        return false;
    // The upper bound also keeps the casts to int below from overflowing.
    if (w < 1 || h < 1 || w > 16384 || h > 16384)
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace

std::optional<CommandLine> CommandLine::parse(const std::vector<std::string>& args, std::string& error)
{
    CommandLine line;
    bool gameGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Moves i on to the value, so the loop does not read it again as a flag. Whatever comes
        // next is taken, even text that starts with dashes; a flag in last place fails here.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = flag + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        if (flag == "--headless") {
            line.headless = true;
        } else if (flag == "--verbose") {
            line.verbose = true;
        } else if (flag == "--frames") {
            if (!value(text))
                return std::nullopt;
            if (!parseNumber(text, line.frames)) {
                error = "--frames takes a whole number";
                return std::nullopt;
            }
        } else if (flag == "--data-dir") {
            if (!value(line.dataDir))
                return std::nullopt;
        } else if (flag == "--settings") {
            if (!value(line.settingsFile))
                return std::nullopt;
        } else if (flag == "--capture") {
            if (!value(line.captureFile))
                return std::nullopt;
            if (line.captureFile.empty()) {
                error = "--capture takes a file name";
                return std::nullopt;
            }
        } else if (flag == "--demo") {
            if (!value(line.demoFile))
                return std::nullopt;
            if (line.demoFile.empty()) {
                error = "--demo takes the demo account's file";
                return std::nullopt;
            }
        } else if (flag == "--game") {
            if (!value(line.demoGame))
                return std::nullopt;
            // demoGame has a default, so its content cannot tell whether the flag was given.
            gameGiven = true;
        } else if (flag == "--shots") {
            if (!value(line.shotFolder))
                return std::nullopt;
            if (line.shotFolder.empty()) {
                error = "--shots takes a folder";
                return std::nullopt;
            }
        } else if (flag == "--size") {
            if (!value(text))
                return std::nullopt;
            if (!parseSize(text, line.width, line.height)) {
                error = "--size takes WIDTHxHEIGHT in pixels";
                return std::nullopt;
            }
        } else {
            error = "unknown flag " + flag;
            return std::nullopt;
        }
    }
    if (gameGiven && line.demoFile.empty()) {
        error = "--game chooses the demo's road: it goes with --demo";
        return std::nullopt;
    }
    if (!line.demoFile.empty()) {
        if (!line.captureFile.empty()) {
            error = "--capture is for the plain run; the demo writes a picture of every screen (--shots)";
            return std::nullopt;
        }
        line.headless = true;  // the demo drives the screens itself; a player's window would only race it
    }
    return line;
}

const char* CommandLine::usage()
{
    return "usage: orvanta [--headless] [--verbose] [--frames N] [--data-dir DIR] [--settings FILE] [--size WxH] [--capture FILE]\n"
           "       orvanta --demo ACCOUNT_FILE [--game NAME] [--shots DIR] [--frames N] [--data-dir DIR] [--settings FILE]\n"
           "               [--size WxH]\n"
           "       (the demo runs headless: it signs in with the file's account, plays the hand of the game's\n"
           "       road against the local peer and writes a picture of every screen to DIR, out/ by default;\n"
           "       NAME is tlmn, sam, binh, tala, xito, cotuong or coup, tlmn by default)\n"
           "       The log goes to orvanta.log in the data folder; --verbose shows its debug lines here too.";
}
