// The tap hint as it was before its fast form: the fast one must give exactly its results.
#pragma once

#include <cstdint>
#include <vector>

namespace shedding_reference {

using Ids = std::vector<int32_t>;

Ids getSameNumber(int32_t id, int count, const Ids& hand);
Ids getSanh(int32_t id, int length, const Ids& hand);
Ids getDoiThong(int32_t id, int pairs, const Ids& hand);
Ids hint(int boardType, int32_t id, const Ids& hand, int boardCount);

}  // namespace shedding_reference
