#pragma once
// What reading a data set reports. One Problems collects a whole load, so a
// modder sees every fault of a data set from one reading.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vastrel::datafile {

// A field that a mod changed and that no reader read: the change has no
// effect, which the mod's author wants to know.
struct UnreadModField {
    std::string file;
    std::string record;
    std::string field;
    std::string mod;
};

struct Problems {
    std::vector<std::string> errors;   // in the order reported
    std::vector<std::string> warnings; // in the order reported
    // "{file}: {field}" -> number of records that left such a field unread.
    std::map<std::string, std::int32_t> unreadFields;
    std::vector<UnreadModField> unreadModFields; // in the order found
};

}  // namespace vastrel::datafile
