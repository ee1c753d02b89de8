/*
 * Writes a game::EmpireSetup to a byte stream and reads it back, as a part embedded in larger
 * messages. The write and read functions mirror each other call by call, with the race, designs,
 * strategies and other nested records left to the game codecs. SetEmpire and HostAction both carry
 * this block, so a change of its layout changes both messages and has to be made on the writing
 * and reading side together.
 */
#include "netgame/protocol/empire_setup_wire.h"

#include "game/codec/designs_vehicles.h"
#include "game/codec/shared_records.h"

namespace vastrel::net {

namespace {

void writeSettings(game::ByteWriter& out, game::EmpireSettings const& settings) {
    out.writeU32(settings.ministerSwitches);
    // The field is a number but travels as a bool, so any nonzero value comes back as 1: a 5
    // written here is read as 1. The same holds for avoidTaggedMinefields.
    out.writeBool(settings.ministerAll != 0);
    out.writeU8(settings.ministersForNewVehicles);
    out.writeU8(settings.aiMinimalChanges);
    out.writeU8(settings.clearOrdersOnEncounter);
    out.writeBool(settings.avoidTaggedMinefields != 0);
    out.writeU8(settings.avoidRestrictedSystems);
    out.writeU8(settings.chooseColonyType);
    game::writeInterfaceOptions(out, settings.interfaceSettings);
}

void readSettings(game::ByteReader& in, game::EmpireSettings& settings) {
    settings.ministerSwitches = in.readU32();
    settings.ministerAll = in.readBool() ? 1 : 0;
    settings.ministersForNewVehicles = in.readU8();
    settings.aiMinimalChanges = in.readU8();
    settings.clearOrdersOnEncounter = in.readU8();
    settings.avoidTaggedMinefields = in.readBool() ? 1 : 0;
    settings.avoidRestrictedSystems = in.readU8();
    settings.chooseColonyType = in.readU8();
    game::readInterfaceOptions(in, settings.interfaceSettings);
}

}  // namespace

void writeEmpireSetup(game::ByteWriter& out, game::EmpireSetup const& setup) {
    out.writeString(setup.name);
    out.writeString(setup.empireType);
    out.writeString(setup.leaderTitle);
    out.writeString(setup.leaderName);
    out.writeString(setup.preset);
    out.writeU32(setup.presetTier);
    // The race may be absent, so it needs writeOptional here and readOptional at the same place in
    // the reader; the callback handles only the race itself.
    out.writeOptional(setup.race, [&](game::Race const& race) { game::writeRace(out, race); });
    out.writeU32(setup.color);
    out.writeU8(setup.kind);
    out.writeString(setup.password);
    out.writeString(setup.email);
    out.writeString(setup.ministerStyle);
    out.writeBool(setup.useRaceMinisterStyle);
    out.writeI32(setup.experience);
    out.writeList(setup.designs, [&](game::Design const& design) { game::writeDesign(out, design); });
    game::writeStrategies(out, setup.strategies);
    game::writeComputerPlayer(out, setup.computerPlayer);
    out.writeOptional(setup.settings, [&](game::EmpireSettings const& settings) { writeSettings(out, settings); });
    game::writeStringList(out, setup.designTypes);
    game::writeStringList(out, setup.colonyTypes);
    game::writeStringList(out, setup.repairPriorities);
}

// Returns no result, so a caller cannot tell from this function whether the bytes were sound. For
// the client messages that verdict comes from decodePayload, around the whole message.
void readEmpireSetup(game::ByteReader& in, game::EmpireSetup& setup) {
    // Five strings in a row look alike on the wire. Swapping two of them on one side would raise
    // no error and would, for example, turn a leader's title into the name.
    in.readString(setup.name);
    in.readString(setup.empireType);
    in.readString(setup.leaderTitle);
    in.readString(setup.leaderName);
    in.readString(setup.preset);
    setup.presetTier = in.readU32();
    in.readOptional(setup.race, [&](game::Race& race) { game::readRace(in, race); });
    setup.color = in.readU32();
    setup.kind = in.readU8();
    in.readString(setup.password);
    in.readString(setup.email);
    in.readString(setup.ministerStyle);
    setup.useRaceMinisterStyle = in.readBool();
    setup.experience = in.readI32();
    in.readList(setup.designs, [&](game::Design& design) { game::readDesign(in, design); });
    game::readStrategies(in, setup.strategies);
    game::readComputerPlayer(in, setup.computerPlayer);
    in.readOptional(setup.settings, [&](game::EmpireSettings& settings) { readSettings(in, settings); });
    game::readStringList(in, setup.designTypes);
    game::readStringList(in, setup.colonyTypes);
    // In HostAction the message text follows directly after this list, so a field left unread in
    // this function would be misread as the start of that text.
    game::readStringList(in, setup.repairPriorities);
}

}  // namespace vastrel::net
