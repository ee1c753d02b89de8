#include "golden_files.h"

namespace vastrel::classicfile::test {

std::filesystem::path classicFilesFolder() { return std::filesystem::path(VASTREL_TEST_DATA) / "classic-files"; }

ClassicMap twoSystemMap() {
    ClassicMap map;
    map.key_header = makeKeyHeader(1);
    for (std::uint8_t n = 1; n <= 2; ++n) {
        ClassicSystem system;
        system.name = n == 1 ? "Alpha" : "Beta";
        system.number = n;
        system.x = static_cast<std::uint8_t>(2 * n);
        system.y = 3;
        system.type_description = "Yellow Star";
        system.start_allowed = n == 1;
        system.explored = ClassicMemberSet(2);
        map.systems.push_back(system);
        ClassicObject star;
        star.object_class = kClassStar;
        star.id = n;
        star.system = n;
        star.sector = 84;
        star.name = system.name;
        map.objects.push_back(star);
    }
    map.common_starting_points = {{1, 84, 0}};
    return map;
}

}  // namespace vastrel::classicfile::test
