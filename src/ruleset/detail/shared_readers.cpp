/*
 * Reads message lists and name lists for the table steps, and checks names against the finished
 * rule set. The readers append to or return plain vectors, while the two checks at the end look
 * names up in the Loader's rule set and write to its problem lists. Those checks need the stellar
 * ability types and racial traits loaded first, or valid names would be reported as unknown.
 */
#include "ruleset/detail/shared_readers.h"

#include "core/format.h"
#include "datafile/names.h"

namespace vastrel::ruleset::detail {

std::vector<game::EventMessage> readMessages(datafile::RecordReader& reader, std::string_view countField,
                                             std::optional<std::string_view> titlePattern,
                                             std::string_view textPattern) {
    std::vector<game::EventMessage> messages;
    std::int32_t const declared = reader.integer(countField, true, 0);
    // boundedCount would quietly turn a negative count into 0, so it is reported here first.
    if (declared < 0) {
        reader.error(core::format("'{}' must not be negative, not {}", countField, declared));
        return messages;
    }
    // The title pattern is passed on only when there is one, so that title fields count towards
    // the bound just for lists that have titles.
    std::int64_t const count = titlePattern ? boundedCount(reader, countField, declared, {*titlePattern, textPattern})
                                            : boundedCount(reader, countField, declared, {textPattern});
    messages.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 1; i <= count; ++i) {
        // The entry is added before its fields are read, which keeps message n at index n - 1 even
        // when both texts are absent.
        game::EventMessage& message = messages.emplace_back();
        if (titlePattern) message.title = reader.text(datafile::numberedFieldName(*titlePattern, i), true);
        message.text = reader.text(datafile::numberedFieldName(textPattern, i), true);
    }
    return messages;
}

void readRecordNames(Loader& loader, datafile::DataFile const& file, std::vector<std::string>& names) {
    names.reserve(names.size() + file.records.size());
    for (datafile::Record const& record : file.records) {
        datafile::RecordReader reader(file, record, loader.problems);
        // Pushed even when the name is missing, so that each record keeps its place in the list.
        names.push_back(reader.text("Name", false));
    }
}

void readNameList(Loader& /*loader*/, datafile::DataFile const& file, std::vector<std::string>& names) {
    if (!file.sectioned) {
        names.insert(names.end(), file.lines.begin(), file.lines.end());
        return;
    }
    // Every field counts whatever it is called, so no reader is needed and
    // nothing is ever left unread.
    for (datafile::Record const& record : file.records)
        for (datafile::Field const& field : record.fields) names.emplace_back(field.value());
}

void checkStellarAbilityType(Loader& loader, std::string_view systemType, std::string_view name) {
    if (datafile::trimmed(name).empty() || datafile::sameName(name, "None")) return;
    if (loader.ruleset.stellarAbilityTypeIndex(name)) return;
    // No RecordReader is at hand in this check, so the message spells out the file and record
    // itself.
    loader.problems.errors.push_back(
        core::format("SystemTypes.txt [{}]: unknown stellar ability type '{}'", systemType, name));
}

// Builds a new list and swaps it in at the end. Names are moved only on a match, so a rejected one
// is still intact for its warning; repeated names that match are all kept.
void keepExactTraitNames(Loader& loader, std::string_view prefix, std::vector<std::string>& names,
                         std::string_view kind) {
    std::vector<std::string> kept;
    kept.reserve(names.size());
    for (std::string& name : names) {
        if (loader.ruleset.findRacialTrait(name)) {
            kept.push_back(std::move(name));
        } else {
            loader.problems.warnings.push_back(core::format(
                "{}: {} trait '{}' matches no trait spelled exactly so; the game drops it", prefix, kind, name));
        }
    }
    names = std::move(kept);
}

}  // namespace vastrel::ruleset::detail
