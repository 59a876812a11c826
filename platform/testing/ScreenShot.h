#pragma once

#include <cstddef>
#include <string>

namespace platform::testing {

class TestHost;

// Captures the next drawn frame of a host that has a renderer attached to path,
// and counts the distinct colours of the picture (a sample every third pixel);
// 0 when nothing could be written or read back. The running tree passes the
// layout check first (LayoutCheck): a fault fails the test that takes the
// picture, naming the picture and the elements; outside a test it is a warning.
size_t captureScreen(TestHost& host, const std::string& path);
void checkLayout(TestHost& host, const std::string& path);   // the same check, no picture
// ORVANTA_LAYOUT_DUMP=1 also prints the tree of every picture, to find a named element.

// Where a test's pictures go: $ORVANTA_SHOT_DIR/name when set (kept for a person
// to look at), else a temporary folder of this process that keepShots() says to remove.
std::string shotFolder(const std::string& name);
bool keepShots();

}  // namespace platform::testing
