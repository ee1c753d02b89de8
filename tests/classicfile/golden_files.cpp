/*
 * Makes the small, fixed records that the golden file tests write out. The map is built from
 * nothing, while the save and the empire file are cut down from the larger samples. Any change to
 * a value here changes the stored bytes.
 */
#include "golden_files.h"

#include "sample_records.h"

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
    // System 1, sector 84 is where the loop put the star of Alpha, the one system with
    // start_allowed set.
    map.common_starting_points = {{1, 84, 0}};
    return map;
}

ClassicSave smallSave() {
    ClassicSave save = sampleSave();
    // The number of empires is held in several places, so the lists and the counts are cut to one
    // together.
    save.empires.resize(1);
    save.prologue.empire_count = 1;
    save.prologue.empire_count_copy = 1;
    save.prologue.empire_names.resize(1);
    save.summary.empire_count = 1;
    save.summary.rows.resize(1);
    std::vector<ClassicObject> const objects = sampleObjects();
    // Picks by position, so sampleObjects must keep its order and hold at least five objects.
    save.objects = {objects[0], objects[3], objects[4]};
    return save;
}

ClassicEmpire smallEmpire() {
    ClassicEmpire empire = sampleEmpire();
    empire.empire.log_entries.resize(1);
    return empire;
}

}  // namespace vastrel::classicfile::test
