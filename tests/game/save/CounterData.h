#pragma once
// The state record of the save tests' counter component, shared with the save-file fuzzer so both
// read the fixture saves with the same record.

#include "game/save/SaveFields.h"

#include <string>
#include <vector>

namespace save_testing {

struct CounterData {
    int count = 0;
    float weight = 0;
    std::vector<std::string> tags;
    static void DeclareFields(game::SaveFields<CounterData>& fields) {
        fields.Field("count", &CounterData::count)
            .Field("weight", &CounterData::weight)
            .Field("tags", &CounterData::tags);
    }
};

} // namespace save_testing
